// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for engine::set_answer, run by tests/fuzz/run through CTest: any bytes as the
// text of an answer field. Either the slot gets the value that a plain digit-by-digit reading
// gives, or ConversionError is raised and the whole state stays as it was; nothing else.
#include "exercise.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

// Deliberately the dumbest reading there is, so that it shares no shortcut with the engine's.
std::optional<std::int32_t> reference_value(std::string_view text) {
    if (text.size() > 1000) // the longest answer text that is read
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 2147483647)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

void require(bool condition) {
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The slot follows the length so that every slot is reached without spending input bytes.
    const int slot = static_cast<int>(size % engine::kSlotCount);

    engine::ExerciseState before;
    for (std::size_t i = 0; i < engine::kSlotCount; ++i)
        before.answers[i] = static_cast<std::int32_t>(-1 - i); // no text can give these
    engine::ExerciseState after = before;

    const std::optional<std::int32_t> expected = reference_value(text);
    try {
        engine::set_answer(after, slot, text);
    } catch (const engine::ConversionError& error) {
        require(!expected && after == before && error.text() == text);
        return 0;
    }
    require(expected.has_value());
    before.answers[static_cast<std::size_t>(slot)] = *expected;
    require(after == before);
    return 0;
}
