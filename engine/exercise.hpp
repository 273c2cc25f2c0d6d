// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise engine: the whole state of the drill and the five operations on it.
//
// The main window owns one ExerciseState for the run and calls these functions from its event
// handlers; the engine knows nothing of the window. Everything is plain data: fixed arrays of
// signed 32-bit integers, filled from the first slot on and padded with 0, where 0 means an empty
// slot or, in a pool, a number already posed in the current cycle.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::int32_t kDivisorsMode = 1;
inline constexpr std::int32_t kMultiplesMode = 2;

// Ranges of the posed numbers in each mode, and the size of every list of answers.
inline constexpr std::int32_t kFirstDivisorNumber = 1;
inline constexpr std::int32_t kLastDivisorNumber = 59;
inline constexpr std::int32_t kFirstMultipleNumber = 10;
inline constexpr std::int32_t kLastMultipleNumber = 49;
inline constexpr std::int32_t kLargestMultiple = 99;
inline constexpr std::size_t kSlotCount = 10;
// The longest answer text that is read, in bytes of UTF-8. No answer needs more than a few
// digits; the bound keeps a pasted text of megabytes from being carried through the program.
inline constexpr std::size_t kLongestAnswerText = 1000;

struct ExerciseState {
    std::int32_t mode = kDivisorsMode;
    std::int32_t correct_count = 0;  // expected values found at the last check
    std::int32_t expected_count = 0; // entries of the current expected list
    std::int32_t number = 0;         // the number of the current example
    std::array<std::int32_t, 59> divisor_pool{};
    std::array<std::int32_t, kSlotCount> expected_divisors{};
    std::array<std::int32_t, 40> multiple_pool{};
    std::array<std::int32_t, kSlotCount> expected_multiples{};
    std::array<std::int32_t, kSlotCount> answers{};

    friend bool operator==(const ExerciseState&, const ExerciseState&) = default;
};

// The marks, best first, each with the lowest ratio of found to counted answers that earns it.
// A ratio gets the first band whose limit it reaches, compared exactly by cross-multiplication,
// so each limit belongs to its band. Only every answer right reaches 1 / 1; every ratio reaches
// 0 / 1.
struct MarkBand {
    const char* mark;
    std::int32_t found;
    std::int32_t counted;
};

inline constexpr std::array<MarkBand, 5> kMarkBands{{
    {"5", 1, 1},
    {"4", 4, 5},
    {"3", 3, 5},
    {"2", 2, 5},
    {"1", 0, 1},
}};

struct Verdict {
    std::string mark; // one of "1" to "5"
    bool perfect;     // every expected value given, and nothing else
};

// Raised by set_answer for a text that is no integer in the signed 32-bit range.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text);

    // The whole text that could not be read. what() holds it too, but as a C string it ends at
    // the first NUL character, which pasted text can contain.
    const std::string& text() const { return text_; }
    // The error's message with `shown` in the place of the text, for a caller that shows the
    // text in another form than it was given.
    static std::string message(std::string_view shown);

private:
    std::string text_;
};

// Fills both pools: every number of its range goes back into its slot. Changes nothing else.
void init_pools(ExerciseState& state);

// Switches to `mode` (kDivisorsMode or kMultiplesMode). Returns false and changes nothing when
// that mode is already in force; the next new_example poses a number of the new mode.
bool set_mode(ExerciseState& state, std::int32_t mode);

// Poses the next example of the current mode: clears the lists and the answers, refills any
// pool that has been used up, draws a number that has not yet come in this cycle of its pool and
// builds its expected list.
void new_example(ExerciseState& state, std::mt19937& random);

// Stores the value of one answer text (UTF-8) in answer slot `slot` (0 to 9). An empty text
// stores 0, no answer. Accepted: plain decimal digits, leading zeros included ("012" is 12);
// nothing else, so no sign, no blanks and no other base. A text that is not accepted, whose
// value exceeds 2147483647 or that is longer than kLongestAnswerText bytes (leading zeros
// included) raises ConversionError and leaves the slot as it was.
void set_answer(ExerciseState& state, int slot, std::string_view text);

// Marks the answers against the expected list of the current mode. Sets correct_count and
// changes nothing else, so calling it again on the same answers gives the same verdict.
Verdict check_answers(ExerciseState& state);

} // namespace engine
