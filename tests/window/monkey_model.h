// SPDX-License-Identifier: GPL-3.0-or-later
// The random walk's model of the main window: what the pupil should see after each step of the
// walk, kept from the steps themselves and from arithmetic of its own, never from the engine's
// answers. monkey_test.cpp asks it before each step what the step will do (expect) and after it
// whether the window did just that (verify).
#pragma once

#include "monkey_events.h"
#include "support.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace monkey {

// The value a field's text gives its answer slot: only ASCII digits, up to 2147483647, and the
// empty text is 0. nullopt for every other text.
std::optional<std::int32_t> readableValue(const QString& text);
// The right answers to `number` in `mode`, worked out here by trial division and by counting up.
std::vector<std::int32_t> rightAnswers(std::int32_t mode, std::int32_t number);
// The school mark for `found` right answers out of `outOf`.
QString markFor(int found, int outOf);
// A text of a field that holds no character beyond the walk's alphabets as the error box shows
// it: the control characters by their escapes.
QString escaped(const QString& text);
// The error box's text for an unreadable text of that kind, quoted whole and isolated.
QString rejectionOf(const QString& text);
// Empty when `boxText` quotes the unreadable `text` as the box must: whole, as escaped() shows
// it, where that fits the box on the screen; else shortened no more than to fit, keeping its
// ends. Otherwise what is wrong.
QString misquoted(const QString& text, const QString& boxText);

// The longest text that a field takes from a paste.
inline constexpr qsizetype kLongestPaste = 1000;

class Model {
public:
    // What a step will do, judged before it is performed.
    struct Expectation {
        enum class Effect { Nothing, Check, NewExample, SwitchMode, Close };
        Effect effect = Effect::Nothing;
        int newMode = 0;
        int openedField = 0; // the field that Enter shows, 0: none
        int focusField = 0;  // the field that must hold the focus afterwards, 0: not known
        const QWidget* focusButton = nullptr; // the button that must hold it, if one must
        int editedField = 0;                  // the focused field, whose text the step may change
        bool pastes = false;                  // the step pastes into editedField
        bool refused = false; // what it pastes or commits is longer than any answer: refused
        bool undoes = false;  // the step is undo or redo
        std::array<QString, kFieldCount> textsBefore;
    };

    struct Counts {
        int examples = 0;
        std::array<int, 3> refills{}; // by mode
        std::array<int, 6> marks{};   // by mark, "1" to "5"
    };

    explicit Model(TForm1& form);
    // Takes in the first example of the window, just created and shown, as verify does.
    QString begin();

    Expectation expect(const Event& event) const;
    // Takes in what the step did, with the error boxes that it raised; empty when the window did
    // as expected, else what it did wrong. After Effect::Close the model has no window left.
    QString verify(const Expectation& expectation,
                   const std::vector<support::ErrorBoxWatcher::Seen>& boxes);
    // What the model holds, for a failure report.
    QString describe() const;
    const Counts& counts() const { return counts_; }

private:
    QString takeNewExample(int mode);
    QString takeCheck();
    QString verifyFields(const Expectation& expectation,
                         const std::vector<support::ErrorBoxWatcher::Seen>& boxes);
    QString verifyState() const;
    QString verifyPools() const;
    QString verifyFocus(const Expectation& expectation) const;
    int fieldNumber(const QWidget* widget) const;

    TForm1& form_;
    std::array<QLineEdit*, kFieldCount + 1> fields_{}; // by number, from 1
    QPushButton* check_;
    QPushButton* newExample_;
    QPushButton* close_;
    QPushButton* divisors_;
    QPushButton* multiples_;
    Label* number_;
    Label* mark_;
    Label* comment_;
    Label* wording_;
    QGroupBox* answers_;
    Picture* display_;
    Picture* taskPicture_;
    Picture* helpPicture_;
    Picture* successPicture_;

    int mode_ = engine::kDivisorsMode;
    int shownNumber_ = 0;
    bool marked_ = false;
    int fieldsOnView_ = 1;
    QString shownMark_;
    bool perfect_ = false;
    std::array<std::int32_t, kFieldCount + 1> slots_{}; // by field number, from 1
    std::array<bool, kFieldCount + 1> pastedInto_{};
    std::array<bool, kFieldCount + 1> editedInExample_{};
    std::array<QString, kFieldCount + 1> textsAtCheck_;
    std::array<std::set<int>, 3> posed_; // by mode: the numbers posed in the current cycle
    Counts counts_;
};

} // namespace monkey
