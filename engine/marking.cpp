// SPDX-License-Identifier: GPL-3.0-or-later
// Taking the pupil's answers slot by slot and marking them on the five-point school scale.
#include "exercise.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

namespace engine {
namespace {

// Only plain decimal digits are an integer here: std::from_chars would also take a leading
// minus sign, which the answer fields never produce by typing.
bool read_integer(std::string_view text, std::int32_t& value) {
    if (text.empty() || text.size() > kLongestAnswerText ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

// Each band starts below the one before it, and the last one takes every ratio left, so that
// every ratio gets exactly one mark.
constexpr bool bands_descend_to_zero() {
    for (std::size_t i = 1; i < kMarkBands.size(); ++i)
        if (kMarkBands[i].found * kMarkBands[i - 1].counted >=
            kMarkBands[i - 1].found * kMarkBands[i].counted)
            return false;
    return kMarkBands.back().found == 0;
}
static_assert(bands_descend_to_zero());

// The mark of c found among d counted: the first band whose lower limit the ratio reaches.
std::string mark_of(std::int64_t c, std::int64_t d) {
    const auto band = std::find_if(kMarkBands.begin(), kMarkBands.end(), [&](const MarkBand& row) {
        return c * row.counted >= d * row.found;
    });
    return band->mark;
}

} // namespace

std::string ConversionError::message(std::string_view shown) {
    std::string message = "'";
    message.append(shown);
    message.append("' is not a valid integer value");
    return message;
}

ConversionError::ConversionError(std::string_view text)
    : std::runtime_error(message(text))
    , text_(text) {}

void set_answer(ExerciseState& state, int slot, std::string_view text) {
    std::int32_t& answer = state.answers.at(static_cast<std::size_t>(slot));
    if (text.empty()) {
        answer = 0;
        return;
    }
    std::int32_t value = 0;
    if (!read_integer(text, value))
        throw ConversionError(text);
    answer = value;
}

Verdict check_answers(ExerciseState& state) {
    const auto& answers = state.answers;
    const auto& expected =
        state.mode == kDivisorsMode ? state.expected_divisors : state.expected_multiples;

    const auto entered = std::count_if(answers.begin(), answers.end(),
                                       [](std::int32_t answer) { return answer != 0; });
    state.correct_count = static_cast<std::int32_t>(
        std::count_if(expected.begin(), expected.end(), [&](std::int32_t value) {
            return value != 0 && std::find(answers.begin(), answers.end(), value) != answers.end();
        }));

    const std::int64_t found = state.correct_count;
    const std::int64_t divisor = std::max<std::int64_t>(state.expected_count, entered);
    return Verdict{mark_of(found, divisor), found == divisor};
}

} // namespace engine
