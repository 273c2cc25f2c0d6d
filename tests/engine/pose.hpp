// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: poses a chosen number by leaving it alone in the pool of its mode.
#pragma once

#include "exercise.hpp"

#include <random>

namespace engine::testing {

inline void pose(ExerciseState& state, std::int32_t mode, std::int32_t number) {
    std::mt19937 random(7);
    init_pools(state);
    state.mode = mode;
    if (mode == kDivisorsMode) {
        state.divisor_pool.fill(0);
        state.divisor_pool.at(static_cast<std::size_t>(number - kFirstDivisorNumber)) = number;
    } else {
        state.multiple_pool.fill(0);
        state.multiple_pool.at(static_cast<std::size_t>(number - kFirstMultipleNumber)) = number;
    }
    new_example(state, random);
}

} // namespace engine::testing
