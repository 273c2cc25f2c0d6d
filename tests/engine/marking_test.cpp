// SPDX-License-Identifier: GPL-3.0-or-later
// Answer texts and marking: the conversion, its error, and the mark for every band limit.
#include "exercise.hpp"
#include "pose.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::pose;

struct Marking {
    const char* what;
    std::int32_t mode;
    std::int32_t number;
    std::vector<std::string> texts; // one per slot, from slot 0 on; the rest stay empty
    std::int32_t correct;
    const char* mark;
};

class Mark : public ::testing::TestWithParam<Marking> {};

TEST_P(Mark, FollowsTheRatioOfFoundToTheLargerCount) {
    const Marking& row = GetParam();
    ExerciseState state;
    pose(state, row.mode, row.number);
    for (std::size_t slot = 0; slot < row.texts.size(); ++slot)
        set_answer(state, static_cast<int>(slot), row.texts[slot]);

    const Verdict verdict = check_answers(state);
    EXPECT_EQ(verdict.mark, row.mark);
    EXPECT_EQ(verdict.perfect, std::string(row.mark) == "5");
    EXPECT_EQ(state.correct_count, row.correct);
}

INSTANTIATE_TEST_SUITE_P(
    DivisorsOf12, Mark,
    ::testing::Values(
        Marking{"none", 1, 12, {}, 0, "1"}, Marking{"only_a_zero", 1, 12, {"0"}, 0, "1"},
        Marking{"all", 1, 12, {"1", "2", "3", "4", "6", "12"}, 6, "5"},
        Marking{"all_reversed_with_gaps_and_a_zero",
                1,
                12,
                {"12", "", "6", "4", "0", "3", "", "2", "", "1"},
                6,
                "5"},
        Marking{"all_and_a_duplicate", 1, 12, {"1", "2", "3", "4", "6", "12", "12"}, 6, "4"},
        Marking{"all_and_a_wrong_one", 1, 12, {"1", "2", "3", "4", "6", "12", "5"}, 6, "4"},
        Marking{"one_missing", 1, 12, {"1", "2", "3", "4", "6"}, 5, "4"},
        Marking{"wrong_in_place_of_12", 1, 12, {"1", "2", "3", "4", "6", "5"}, 5, "4"},
        Marking{"half", 1, 12, {"1", "2", "3"}, 3, "2"},
        Marking{"one_value_three_times", 1, 12, {"12", "12", "12"}, 1, "1"}),
    [](const auto& info) { return std::string(info.param.what); });

INSTANTIATE_TEST_SUITE_P(
    BandLimits, Mark,
    ::testing::Values(
        Marking{"16_four_of_five", 1, 16, {"1", "2", "4", "8"}, 4, "4"},
        Marking{"16_three_of_five", 1, 16, {"1", "2", "4"}, 3, "3"},
        Marking{"16_two_of_five", 1, 16, {"1", "2"}, 2, "2"},
        Marking{"16_one_of_five", 1, 16, {"16"}, 1, "1"},
        Marking{"48_eight_of_ten", 1, 48, {"1", "2", "3", "4", "6", "8", "12", "16"}, 8, "4"},
        Marking{"48_six_of_ten", 1, 48, {"1", "2", "3", "4", "6", "8"}, 6, "3"},
        Marking{"48_four_of_ten", 1, 48, {"1", "2", "3", "4"}, 4, "2"},
        Marking{"48_three_of_ten", 1, 48, {"1", "2", "3"}, 3, "1"},
        Marking{
            "48_all_ten", 1, 48, {"1", "2", "3", "4", "6", "8", "12", "16", "24", "48"}, 10, "5"},
        Marking{"49_alone", 2, 49, {"49"}, 1, "2"}, Marking{"49_both", 2, 49, {"49", "98"}, 2, "5"},
        Marking{"49_both_and_147", 2, 49, {"49", "98", "147"}, 2, "3"},
        Marking{"1_alone", 1, 1, {"1"}, 1, "5"}, Marking{"1_and_2", 1, 1, {"1", "2"}, 1, "2"},
        Marking{"1_none", 1, 1, {}, 0, "1"},
        Marking{
            "7_with_one_to_ten", 1, 7, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, 2, "1"},
        // The multiples list is the one marked in mode 2, though divisors of 12 would match too.
        Marking{"12_multiples_given_divisors", 2, 12, {"1", "2", "3", "4", "6", "12"}, 1, "1"}),
    [](const auto& info) { return std::string(info.param.what); });

