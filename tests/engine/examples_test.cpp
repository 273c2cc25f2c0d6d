// SPDX-License-Identifier: GPL-3.0-or-later
// Posing examples: expected lists, whole pool cycles, refills and mode switches.
#include "exercise.hpp"
#include "pose.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace engine {
namespace {

using testing::pose;

// Reads up to the first zero, as zero marks an unused slot: a list of 1, 59 and then zeros gives
// {1, 59}, and one without a zero is returned whole. A value behind a gap would be dropped unseen,
// so the zeros have to be counted separately.
std::vector<std::int32_t> filled(const std::array<std::int32_t, kSlotCount>& list) {
    return {list.begin(), std::find(list.begin(), list.end(), 0)};
}

bool all_zero(const std::array<std::int32_t, kSlotCount>& list) {
    return std::all_of(list.begin(), list.end(), [](std::int32_t v) { return v == 0; });
}

// `expected` holds the values without the padding zeros and in the list's own ascending order, as
// the vectors are compared element by element.
struct WorkedValue {
    std::int32_t mode;
    std::int32_t number;
    std::vector<std::int32_t> expected;
};

class ExpectedList : public ::testing::TestWithParam<WorkedValue> {};

TEST_P(ExpectedList, IsBuiltForThePosedNumberAndTheOtherListStaysEmpty) {
    const WorkedValue& row = GetParam();
    ExerciseState state;
    // Stale answers in every slot, so that the check at the end can tell whether posing cleared
    // them.
    state.answers.fill(5);
    pose(state, row.mode, row.number);

    EXPECT_EQ(state.number, row.number);
    EXPECT_EQ(state.expected_count, static_cast<std::int32_t>(row.expected.size()));
    const auto& list =
        row.mode == kDivisorsMode ? state.expected_divisors : state.expected_multiples;
    const auto& other =
        row.mode == kDivisorsMode ? state.expected_multiples : state.expected_divisors;
    EXPECT_EQ(filled(list), row.expected);
    // Rules out values after the first zero, which filled() does not see: for 12, with six
    // divisors, all the other slots have to be zero.
    EXPECT_EQ(std::count(list.begin(), list.end(), 0),
              static_cast<long>(kSlotCount - row.expected.size()));
    EXPECT_TRUE(all_zero(other));
    EXPECT_TRUE(all_zero(state.answers));
}

// The rows take both ends of each range (1 and 59, 10 and 49) and lists of many lengths, from one
// value for 1 to ten for 48. Multiples stop below 100: 10 ends at 90, while 33 still reaches 99.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, ExpectedList,
    ::testing::Values(WorkedValue{kDivisorsMode, 1, {1}},
                      WorkedValue{kDivisorsMode, 12, {1, 2, 3, 4, 6, 12}},
                      WorkedValue{kDivisorsMode, 36, {1, 2, 3, 4, 6, 9, 12, 18, 36}},
                      WorkedValue{kDivisorsMode, 48, {1, 2, 3, 4, 6, 8, 12, 16, 24, 48}},
                      WorkedValue{kDivisorsMode, 59, {1, 59}},
                      WorkedValue{kMultiplesMode, 10, {10, 20, 30, 40, 50, 60, 70, 80, 90}},
                      WorkedValue{kMultiplesMode, 11, {11, 22, 33, 44, 55, 66, 77, 88, 99}},
                      WorkedValue{kMultiplesMode, 12, {12, 24, 36, 48, 60, 72, 84, 96}},
                      WorkedValue{kMultiplesMode, 33, {33, 66, 99}},
                      WorkedValue{kMultiplesMode, 49, {49, 98}}));

// From 34 on the third multiple is past 99 (3 * 34 = 102), while the second still fits even for
// the last number (2 * 49 = 98).
TEST(ExpectedList, EveryNumberFrom34To49HasExactlyTwoMultiples) {
    for (std::int32_t number = 34; number <= kLastMultipleNumber; ++number) {
        ExerciseState state;
        pose(state, kMultiplesMode, number);
        EXPECT_EQ(filled(state.expected_multiples), (std::vector<std::int32_t>{number, 2 * number}))
            << number;
    }
}

// Both bounds are inclusive: 1 to 59 makes 59 draws and 10 to 49 makes 40.
struct Cycle {
    std::int32_t mode;
    std::int32_t first;
    std::int32_t last;
};

class PoolCycle : public ::testing::TestWithParam<Cycle> {};

