// SPDX-License-Identifier: GPL-3.0-or-later
// Posing examples: the two number pools, the draw without repetition and the expected lists.
#include "exercise.hpp"

#include <algorithm>

namespace engine {
namespace {

// Puts every number of a pool's range back: the slot of v holds v.
template <std::size_t N> void refill(std::array<std::int32_t, N>& pool, std::int32_t first) {
    for (std::size_t i = 0; i < N; ++i)
        pool[i] = first + static_cast<std::int32_t>(i);
}

template <std::size_t N> bool used_up(const std::array<std::int32_t, N>& pool) {
    return std::all_of(pool.begin(), pool.end(), [](std::int32_t v) { return v == 0; });
}

// Picks uniformly among all slots and tries again on an empty one, so every number still in the
// pool is equally likely. The caller guarantees that the pool is not empty.
template <std::size_t N>
std::int32_t draw(std::array<std::int32_t, N>& pool, std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> slot_of(0, N - 1);
    for (;;) {
        std::int32_t& slot = pool[slot_of(random)];
        if (slot != 0) {
            const std::int32_t number = slot;
            slot = 0;
            return number;
        }
    }
}

std::int32_t list_divisors(std::int32_t number, std::array<std::int32_t, kSlotCount>& list) {
    std::size_t count = 0;
    for (std::int32_t m = 1; m <= kLastDivisorNumber; ++m)
        if (number % m == 0)
            list.at(count++) = m;
    return static_cast<std::int32_t>(count);
}

std::int32_t list_multiples(std::int32_t number, std::array<std::int32_t, kSlotCount>& list) {
    std::size_t count = 0;
    for (std::int32_t multiple = number; multiple <= kLargestMultiple; multiple += number)
        list.at(count++) = multiple;
    return static_cast<std::int32_t>(count);
}

} // namespace

void init_pools(ExerciseState& state) {
    refill(state.divisor_pool, kFirstDivisorNumber);
    refill(state.multiple_pool, kFirstMultipleNumber);
}

bool set_mode(ExerciseState& state, std::int32_t mode) {
    if (state.mode == mode)
        return false;
    state.mode = mode;
    return true;
}

void new_example(ExerciseState& state, std::mt19937& random) {
    state.expected_divisors.fill(0);
    state.expected_multiples.fill(0);
    state.answers.fill(0);

    // Both pools are looked at on every call, whatever the mode: a pool used up in one mode is
    // full again when its mode comes back.
    if (used_up(state.divisor_pool))
        refill(state.divisor_pool, kFirstDivisorNumber);
    if (used_up(state.multiple_pool))
        refill(state.multiple_pool, kFirstMultipleNumber);

    if (state.mode == kDivisorsMode) {
        state.number = draw(state.divisor_pool, random);
        state.expected_count = list_divisors(state.number, state.expected_divisors);
    } else {
        state.number = draw(state.multiple_pool, random);
        state.expected_count = list_multiples(state.number, state.expected_multiples);
    }
}

} // namespace engine