// Every ratio that a check can form, with its mark worked out by hand from the bands. What a
// ratio counts, the larger of the expected and the entered count, is 1 to 10, and what it finds is
// 0 to that; so every limit has its rows at it and just below it (3 of 4 gives "3", 4 of 5 "4",
// 6 of 9 "3", 7 of 9 "3", 8 of 9 "4"), and a band moved by the least step that the lists allow
// fails here.
struct Ratios {
    std::int32_t counted;
    const char* marks; // the mark of 0, 1, 2, ... found among `counted`, one digit each
};

class EveryRatio : public ::testing::TestWithParam<Ratios> {
protected:
    // A number with an expected list of `length` values, 1 to 10: no number up to 59 has seven
    // divisors, so seven values are the multiples of 13.
    static void pose_list_of(ExerciseState& state, std::int32_t length) {
        static constexpr std::int32_t kDivisorsOf[] = {0, 1, 2, 4, 6, 16, 12, 0, 24, 36, 48};
        if (length == 7)
            pose(state, kMultiplesMode, 13);
        else
            pose(state, kDivisorsMode, kDivisorsOf[length]);
        ASSERT_EQ(state.expected_count, length);
    }

    static const std::array<std::int32_t, kSlotCount>& expected(const ExerciseState& state) {
        return state.mode == kDivisorsMode ? state.expected_divisors : state.expected_multiples;
    }

    static void answer(ExerciseState& state, std::int32_t slot, std::int32_t value) {
        set_answer(state, slot, std::to_string(value));
    }

    static void expect_mark(ExerciseState& state, char mark) {
        const Verdict verdict = check_answers(state);
        EXPECT_EQ(verdict.mark, std::string(1, mark));
        EXPECT_EQ(verdict.perfect, mark == '5');
    }
};

// The expected list counts: `found` of its values answered, nothing else.
TEST_P(EveryRatio, CountedByTheExpectedList) {
    const Ratios& row = GetParam();
    for (std::int32_t found = 0; found <= row.counted; ++found) {
        SCOPED_TRACE(::testing::Message() << found << " of " << row.counted);
        ExerciseState state;
        pose_list_of(state, row.counted);
        for (std::int32_t slot = 0; slot < found; ++slot)
            answer(state, slot, expected(state)[static_cast<std::size_t>(slot)]);
        expect_mark(state, row.marks[found]);
    }
}

