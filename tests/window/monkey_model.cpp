// SPDX-License-Identifier: GPL-3.0-or-later
// The walk's model of the main window and the checks that it makes after every step.
#include "monkey_model.h"

#include "errors/quoted_text.h"

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace monkey {
namespace {

// Judges a window step by step: expect reads the model and the current focus and texts to predict
// what an event will do, and verify, called after the event, takes the outcome into the model and
// compares it with the window. Findings travel as strings, where an empty one means agreement and
// the first disagreement ends the comparison. The set of posed numbers, the slot values and the
// marked flag carry over from step to step, so begin has to come first and each expect needs its
// verify. The free functions work out values, marks and error quotes independently, for the model
// and for direct tests.
const QString kNewExample = QStringLiteral("Новый пример");
const QString kPerfect = QStringLiteral("Отличное решение");
const QString kNeedsHelp = QStringLiteral("Нужна помощь?");
const QString kDivisorsWording = QStringLiteral("Найдите делители  указанного числа:");
const QString kMultiplesWording = QStringLiteral("Укажите все двузначные числа, кратные числу:");
const QString kDivisorsCaption = QStringLiteral("Делители");
const QString kMultiplesCaption = QStringLiteral("Кратные");

// Both ends belong to the range, hence the + 1 in size(): 10 to 49 is 40 numbers.
struct Range {
    int first;
    int last;
    int size() const { return last - first + 1; }
};

// Any mode other than the divisors one gets the range of the multiples. The sizes, 59 and 40,
// decide when takeNewExample considers a pool used up.
Range rangeOf(int mode) { return mode == engine::kDivisorsMode ? Range{1, 59} : Range{10, 49}; }

// How long the field's text would be with `inserted` characters put in place of its selection.
qsizetype wouldHold(const QLineEdit& field, qsizetype inserted) {
    // The selection is subtracted because inserted text replaces it: 990 characters with 20
    // selected and 30 inserted make 1000, which still passes a limit of 1000.
    return field.text().size() - field.selectedText().size() + inserted;
}

// An explicit range and not QChar::isDigit, which also accepts the digits of other scripts. An
// empty text passes.
bool onlyAsciiDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A std::set iterates in ascending order, so the list comes out sorted and not in the order of
// posing.
QString joined(const std::set<int>& numbers) {
    QStringList texts;
    for (const int number : numbers)
        texts << QString::number(number);
    return texts.join(u' ');
}

} // namespace

// Builds the number digit by digit and gives up at the first character that is no digit, so a sign
// or a blank makes the text unreadable. Leading zeros are harmless: "007" gives 7.
std::optional<std::int32_t> readableValue(const QString& text) {
    std::int64_t value = 0;
    for (const QChar character : text) {
        if (character < u'0' || character > u'9')
            return std::nullopt;
        value = value * 10 + (character.unicode() - u'0');
        // Tested after each digit, so the 64-bit value never exceeds ten times the 32-bit maximum
        // plus 9, and a text of a thousand digits cannot overflow it. "2147483648" fails here at
        // its last digit.
        if (value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// The answers come out in ascending order, and modelMarksAsTheEngine compares them with the
// engine's list position by position. For 12 the divisors are 1 2 3 4 6 12; for 30 the multiples
// are 30 60 90.
std::vector<std::int32_t> rightAnswers(std::int32_t mode, std::int32_t number) {
    std::vector<std::int32_t> answers;
    if (mode == engine::kDivisorsMode) {
        for (std::int32_t candidate = 1; candidate <= number; ++candidate)
            if (number % candidate == 0)
                answers.push_back(candidate);
    } else {
        // Starts at the number itself, which counts as its own multiple. The number must be
        // positive, as a step of 0 would never pass 99.
        for (std::int32_t multiple = number; multiple <= 99; multiple += number)
            answers.push_back(multiple);
    }
    return answers;
}

// outOf must be above 0. takeCheck ensures that, since a number within either range has at least
// itself as a right answer.
QString markFor(int found, int outOf) {
    const double share = static_cast<double>(found) / outOf;
    if (found == outOf)
        return QStringLiteral("5");
    // The bounds are inclusive: 4 of 5 gives exactly the double that 0.8 stands for and earns "4",
    // and 3 of 5 likewise earns "3".
    if (share >= 0.8)
        return QStringLiteral("4");
    if (share >= 0.6)
        return QStringLiteral("3");
    if (share >= 0.4)
        return QStringLiteral("2");
    return QStringLiteral("1");
}

QString escaped(const QString& text) {
    QString shown;
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code == u'\t')
            shown += QStringLiteral("\\t");
        else if (code == u'\n')
            shown += QStringLiteral("\\n");
        else if (code == u'\r')
            shown += QStringLiteral("\\r");
        else if (code == u'\\')
            shown += QStringLiteral("\\\\");
        else if (code < 0x20 || code == 0x7f || code == 0x202e || code == 0x200f || code == 0x2066)
            shown += QStringLiteral("\\u%1").arg(QString::number(code, 16).toUpper(), 4,
                                                 QLatin1Char('0'));
        else
            shown += character;
    }
    return shown;
}

namespace {

// The quote stands between U+2068 and U+2069, the Unicode isolate marks, so that right-to-left
// characters inside it do not reorder the sentence around it.
const QString kQuoteOpens = QStringLiteral("'\u2068");
const QString kQuoteCloses = QStringLiteral("\u2069' is not a valid integer value.");
const QChar kEllipsis(0x2026);

// Any white space ends a run, so "ab cde" gives 3 and an empty text 0.
qsizetype longestRun(const QString& shown) {
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const QChar character : shown) {
        run = character.isSpace() ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

// The box is as wide as the longest run without a blank, where its lines cannot break, and as
// tall as the whole takes lines: the bounds that keep it on the smallest screen.
bool fitsTheBox(const QString& shown) {
    // Meant for text that is already escaped, since the escapes take up room: a tab counts as two
    // characters and U+202E as six. Both limits are inclusive.
    return shown.size() <= kQuotedLength && longestRun(shown) <= kQuotedRun;
}

} // namespace

QString rejectionOf(const QString& text) { return kQuoteOpens + escaped(text) + kQuoteCloses; }

// A text that fits must be quoted exactly. For a longer one the place of the cut is left open, and
// the rest checks that the shortened quote fits and consists of pieces of the escaped text.
QString misquoted(const QString& text, const QString& boxText) {
    const QString shown = escaped(text);
    if (fitsTheBox(shown))
        return boxText == rejectionOf(text) ? QString()
                                            : QStringLiteral("the error box showed %1, not %2")
                                                  .arg(quoted(boxText), quoted(rejectionOf(text)));
    // Cuts the fixed sentence away from around the quote. This relies on the box text starting and
    // ending with the two constants, which verifyFields checks before it calls here.
    const QString quote =
        boxText.mid(kQuoteOpens.size(), boxText.size() - kQuoteOpens.size() - kQuoteCloses.size());
    // Splitting at the ellipsis gives the kept pieces; fewer than two means that the quote has no
    // ellipsis and so shows no sign of being shortened.
    const QStringList kept = quote.split(kEllipsis);
    if (kept.size() < 2 || !fitsTheBox(quote))
        return QStringLiteral("the error box quotes %1 as %2, too long for the screen")
            .arg(quoted(shown), quoted(quote));
    // What is kept comes from the text, in order, its ends among it.
    qsizetype from = 0;
    // Each search starts where the last piece ended, so pieces can neither overlap nor swap
    // places. Of "abcdef", the quote "ab…ef" matches at 0 and 4, while "ef…ab" fails because
    // nothing is left after "ef".
    for (const QString& piece : kept) {
        const qsizetype found = shown.indexOf(piece, from);
        if (piece.isEmpty() || found < 0)
            return QStringLiteral("the error box quotes %1 as %2, with %3 from elsewhere")
                .arg(quoted(shown), quoted(quote), quoted(piece));
        from = found + piece.size();
    }
    // The loop accepts a piece wherever it occurs, so the ends need a test of their own: "bc…ef"
    // of "abcdef" passes the loop and fails here.
    if (!shown.startsWith(kept.first()) || !shown.endsWith(kept.last()))
        return QStringLiteral("the error box quotes %1 as %2, without its ends")
            .arg(quoted(shown), quoted(quote));
    return {};
}

// The model keeps a reference to the form and plain pointers to its controls, found by object
// name, and owns none of them. It is therefore bound to one window: after a close, the walk builds
// a new model for the new form.
Model::Model(TForm1& form)
    : form_(form)
    , check_(support::control<QPushButton>(form, "Button5"))
    , newExample_(support::control<QPushButton>(form, "Button6"))
    , close_(support::control<QPushButton>(form, "Button1"))
    , divisors_(support::control<QPushButton>(form, "Button2"))
    , multiples_(support::control<QPushButton>(form, "Button3"))
    , number_(support::control<Label>(form, "Lbl_chislo"))
    , mark_(support::control<Label>(form, "Lbl_ocenka"))
    , comment_(support::control<Label>(form, "Lbl_comm"))
    , wording_(support::control<Label>(form, "Lbl_quest"))
    , answers_(support::control<QGroupBox>(form, "GroupBox4"))
    , display_(support::control<Picture>(form, "Img_fon"))
    , taskPicture_(support::control<Picture>(form, "Img_quest"))
    , helpPicture_(support::control<Picture>(form, "Img_help"))
    , successPicture_(support::control<Picture>(form, "Img_ok")) {
    // Numbered from 1 as the fields are; element 0 stays null and must not be dereferenced.
    for (int number = 1; number <= kFieldCount; ++number)
        fields_[number] = support::field(form, number);
}

// No event leads to the first example, so its expectation is written by hand. verify then treats
// it as any new example, in the divisors mode that mode_ starts with.
QString Model::begin() {
    Expectation start;
    start.effect = Expectation::Effect::NewExample;
    start.focusField = 1;
    return verify(start, {});
}

// 0 stands for a button, another widget or no widget at all, so callers can use the result as a
// condition.
int Model::fieldNumber(const QWidget* widget) const {
    for (int number = 1; number <= kFieldCount; ++number)
        if (fields_[number] == widget)
            return number;
    return 0;
}

// ---- Before a step ------------------------------------------------------------------------

Model::Expectation Model::expect(const Event& event) const {
    using Effect = Expectation::Effect;
    // Nothing in the model changes here. The prediction is carried to verify in this struct, and
    // must be made before the event, while the old texts and the old focus can still be read.
    Expectation expectation;
    // textsBefore counts from 0 and fields_ from 1, hence the - 1 here and in verifyFields.
    for (int number = 1; number <= kFieldCount; ++number)
        expectation.textsBefore[number - 1] = fields_[number]->text();

    // Unless a case below says otherwise, the focus is expected to stay in the field that has it.
    // If no field has it, focusField is 0 and verifyFocus makes its general checks alone.
    QWidget* const focused = QApplication::focusWidget();
    const int focusedField = fieldNumber(focused);
    expectation.editedField = focusedField;
    expectation.focusField = focusedField;

    // A pressed button acts as the model says it is enabled: a window that disagrees has
    // already failed verifyState.
    const auto press = [&](const QWidget* button) {
        // Turns a press into an effect according to mode_ and marked_. A press with no effect,
        // such as the button of the current mode or Check after the check, leaves Effect::Nothing,
        // and verify then finds fault if the window reacts.
        if (button == close_) {
            expectation.effect = Effect::Close;
        } else if (button == divisors_ || button == multiples_) {
            const int wanted = button == divisors_ ? engine::kDivisorsMode : engine::kMultiplesMode;
            if (wanted != mode_) {
                expectation.effect = Effect::SwitchMode;
                expectation.newMode = wanted;
            }
        } else if (button == check_ && !marked_) {
            // The check disables its own button, which cannot keep the focus; New example is
            // expected to receive it.
            expectation.effect = Effect::Check;
            expectation.focusField = 0;
            expectation.focusButton = newExample_;
            return;
        } else if (button == newExample_ && marked_) {
            expectation.effect = Effect::NewExample;
        }
        // A new example starts in the first field, whichever of the buttons brought it.
        if (expectation.effect == Effect::SwitchMode || expectation.effect == Effect::NewExample)
            expectation.focusField = 1;
    };
    // qobject_cast gives null for a null pointer, so having no focus counts as not being on a
    // button.
    const bool onButton = qobject_cast<QPushButton*>(focused) != nullptr;

    switch (event.kind) {
    case Event::Kind::Type:
        // A space presses the focused button. Characters typed into a field need no prediction
        // here: verifyFields judges the text that results, through editedField.
        if (event.text == QLatin1String(" ") && onButton)
            press(focused);
        break;
    case Event::Kind::Repeat:
        // A held key presses no button; in a field, a repeated Enter is one more Enter.
        if (onButton || (event.key != Qt::Key_Return && event.key != Qt::Key_Enter))
            break;
        // Enter moves on from a field that holds some text and is not the last. From an empty or
        // the last field the focus is expected to stay. The text need not be readable.
        if (focusedField && focusedField < kFieldCount &&
            !expectation.textsBefore[focusedField - 1].isEmpty()) {
            expectation.openedField = focusedField + 1;
            expectation.focusField = focusedField + 1;
        }
        break;
    case Event::Kind::Key:
        // Not exclusive with the branches below: Enter with Control held is still predicted as
        // Enter.
        if (event.modifiers & Qt::ControlModifier)
            expectation.undoes = event.key == Qt::Key_Z || event.key == Qt::Key_Y;
        // Tested before the field case, as Enter on a button presses it and opens no field.
        if ((event.key == Qt::Key_Return || event.key == Qt::Key_Enter) && onButton) {
            press(focused);
        } else if (event.key == Qt::Key_Return || event.key == Qt::Key_Enter) {
            if (focusedField && focusedField < kFieldCount &&
                !expectation.textsBefore[focusedField - 1].isEmpty()) {
                expectation.openedField = focusedField + 1;
                expectation.focusField = focusedField + 1;
            }
        } else if (event.key == Qt::Key_Tab) {
            // Where Tab leads is not predicted; 0 leaves verifyFocus to ask just for a visible,
            // enabled control of this window.
            expectation.focusField = 0;
        }
        break;
    case Event::Kind::Click: {
        // The event names its target by object name. A click on a control that is absent or hidden
        // is expected to change nothing, the focus included.
        auto* const control = form_.findChild<QWidget*>(event.text);
        if (!control || !control->isVisible())
            break;
        if (qobject_cast<QPushButton*>(control)) {
            // A clicked button takes the focus, and may hand it on as it is disabled.
            expectation.focusField = 0;
            press(control);
        } else if (const int clicked = fieldNumber(control); clicked && !marked_)
            expectation.focusField = clicked;
        break;
    }
    case Event::Kind::Paste:
        expectation.pastes = focusedField != 0;
        // With no field focused the index would be 0, where fields_ holds a null pointer.
        if (expectation.pastes)
            expectation.refused =
                wouldHold(*fields_[focusedField], event.text.size()) > kLongestPaste;
        break;
    case Event::Kind::Commit: {
        // Of a commit, the field takes the digits, and is bounded in what it takes as a paste is.
        const auto digits = std::count_if(event.text.begin(), event.text.end(),
                                          [](QChar c) { return c >= u'0' && c <= u'9'; });
        // The length counts the digits alone, and a commit without any is never expected to be
        // refused. pastes stays false, so verifyFields still demands that a commit leaves nothing
        // but digits in the field.
        if (focusedField && digits > 0)
            expectation.refused = wouldHold(*fields_[focusedField], digits) > kLongestPaste;
        break;
    }
    case Event::Kind::Escape:
        expectation.effect = Effect::Close;
        break;
    }
    return expectation;
}

// ---- After a step -------------------------------------------------------------------------

QString Model::verify(const Expectation& expectation,
                      const std::vector<support::ErrorBoxWatcher::Seen>& boxes) {
    using Effect = Expectation::Effect;
    // Returns before any state is touched, because a closed window has no further example to
    // compare.
    if (expectation.effect == Effect::Close)
        return form_.isVisible() ? QStringLiteral("the window stayed open") : QString();
    if (!form_.isVisible())
        return QStringLiteral("the window closed");

    // The order matters. A new example resets the model before the fields are compared, and
    // takeCheck follows verifyFields because it counts the slots that verifyFields has just
    // brought up to date. Each later stage runs only while broken is empty, so the report names
    // the first disagreement.
    QString broken;
    if (expectation.effect == Effect::SwitchMode)
        broken = takeNewExample(expectation.newMode);
    else if (expectation.effect == Effect::NewExample)
        broken = takeNewExample(mode_);
    // Enter in field 1 with three fields on view leaves three; only Enter in the last visible
    // field adds one.
    if (expectation.openedField)
        fieldsOnView_ = std::max(fieldsOnView_, expectation.openedField);
    // Set before verifyFields, which would otherwise object to characters that the paste brought.
    // The flag then holds until the next example.
    if (expectation.pastes)
        pastedInto_[expectation.editedField] = true;

    if (broken.isEmpty())
        broken = verifyFields(expectation, boxes);
    if (broken.isEmpty() && expectation.effect == Effect::Check)
        broken = takeCheck();
    if (broken.isEmpty())
        broken = support::brokenInvariant(form_);
    if (broken.isEmpty())
        broken = verifyState();
    if (broken.isEmpty())
        broken = verifyPools();
    if (broken.isEmpty())
        broken = verifyFocus(expectation);
    return broken;
}

// The window chooses numbers at random, so the model reads the number from the label and checks
// that it was allowed: within the range of the mode and not yet posed in the current cycle.
QString Model::takeNewExample(int mode) {
    ++counts_.examples;
    mode_ = mode;
    // Whichever mode poses, every pool that has been used up is refilled first.
    for (const int each : {engine::kDivisorsMode, engine::kMultiplesMode}) {
        // Tested before the new number is recorded, so a full set survives until the next example
        // is posed. After 40 multiples, the next new example empties that set, even if it asks for
        // divisors.
        if (static_cast<int>(posed_[each].size()) == rangeOf(each).size()) {
            posed_[each].clear();
            ++counts_.refills[each];
        }
    }
    bool isNumber = false;
    const int number = number_->text().toInt(&isNumber);
    const Range range = rangeOf(mode_);
    if (!isNumber || number < range.first || number > range.last)
        return QStringLiteral("the new example shows \"%1\", no number from %2 to %3")
            .arg(number_->text())
            .arg(range.first)
            .arg(range.last);
    if (posed_[mode_].count(number))
        return QStringLiteral("%1 is posed again within one cycle of its pool, after %2")
            .arg(number)
            .arg(joined(posed_[mode_]));
    // Recorded after the repeat test, which would otherwise find the number itself.
    posed_[mode_].insert(number);
    shownNumber_ = number;

    // Everything that belongs to one example goes back to its start. verifyFields, which runs
    // next, needs slots_ at 0 and marked_ false. perfect_ can stay as it is, since it is read only
    // while marked_ is set.
    marked_ = false;
    fieldsOnView_ = 1;
    slots_.fill(0);
    pastedInto_.fill(false);
    editedInExample_.fill(false);
    shownMark_.clear();
    for (int field = 1; field <= kFieldCount; ++field)
        if (!fields_[field]->text().isEmpty())
            return QStringLiteral("Edit%1 kept %2 into the new example")
                .arg(field)
                .arg(quoted(fields_[field]->text()));
    return {};
}

// Works from slots_ and not from the texts, so an unreadable field counts with the last value that
// could be read from it.
QString Model::takeCheck() {
    marked_ = true;
    const auto right = rightAnswers(mode_, shownNumber_);
    int found = 0;
    // Goes through the right answers and not the slots, so a repeated answer is found once. For
    // the divisors of 6 with 1 2 2 3 6 entered, found is 4, entered is 5 and outOf is 5: a share
    // of 0.8, mark "4", not perfect.
    for (const std::int32_t answer : right)
        if (std::find(slots_.begin() + 1, slots_.end(), answer) != slots_.end())
            ++found;
    // A slot of 0 counts as unanswered, whether the field is empty or holds a typed 0. The + 1
    // skips the unused element 0.
    const auto entered = static_cast<int>(
        std::count_if(slots_.begin() + 1, slots_.end(), [](std::int32_t slot) { return slot; }));
    // Taking the larger count makes surplus answers lower the mark, while missing ones lower it
    // through right.size().
    const int outOf = std::max(static_cast<int>(right.size()), entered);
    shownMark_ = markFor(found, outOf);
    perfect_ = found == outOf;
    // The mark itself is the index, 1 to 5; element 0 stays unused.
    ++counts_.marks.at(static_cast<std::size_t>(shownMark_.toInt()));
    // Kept so that verifyFields can notice a text that changes while the example is marked.
    for (int field = 1; field <= kFieldCount; ++field)
        textsAtCheck_[field] = fields_[field]->text();
    if (form_.exercise().correct_count != found)
        return QStringLiteral("the check found %1 right answers, not %2")
            .arg(form_.exercise().correct_count)
            .arg(found);
    return {};
}

QString Model::verifyFields(const Expectation& expectation,
                            const std::vector<support::ErrorBoxWatcher::Seen>& boxes) {
    using Effect = Expectation::Effect;
    // A new example empties all the fields, so then a change outside the focused field is
    // expected.
    const bool clears =
        expectation.effect == Effect::NewExample || expectation.effect == Effect::SwitchMode;
    bool madeUnreadable = false;
    for (int field = 1; field <= kFieldCount; ++field) {
        const QString text = fields_[field]->text();
        const bool changed = text != expectation.textsBefore[field - 1];
        const auto value = readableValue(text);
        // An unreadable text leaves the slot at its last readable value: "12" turned into "12x"
        // keeps 12, and the engine must hold the same. The change must also have raised an error
        // box, which is checked after the loop.
        if (value)
            slots_[field] = *value;
        else if (changed)
            madeUnreadable = true;

        if (changed && !clears && field != expectation.editedField)
            return QStringLiteral("Edit%1 changed to %2 without the focus")
                .arg(field)
                .arg(quoted(text));
        if (changed && expectation.refused)
            return QStringLiteral("Edit%1 took in a paste longer than any answer").arg(field);
        // The undo history of a field can reach back past the point where a new example emptied
        // it. Undo may change a field only if it has already been edited in this example.
        if (changed && expectation.undoes && !editedInExample_[field])
            return QStringLiteral("undo or redo brought %1 into Edit%2 from before this example")
                .arg(quoted(text))
                .arg(field);
        // Set after the undo test, so that an undo cannot count as the edit that permits it.
        if (changed && !clears)
            editedInExample_[field] = true;
        const std::int32_t slot = form_.exercise().answers.at(static_cast<std::size_t>(field - 1));
        if (slot != slots_[field])
            return QStringLiteral("answer slot %1 holds %2, not %3, with Edit%4 reading %5")
                .arg(field - 1)
                .arg(slot)
                .arg(slots_[field])
                .arg(field)
                .arg(quoted(text));
        if (!pastedInto_[field] && !onlyAsciiDigits(text))
            return QStringLiteral("Edit%1 reads %2, though only typing reached it")
                .arg(field)
                .arg(quoted(text));
        // On the step of the check itself marked_ is still false here, as takeCheck runs later;
        // the comparison begins with the following step.
        if (marked_ && text != textsAtCheck_[field])
            return QStringLiteral("Edit%1 changed from %2 to %3 after the check")
                .arg(field)
                .arg(quoted(textsAtCheck_[field]), quoted(text));
    }

    if (boxes.size() > 1)
        return QStringLiteral("one step raised %1 error boxes").arg(boxes.size());
    if (madeUnreadable && boxes.empty())
        return QStringLiteral("a field's text became unreadable, and no error box said so");
    if (expectation.refused && boxes.empty())
        return QStringLiteral("a paste longer than any answer was refused without an error box");
    if (boxes.empty())
        return {};
    // At least one box exists from here on, since the empty case has returned.
    const QString& boxText = boxes.front().text;
    if (!boxText.startsWith(kQuoteOpens) || !boxText.endsWith(kQuoteCloses))
        return QStringLiteral("the error box showed %1, no isolated quote in the sentence")
            .arg(quoted(boxText));
    // The box of a refused paste or commit concerns text that never reached the field, and the
    // expectation does not carry that text. Only the sentence around the quote can be checked.
    if (expectation.refused)
        return {};
    // The field that had the focus before the step is meant, not the one that has it now. A box is
    // also accepted when the step changed no text, as long as this field still holds an unreadable
    // one.
    const int field = expectation.editedField;
    const QString text = field ? fields_[field]->text() : QString();
    if (!field || readableValue(text))
        return QStringLiteral("an error box showed %1 with no unreadable text in the focused field")
            .arg(quoted(boxes.front().text));
    return misquoted(text, boxText);
}

// Compares the window and the engine with what the model holds, so it must run after
// takeNewExample and takeCheck have taken the step in.
QString Model::verifyState() const {
    const engine::ExerciseState& state = form_.exercise();
    if (check_->isEnabled() == newExample_->isEnabled())
        return QStringLiteral("Check and New example are both %1")
            .arg(check_->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
    // Together with the test above, this ties both buttons to marked_: Check is enabled exactly
    // until the check, New example exactly after it.
    if (check_->isEnabled() == marked_)
        return marked_ ? QStringLiteral("Check is enabled after the check")
                       : QStringLiteral("Check is disabled before any check");
    if (!close_->isEnabled() || !divisors_->isEnabled() || !multiples_->isEnabled())
        return QStringLiteral("Close or a mode button is disabled");
    if (fields_[1]->isEnabled() == marked_)
        return marked_ ? QStringLiteral("the fields take input after the check")
                       : QStringLiteral("the fields are disabled before any check");
    // Counts the visible fields without asking which they are; the + 1 passes over the null
    // element 0, which the lambda would dereference.
    const auto onView =
        static_cast<int>(std::count_if(fields_.begin() + 1, fields_.end(),
                                       [](const QLineEdit* field) { return field->isVisible(); }));
    if (onView != fieldsOnView_)
        return QStringLiteral("%1 fields are on view, not %2").arg(onView).arg(fieldsOnView_);

    if (state.mode != mode_)
        return QStringLiteral("the engine is in mode %1, not %2").arg(state.mode).arg(mode_);
    const bool divisors = mode_ == engine::kDivisorsMode;
    if (wording_->text() != (divisors ? kDivisorsWording : kMultiplesWording) ||
        answers_->title() != (divisors ? kDivisorsCaption : kMultiplesCaption))
        return QStringLiteral("the wording %1 and the caption %2 do not name mode %3")
            .arg(quoted(wording_->text()), quoted(answers_->title()))
            .arg(mode_);
    // The label and the engine are compared separately with the number read when the example was
    // posed, so a later change of either one shows.
    if (number_->text() != QString::number(shownNumber_) || state.number != shownNumber_)
        return QStringLiteral("the window shows %1 and the engine holds %2, not %3")
            .arg(quoted(number_->text()))
            .arg(state.number)
            .arg(shownNumber_);

    const QString comment = !marked_ ? kNewExample : perfect_ ? kPerfect : kNeedsHelp;
    const Picture* const picture = !marked_   ? taskPicture_
                                   : perfect_ ? successPicture_
                                              : helpPicture_;
    if (mark_->text() != shownMark_)
        return QStringLiteral("the mark reads %1, not %2")
            .arg(quoted(mark_->text()), quoted(shownMark_));
    if (comment_->text() != comment)
        return QStringLiteral("the comment reads %1, not %2")
            .arg(quoted(comment_->text()), quoted(comment));
    // The display has no name for what it shows, so its content is compared with that of the
    // picture control expected to be its source.
    if (display_->picture() != picture->picture())
        return QStringLiteral("the picture is not the one of %1").arg(picture->objectName());
    return {};
}

QString Model::verifyPools() const {
    const engine::ExerciseState& state = form_.exercise();
    // The parameter is generic so that one lambda serves both pools, whatever their types.
    const auto verifyPool = [&](const auto& pool, int mode) -> QString {
        const Range range = rangeOf(mode);
        for (int number = range.first; number <= range.last; ++number) {
            // A number has a fixed slot, its distance from the start of the range, and the slot
            // turns to 0 once the number is posed. With 12 posed as a multiple, slot 2 must hold 0
            // while slot 3 still holds 13.
            const std::int32_t held = pool.at(static_cast<std::size_t>(number - range.first));
            const std::int32_t expected = posed_[mode].count(number) ? 0 : number;
            if (held != expected)
                return QStringLiteral("the pool of mode %1 holds %2 in the slot of %3; posed in "
                                      "this cycle: %4")
                    .arg(mode)
                    .arg(held)
                    .arg(number)
                    .arg(joined(posed_[mode]));
        }
        return {};
    };
    // The pools of both modes are checked after each step, because a new example in one mode may
    // also refill the other.
    const QString divisors = verifyPool(state.divisor_pool, engine::kDivisorsMode);
    return divisors.isEmpty() ? verifyPool(state.multiple_pool, engine::kMultiplesMode) : divisors;
}

QString Model::verifyFocus(const Expectation& expectation) const {
    QWidget* const focused = QApplication::focusWidget();
    if (!focused)
        return QStringLiteral("no control has the keyboard focus");
    // Holds after every step that leaves the window open, even where expect could not say which
    // control gets the focus.
    if (focused->window() != &form_ || !focused->isVisible() || !focused->isEnabled())
        return QStringLiteral("the focus is on %1, which is hidden, disabled or elsewhere")
            .arg(focused->objectName());
    if (expectation.focusField && focused != fields_[expectation.focusField])
        return QStringLiteral("the focus is on %1, not on Edit%2")
            .arg(focused->objectName())
            .arg(expectation.focusField);
    if (expectation.focusButton && focused != expectation.focusButton)
        return QStringLiteral("the focus is on %1, not on %2")
            .arg(focused->objectName(), expectation.focusButton->objectName());
    return {};
}

QString Model::describe() const {
    QStringList lines;
    lines << QStringLiteral("mode %1, number %2, %3, %4 fields on view")
                 .arg(mode_)
                 .arg(shownNumber_)
                 .arg(marked_ ? QStringLiteral("marked %1").arg(shownMark_)
                              : QStringLiteral("open"))
                 .arg(fieldsOnView_);
    // Shows the engine's slot beside the expected one for each field, hidden ones included, so
    // that a failure report tells which side went astray.
    for (int field = 1; field <= kFieldCount; ++field)
        lines << QStringLiteral("Edit%1 %2 %3: slot %4 expected %5%6")
                     .arg(field)
                     .arg(fields_[field]->isVisible() ? QStringLiteral("shown")
                                                      : QStringLiteral("hidden"))
                     .arg(quoted(fields_[field]->text()))
                     .arg(form_.exercise().answers.at(static_cast<std::size_t>(field - 1)))
                     .arg(slots_[field])
                     .arg(pastedInto_[field] ? QStringLiteral(", pasted into") : QString());
    QWidget* const focused = QApplication::focusWidget();
    lines << QStringLiteral("focus on %1")
                 .arg(focused ? focused->objectName() : QStringLiteral("nothing"));
    lines << QStringLiteral("posed in this cycle: divisors %1; multiples %2")
                 .arg(joined(posed_[engine::kDivisorsMode]),
                      joined(posed_[engine::kMultiplesMode]));
    return lines.join(u'\n');
}

} // namespace monkey