TEST_P(PoolCycle, PosesEveryNumberOnceThenRefillsOnTheNextCall) {
    const Cycle& cycle = GetParam();
    const auto size = static_cast<std::size_t>(cycle.last - cycle.first + 1);
    ExerciseState state;
    state.mode = cycle.mode;
    init_pools(state);
    // A fixed seed makes a failure repeatable; the checks themselves hold for whatever order the
    // numbers are drawn in.
    std::mt19937 random(2024);
    // Counts the numbers still to be drawn in the pool of the mode under test: a draw leaves a
    // zero in its place.
    auto left = [&] {
        auto in_pool = [](const auto& pool) {
            return std::count_if(pool.begin(), pool.end(), [](std::int32_t v) { return v != 0; });
        };
        return cycle.mode == kDivisorsMode ? in_pool(state.divisor_pool)
                                           : in_pool(state.multiple_pool);
    };

    std::set<std::int32_t> posed;
    for (std::size_t i = 0; i < size; ++i) {
        new_example(state, random);
        EXPECT_TRUE(posed.insert(state.number).second) << "posed twice: " << state.number;
    }
    // As many different numbers as the range holds, with the smallest and largest at its ends,
    // leave no room for a gap or a stranger.
    EXPECT_EQ(posed.size(), size);
    EXPECT_EQ(*posed.begin(), cycle.first);
    EXPECT_EQ(*posed.rbegin(), cycle.last);
    // The pool is left empty after its last draw; only the next example refills it.
    EXPECT_EQ(left(), 0);

    new_example(state, random);
    EXPECT_GE(state.number, cycle.first);
    EXPECT_LE(state.number, cycle.last);
    // The refill and the draw happen in the same call, so one number is already gone: 58 of 59 are
    // left, or 39 of 40.
    EXPECT_EQ(left(), static_cast<long>(size - 1));
}

INSTANTIATE_TEST_SUITE_P(BothModes, PoolCycle,
                         ::testing::Values(Cycle{kDivisorsMode, 1, 59},
                                           Cycle{kMultiplesMode, 10, 49}));

TEST(Pools, InitFillsEverySlotWithItsOwnNumberAndChangesNothingElse) {
    ExerciseState state;
    state.number = 17;
    state.answers[3] = 4;
    ExerciseState before = state;
    init_pools(state);
    for (std::int32_t v = 1; v <= 59; ++v)
        EXPECT_EQ(state.divisor_pool[static_cast<std::size_t>(v - 1)], v);
    for (std::int32_t v = 10; v <= 49; ++v)
        EXPECT_EQ(state.multiple_pool[static_cast<std::size_t>(v - 10)], v);
    // With the filled pools copied over, the comparison covers just the remaining fields, which
    // must be as they were.
    before.divisor_pool = state.divisor_pool;
    before.multiple_pool = state.multiple_pool;
    EXPECT_EQ(state, before);
}

// The multiples pool is emptied by hand while divisors are posed. It has to come back without a
// single zero, so the refill looks at both pools and the draw takes only from that of the mode in
// force.
TEST(Pools, AUsedUpPoolOfTheOtherModeIsRefilledToo) {
    ExerciseState state;
    init_pools(state);
    state.multiple_pool.fill(0);
    std::mt19937 random(1);
    new_example(state, random); // mode 1
    EXPECT_TRUE(std::none_of(state.multiple_pool.begin(), state.multiple_pool.end(),
                             [](std::int32_t v) { return v == 0; }));
}

TEST(Pools, EachPoolContinuesItsCycleAcrossModeSwitches) {
    ExerciseState state;
    init_pools(state);
    std::mt19937 random(99);
    std::set<std::int32_t> divisors_posed;
    for (int i = 0; i < 10; ++i) {
        new_example(state, random);
        divisors_posed.insert(state.number);
    }
    ASSERT_TRUE(set_mode(state, kMultiplesMode));
    new_example(state, random);
    const std::int32_t multiple_posed = state.number;

    ASSERT_TRUE(set_mode(state, kDivisorsMode));
    new_example(state, random);
    EXPECT_EQ(divisors_posed.count(state.number), 0u);
    // Ten draws before the switch and one after it; a pool refilled by switching modes would show
    // a single zero here.
    EXPECT_EQ(std::count(state.divisor_pool.begin(), state.divisor_pool.end(), 0), 11);
    // The multiple posed before the switch back stays out of its pool, marked or not.
    EXPECT_EQ(state.multiple_pool[static_cast<std::size_t>(multiple_posed - 10)], 0);
}

TEST(SetMode, TheModeInForceChangesNothing) {
    ExerciseState state;
    pose(state, kDivisorsMode, 12);
    // An answer is put in so that a reset of the slots would show up in the comparison.
    state.answers[2] = 3;
    const ExerciseState before = state;
    EXPECT_FALSE(set_mode(state, kDivisorsMode));
    EXPECT_EQ(state, before);
}

// Between the switch and the next example the state still holds 12 and its divisors, while
// check_answers picks its list by mode and would look among the multiples, which are empty. A new
// example therefore has to be posed before marking.
TEST(SetMode, AnotherModeChangesOnlyTheModeUntilTheNextExample) {
    ExerciseState state;
    pose(state, kDivisorsMode, 12);
    ExerciseState expected = state;
    expected.mode = kMultiplesMode;
    EXPECT_TRUE(set_mode(state, kMultiplesMode));
    EXPECT_EQ(state, expected);

    std::mt19937 random(3);
    new_example(state, random);
    EXPECT_GE(state.number, kFirstMultipleNumber);
    EXPECT_LE(state.number, kLastMultipleNumber);
    // Posing in the new mode also clears the list left over from the old one.
    EXPECT_TRUE(all_zero(state.expected_divisors));
}

} // namespace
} // namespace engine