// The answers count: a list of `found` values, every one answered, and then wrong answers up to
// `counted` (with nothing found, the list of the number 1, unanswered).
TEST_P(EveryRatio, CountedByTheAnswers) {
    const Ratios& row = GetParam();
    for (std::int32_t found = 0; found <= row.counted; ++found) {
        SCOPED_TRACE(::testing::Message() << found << " of " << row.counted);
        ExerciseState state;
        pose_list_of(state, std::max(found, 1));
        for (std::int32_t slot = 0; slot < found; ++slot)
            answer(state, slot, expected(state)[static_cast<std::size_t>(slot)]);
        for (std::int32_t slot = found; slot < row.counted; ++slot)
            answer(state, slot, 100 + slot); // in no list
        expect_mark(state, row.marks[found]);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    FoundAmongCounted, EveryRatio,
    ::testing::Values(
        // counted, then the mark of 0, 1, 2, ... found
        Ratios{1,  "15"},
        Ratios{2,  "125"},
        Ratios{3,  "1135"},
        Ratios{4,  "11235"},
        Ratios{5,  "112345"},
        Ratios{6,  "1112345"},
        Ratios{7,  "11122345"},
        Ratios{8,  "111123345"},
        Ratios{9,  "1111223345"},
        Ratios{10, "11112233445"}),
    [](const auto& info) { return "of_" + std::to_string(info.param.counted); });
// clang-format on

TEST(CheckAnswers, ChangesOnlyTheCountAndGivesTheSameVerdictAgain) {
    ExerciseState state;
    pose(state, kDivisorsMode, 12);
    set_answer(state, 0, "12");
    set_answer(state, 4, "5");
    state.correct_count = 9;
    ExerciseState expected = state;
    expected.correct_count = 1;

    const Verdict first = check_answers(state);
    EXPECT_EQ(state, expected);
    const Verdict second = check_answers(state);
    EXPECT_EQ(first.mark, second.mark);
    EXPECT_EQ(first.perfect, second.perfect);
    EXPECT_EQ(state, expected);
}

struct Reading {
    const char* what;
    std::string text;
    std::int32_t value;
};

class ReadableText : public ::testing::TestWithParam<Reading> {};

TEST_P(ReadableText, GivesItsValue) {
    ExerciseState state;
    state.answers[3] = 77;
    set_answer(state, 3, GetParam().text);
    EXPECT_EQ(state.answers[3], GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadableText,
                         ::testing::Values(Reading{"empty", "", 0}, Reading{"zero", "0", 0},
                                           Reading{"zeros", "00", 0}, Reading{"plain", "12", 12},
                                           Reading{"leading_zero", "012", 12},
                                           Reading{"largest", "2147483647", 2147483647},
                                           Reading{"many_leading_zeros", "0000000000042", 42},
                                           Reading{"longest_text_read",
                                                   std::string(kLongestAnswerText - 1, '0') + "5",
                                                   5}),
                         [](const auto& info) { return std::string(info.param.what); });

struct Unreadable {
    const char* what;
    std::string text;
};

class UnreadableText : public ::testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableText, RaisesTheConversionErrorAndKeepsTheSlot) {
    ExerciseState state;
    set_answer(state, 9, "12");
    try {
        set_answer(state, 9, GetParam().text);
        FAIL() << "no error for " << GetParam().text;
    } catch (const ConversionError& error) {
        const std::string message = "'" + GetParam().text + "' is not a valid integer value";
        EXPECT_EQ(ConversionError::message(GetParam().text), message);
        // what() is a C string and ends at a NUL; text() keeps the whole text.
        EXPECT_STREQ(error.what(), message.c_str());
        EXPECT_EQ(error.text(), GetParam().text);
    }
    EXPECT_EQ(state.answers[9], 12);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableText,
    ::testing::Values(
        Unreadable{"one_past_largest", "2147483648"}, Unreadable{"eleven_digits", "21474836470"},
        Unreadable{"thousands_of_digits", std::string(5000, '9')}, Unreadable{"minus", "-5"},
        Unreadable{"plus", "+5"}, Unreadable{"leading_blank", " 5"},
        Unreadable{"trailing_blank", "5 "}, Unreadable{"letters", "abc"},
        Unreadable{"cyrillic", "пять"}, Unreadable{"hex", "0x10"}, Unreadable{"exponent", "1e3"},
        Unreadable{"fraction", "1.5"}, Unreadable{"fullwidth_digits", "１２"},
        Unreadable{"markup", "<b>7</b>"}, Unreadable{"newline", "5\n"},
        Unreadable{"nul_inside", std::string("12\0"
                                             "34",
                                             5)},
        Unreadable{"one_byte_past_the_longest_text", std::string(kLongestAnswerText, '0') + "5"}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace engine
