// SPDX-License-Identifier: GPL-3.0-or-later
// The walk's steps: choosing them, performing them through Qt, and writing them down.
#include "monkey_events.h"

#include "monkey_model.h"
#include "support.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeySequence>
#include <QtTest>

#include <algorithm>
#include <array>
#include <utility>

namespace monkey {

// Text of up to 60 characters is shown whole. Longer text keeps its first 24 and last 24
// characters around an ellipsis, so 100 characters come out as 24, the ellipsis, 24 and the note
// "(100 characters)". The cut is made before escaping, so an escape sequence is never split.
QString quoted(const QString& text) {
    constexpr qsizetype kLongest = 60;
    constexpr qsizetype kKeptEachSide = 24;
    const bool shorten = text.size() > kLongest;
    const QString shown =
        shorten ? text.left(kKeptEachSide) + QChar(0x2026) + text.right(kKeptEachSide) : text;
    QString escaped;
    for (const QChar character : shown) {
        if (character == u'\\' || character == u'"')
            escaped += u'\\' + QString(character);
        else if (character == u'\n')
            escaped += QStringLiteral("\\n");
        else if (character == u'\r')
            escaped += QStringLiteral("\\r");
        else if (character == u'\t')
            escaped += QStringLiteral("\\t");
        else if (character.isPrint() && character != QChar(0xa0))
            escaped += character;
        else
            escaped += QStringLiteral("\\u%1").arg(character.unicode(), 4, 16, QLatin1Char('0'));
    }
    QString result = u'"' + escaped + u'"';
    // The length goes after the closing quote, where it cannot be taken for part of the text, and
    // it counts the original characters, not the escaped ones.
    if (shorten)
        result += QStringLiteral(" (%1 characters)").arg(text.size());
    return result;
}

namespace {

// ---- Writing events down ------------------------------------------------------------------

struct Named {
    Event::Kind kind;
    const char* name;
};
// Read in both directions: kindName writes these names and decode looks them up. A kind without a
// row here would be encoded with an empty name, which decode then refuses. Renaming an entry makes
// lines written earlier unreadable.
constexpr Named kKindNames[] = {
    {Event::Kind::Type, "type"},     {Event::Kind::Key, "key"},     {Event::Kind::Repeat, "repeat"},
    {Event::Kind::Click, "click"},   {Event::Kind::Paste, "paste"}, {Event::Kind::Commit, "commit"},
    {Event::Kind::Escape, "escape"},
};

QString kindName(Event::Kind kind) {
    for (const Named& named : kKindNames)
        if (named.kind == kind)
            return QString::fromLatin1(named.name);
    return {};
}

// The names serve describe only; encode stores the way as a number.
QString wayName(Event::Way way) {
    switch (way) {
    case Event::Way::CtrlV:
        return QStringLiteral("Ctrl+V");
    case Event::Way::ShiftInsert:
        return QStringLiteral("Shift+Insert");
    case Event::Way::ContextMenu:
        return QStringLiteral("the context menu's Paste");
    }
    return {};
}

// The default format of toString is the portable one, so the names do not change with the locale:
// Key_Z with Control and Shift gives "Ctrl+Shift+Z".
QString keyName(int key, int modifiers) {
    return QKeySequence(QKeyCombination(Qt::KeyboardModifiers(modifiers), Qt::Key(key))).toString();
}

// Names held modifiers for Type events, which carry a character and no key code for keyName to
// work on. The order is fixed by the list, so Shift and Alt together always read "Alt+Shift".
QString modifierNames(int modifiers) {
    QStringList names;
    // The first entry spells out std::pair because the element type of the list is deduced from
    // it; the braced entries after it convert to that type.
    for (const auto& [modifier, name] : {std::pair{Qt::ControlModifier, "Ctrl"},
                                         {Qt::AltModifier, "Alt"},
                                         {Qt::MetaModifier, "Super"},
                                         {Qt::ShiftModifier, "Shift"}})
        if (modifiers & modifier)
            names << QString::fromLatin1(name);
    return names.join(u'+');
}

// ---- Alphabets ------------------------------------------------------------------------------

const QString kDigits = QStringLiteral("0123456789");
const QString kLatin = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
// As in kLatin, the small letters come first, then the capitals. The ModifiedKey step relies on
// this when it takes the first 33 letters here and the first 26 there.
const QString kCyrillic =
    QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
const QString kSpaceAndSigns = QStringLiteral(" -+.,;:/*=()_!?\"'#%&");
// What Shift makes of the digit keys, on the English and the Russian layout.
const QString kShiftedDigits = QStringLiteral("!@#$%^&*()\"№;:?");
// Digits that are no ASCII digits, blanks that are no space, and the like.
const QString kLookalikes = QStringLiteral("\u00a0\u2009\uff15\u0663\u00b2\u00bd\u2212");
// Control characters, a NUL among them, and bidirectional controls, which the error box shows.
const QString kControls = QStringLiteral("\t\n\r\x01\x08\x0b\x1b\x7f\u202e\u200f\u2066") + QChar(0);
// Control characters that an input method might commit, which the window drops. Esc is not among
// them: the walk ends with it.
const QString kCommittedControls = QStringLiteral("\t\n\r\b\x01\x7f");

// Strings that would look different if some label or box rendered them as rich text: "&lt;5&gt;"
// would read <5>, and the tags would vanish.
const QStringList kMarkup = {QStringLiteral("<b>1</b>"),          QStringLiteral("<i>12</i>"),
                             QStringLiteral("<img src=x>"),       QStringLiteral("&lt;5&gt;"),
                             QStringLiteral("<a href='x'>7</a>"), QStringLiteral("<br>3"),
                             QStringLiteral("<h1>48</h1>")};
// Whole numbers at and beyond the 32-bit and 64-bit limits, and spellings that a lenient parser
// might accept. 2147483647 is the largest signed 32-bit value and the next entry is one more;
// 4294967296 would wrap to 0 in 32 bits, and 18446744073709551617 would wrap to 1 in 64.
const QStringList kPastTheRange = {
    QStringLiteral("2147483647"),  QStringLiteral("2147483648"),
    QStringLiteral("4294967296"),  QStringLiteral("9999999999"),
    QStringLiteral("99999999999"), QStringLiteral("00002147483647"),
    QStringLiteral("-2147483648"), QStringLiteral("+12"),
    QStringLiteral("-1"),          QStringLiteral("0x10"),
    QStringLiteral("1e3"),         QStringLiteral("12.0"),
    QStringLiteral("1 000"),       QStringLiteral(" 5"),
    QStringLiteral("5 "),          QStringLiteral("18446744073709551617")};

// ---- Choosing a step ------------------------------------------------------------------------

enum class Choice {
    Digit,
    LatinLetter,
    CyrillicLetter,
    SpaceOrSign,
    ModifiedKey,
    Backspace,
    Enter,
    Tab,
    BackTab,
    SelectAll,
    CopyOrCut,
    ModeButton,
    CheckButton,
    NewExampleButton,
    HeldKey,
    Undo,
    Redo,
    FieldClick,
    Paste,
    Commit,
    Answer,
    Solve,
};

// A weight is relative to the sum of all weights, which choose adds up itself, so a row can change
// without touching the others. With the sum at 960, Digit's 260 is about 27 percent of the draws.
struct Weighted {
    Choice choice;
    int weight;
};

// Typing dominates, as it does for a pupil; an example is marked every few dozen steps, and the
// mode changes often enough for both pools to go through whole cycles.
constexpr Weighted kChoices[] = {
    {Choice::Digit, 260},         {Choice::LatinLetter, 30},
    {Choice::CyrillicLetter, 30}, {Choice::SpaceOrSign, 30},
    {Choice::ModifiedKey, 30},    {Choice::Backspace, 70},
    {Choice::Enter, 90},          {Choice::Tab, 40},
    {Choice::BackTab, 30},        {Choice::SelectAll, 20},
    {Choice::CopyOrCut, 10},      {Choice::ModeButton, 15},
    {Choice::CheckButton, 30},    {Choice::NewExampleButton, 50},
    {Choice::HeldKey, 20},        {Choice::Undo, 25},
    {Choice::Redo, 10},           {Choice::FieldClick, 40},
    {Choice::Paste, 15},          {Choice::Commit, 20},
    {Choice::Answer, 80},         {Choice::Solve, 15},
};

// Close ends the window's life and with it both pools' cycles, so the walk reaches for it
// seldom: by a click now and then, and by Space or Enter on a focused Close only at times.
constexpr double kCloseClickChance = 1.0 / 8000;
constexpr double kKeyOnCloseChance = 1.0 / 50;

// These helpers fill Event by position, in the order kind, text, key, modifiers, way. Reordering
// the members of Event would break them, and decode as well.
Event typed(QChar character, int modifiers = Qt::NoModifier) {
    return Event{Event::Kind::Type, QString(character), 0, modifiers};
}
Event key(int code, int modifiers = Qt::NoModifier) {
    return Event{Event::Kind::Key, {}, code, modifiers};
}
Event repeat(int code) { return Event{Event::Kind::Repeat, {}, code}; }
Event click(const QString& name) { return Event{Event::Kind::Click, name}; }

// Fields are numbered from 1 and returned in that order. The planners depend on it: back() is the
// visible field with the highest number, and planSolution skips as many entries as it has answers.
std::vector<QLineEdit*> fieldsOnView(TForm1& form) {
    std::vector<QLineEdit*> shown;
    for (int number = 1; number <= kFieldCount; ++number)
        if (QLineEdit* edit = support::field(form, number); edit->isVisible())
            shown.push_back(edit);
    return shown;
}

} // namespace

QString describe(const Event& event) {
    switch (event.kind) {
    case Event::Kind::Type:
        if (event.modifiers)
            return QStringLiteral("type %1 with %2")
                .arg(quoted(event.text), modifierNames(event.modifiers));
        return QStringLiteral("type %1").arg(quoted(event.text));
    case Event::Kind::Key:
        return QStringLiteral("key %1").arg(keyName(event.key, event.modifiers));
    case Event::Kind::Repeat:
        return QStringLiteral("key %1 repeated").arg(keyName(event.key, event.modifiers));
    case Event::Kind::Click:
        return QStringLiteral("click %1").arg(event.text);
    case Event::Kind::Paste:
        return QStringLiteral("paste by %1: %2").arg(wayName(event.way), quoted(event.text));
    case Event::Kind::Commit:
        return QStringLiteral("commit %1").arg(quoted(event.text));
    case Event::Kind::Escape:
        return QStringLiteral("key Esc");
    }
    return {};
}

// Writes a JSON array of kind name, text, key, modifiers and way; typing a 5 gives
// ["type","5",0,0,0]. JSON escapes newlines and other control characters, so any text stays on one
// line and nothing is shortened, unlike in describe. The way is stored as its enum value, so the
// order of Way must stay the same for old lines to replay correctly.
QString encode(const Event& event) {
    const QJsonArray fields{kindName(event.kind), event.text, event.key, event.modifiers,
                            static_cast<int>(event.way)};
    return QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact));
}

// Text that is not valid JSON gives an empty document and so nullopt, as do a wrong number of
// entries and an unknown kind name. The other entries are not checked for type: one of the wrong
// type reads as empty text or 0.
std::optional<Event> decode(const QString& line) {
    const QJsonDocument document = QJsonDocument::fromJson(line.toUtf8());
    const QJsonArray fields = document.array();
    if (!document.isArray() || fields.size() != 5)
        return std::nullopt;
    for (const Named& named : kKindNames)
        if (fields[0].toString() == QLatin1String(named.name))
            return Event{named.kind, fields[1].toString(), fields[2].toInt(), fields[3].toInt(),
                         static_cast<Event::Way>(fields[4].toInt())};
    return std::nullopt;
}

void perform(TForm1& form, const Event& event) {
    // The target is looked up when the step is performed, not when it was chosen, so a queued or
    // replayed event goes to whatever has the focus by then. With no focus widget the form itself
    // receives the keys.
    QWidget* const focused = QApplication::focusWidget();
    QWidget* const target = focused ? focused : &form;
    switch (event.kind) {
    case Event::Kind::Type:
        support::type(event.text, Qt::KeyboardModifiers(event.modifiers));
        break;
    case Event::Kind::Key:
        QTest::keyClick(target, Qt::Key(event.key), Qt::KeyboardModifiers(event.modifiers));
        break;
    case Event::Kind::Repeat:
        support::pressRepeated(Qt::Key(event.key));
        break;
    case Event::Kind::Click:
        // The name is the control's object name. An unknown name is passed over just like a hidden
        // control, so a replay goes on when the window has taken another course.
        if (auto* control = form.findChild<QWidget*>(event.text); control && control->isVisible())
            QTest::mouseClick(control, Qt::LeftButton);
        break;
    case Event::Kind::Paste:
        QApplication::clipboard()->setText(event.text);
        // The two shortcuts go to whatever has the focus, a button included. The context menu is
        // opened only on a focused line edit; elsewhere that step changes nothing but the
        // clipboard.
        if (event.way == Event::Way::CtrlV)
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        else if (event.way == Event::Way::ShiftInsert)
            QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
        else if (auto* edit = qobject_cast<QLineEdit*>(focused))
            support::pasteByContextMenu(edit);
        break;
    case Event::Kind::Commit: {
        // sendEvent delivers at once and takes no ownership, so the event can live on the stack.
        QInputMethodEvent commit;
        commit.setCommitString(event.text);
        QApplication::sendEvent(target, &commit);
        break;
    }
    // choose never produces this kind; it has to come from whoever drives the walk or from a
    // replayed line.
    case Event::Kind::Escape:
        QTest::keyClick(target, Qt::Key_Escape);
        break;
    }
}

// Gives 0 to bound - 1, both included. The bound must be at least 1, so callers that pass a size
// need a container that is not empty. How the distribution maps the engine's output is up to the
// standard library, so a seed repeats its choices only with the same one.
int RandomWalk::below(int bound) {
    return std::uniform_int_distribution<int>(0, bound - 1)(random_);
}

// Compares one draw with the probability in millionths: 1/8000 becomes 125 out of 1000000.
// Anything below one millionth is cut to 0 and never happens.
bool RandomWalk::chance(double probability) {
    constexpr int kSteps = 1000000;
    return below(kSteps) < static_cast<int>(probability * kSteps);
}

// Characters are drawn independently, so they may repeat. The alphabet must not be empty unless
// the length is 0.
QString RandomWalk::randomText(int length, const QString& alphabet) {
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text += alphabet.at(below(static_cast<int>(alphabet.size())));
    return text;
}

// A plan is played to its end before anything new is chosen. It was made from the window's state
// at planning time and is not adjusted if the window reacts differently.
Event RandomWalk::next(TForm1& form) {
    if (planned_.empty())
        return choose(form);
    Event event = planned_.front();
    planned_.pop_front();
    return event;
}

Event RandomWalk::choose(TForm1& form) {
    // Drawn before and apart from the weighted table, so changing weights leaves the chance of a
    // click on Close as it is.
    if (chance(kCloseClickChance))
        return click(QStringLiteral("Button1"));

    int total = 0;
    for (const Weighted& weighted : kChoices)
        total += weighted.weight;
    // Walks the table, subtracting each weight that the draw exceeds. A draw of 275 is past
    // Digit's 260, leaves 15, and 15 is below 30, so LatinLetter is chosen. As the draw is below
    // the total, some row always matches and the initial value of choice is never the one that
    // decides.
    int drawn = below(total);
    Choice choice = kChoices[0].choice;
    for (const Weighted& weighted : kChoices) {
        if (drawn < weighted.weight) {
            choice = weighted.choice;
            break;
        }
        drawn -= weighted.weight;
    }

    QWidget* const focused = QApplication::focusWidget();
    const bool onClose = focused && focused->objectName() == QLatin1String("Button1");
    // True means that the key would press Close and should be replaced by Tab, which happens 49
    // times in 50 while Close has the focus. A random number is drawn only in that case, so the
    // focus also affects which choices follow from a seed.
    const auto pressesClose = [&] { return onClose && !chance(kKeyOnCloseChance); };

    switch (choice) {
    case Choice::Digit:
        return typed(kDigits.at(below(10)));
    case Choice::LatinLetter:
        return typed(kLatin.at(below(static_cast<int>(kLatin.size()))));
    case Choice::CyrillicLetter:
        return typed(kCyrillic.at(below(static_cast<int>(kCyrillic.size()))));
    case Choice::SpaceOrSign: {
        const QChar sign = kSpaceAndSigns.at(below(static_cast<int>(kSpaceAndSigns.size())));
        // Only a space can press a focused button, so the other signs are typed even on Close.
        return sign == u' ' && pressesClose() ? key(Qt::Key_Tab) : typed(sign);
    }
    // Alt, Alt+Shift (the usual switch between the English and the Russian layout) or Super
    // held with a key that types: a digit goes in, anything else must not.
    case Choice::ModifiedKey: {
        constexpr int kHeld[] = {Qt::AltModifier, Qt::AltModifier | Qt::ShiftModifier,
                                 Qt::MetaModifier};
        const int held = kHeld[below(3)];
        // Alt+Shift always takes the shifted signs; Alt or Super alone takes a digit 30 percent of
        // the time and otherwise a small Latin or Cyrillic letter. The joined letters make the
        // whole expression a temporary, which the const reference keeps alive until the end of the
        // case.
        const QString& alphabet = held & Qt::ShiftModifier ? kShiftedDigits
                                  : chance(0.3)            ? kDigits
                                                           : kLatin.left(26) + kCyrillic.left(33);
        return typed(alphabet.at(below(static_cast<int>(alphabet.size()))), held);
    }
    case Choice::Backspace:
        return key(Qt::Key_Backspace);
    case Choice::Enter:
        if (pressesClose())
            return key(Qt::Key_Tab);
        // Return is the main key and Enter the one on the keypad; Qt gives them different codes,
        // so both are tried.
        return key(chance(0.8) ? Qt::Key_Return : Qt::Key_Enter);
    case Choice::Tab:
        return key(Qt::Key_Tab);
    case Choice::BackTab:
        // Qt widgets treat Tab with Shift held as a move to the previous control, the same as
        // Key_Backtab.
        return key(Qt::Key_Tab, Qt::ShiftModifier);
    case Choice::SelectAll:
        return key(Qt::Key_A, Qt::ControlModifier);
    case Choice::CopyOrCut:
        return key(chance(0.5) ? Qt::Key_C : Qt::Key_X, Qt::ControlModifier);
    case Choice::ModeButton:
        return click(chance(0.5) ? QStringLiteral("Button2") : QStringLiteral("Button3"));
    case Choice::CheckButton:
        return click(QStringLiteral("Button5"));
    case Choice::NewExampleButton:
        return click(QStringLiteral("Button6"));
    // A key held down on whatever has the focus: a button after the check, most often.
    case Choice::HeldKey:
        if (pressesClose())
            return key(Qt::Key_Tab);
        return repeat(chance(0.7) ? Qt::Key_Return : Qt::Key_Space);
    case Choice::Undo:
        return key(Qt::Key_Z, Qt::ControlModifier);
    case Choice::Redo:
        return chance(0.5) ? key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier)
                           : key(Qt::Key_Y, Qt::ControlModifier);
    case Choice::FieldClick: {
        // At least one field must be on view, since below needs a bound of 1 or more.
        const auto shown = fieldsOnView(form);
        return click(shown.at(static_cast<std::size_t>(below(static_cast<int>(shown.size()))))
                         ->objectName());
    }
    case Choice::Paste: {
        constexpr Event::Way kAllWays[] = {Event::Way::CtrlV, Event::Way::ShiftInsert,
                                           Event::Way::ContextMenu};
        Event paste{Event::Kind::Paste, pastedText()};
        paste.way = kAllWays[below(3)];
        return paste;
    }
    case Choice::Commit:
        return Event{Event::Kind::Commit, committedText()};
    // With the example marked, the pupil who means to answer asks for the next one first.
    case Choice::Answer:
        if (!support::control<QPushButton>(form, "Button5")->isEnabled())
            return click(QStringLiteral("Button6"));
        // The plan holds at least one digit, so the call to next takes its first event from the
        // queue and does not come back to choose.
        planAnswer(form);
        return next(form);
    case Choice::Solve:
        // The same guard as for Answer: without it the whole plan would be typed into an example
        // that is already marked.
        if (!support::control<QPushButton>(form, "Button5")->isEnabled())
            return click(QStringLiteral("Button6"));
        planSolution(form);
        return next(form);
    }
    return key(Qt::Key_Tab);
}

// Picks the place first, then the value. An empty field that already has the focus is typed into
// directly. Otherwise the first empty field on view is clicked, and if there is none, the last one
// on view.
void RandomWalk::planAnswer(TForm1& form) {
    const auto shown = fieldsOnView(form);
    auto* const focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!focused || !focused->text().isEmpty()) {
        QLineEdit* empty = nullptr;
        for (QLineEdit* edit : shown)
            if (!empty && edit->text().isEmpty())
                empty = edit;
        if (empty) {
            planned_.push_back(click(empty->objectName()));
        } else {
            // While fewer than kFieldCount fields are on view, Return is pressed in the last one
            // to move on along the chain. With all of them on view there is nowhere to go, so
            // Ctrl+A selects the old text and the first digit replaces it.
            planned_.push_back(click(shown.back()->objectName()));
            // The last field of the chain takes the answer in place of its text.
            planned_.push_back(shown.size() < kFieldCount ? key(Qt::Key_Return)
                                                          : key(Qt::Key_A, Qt::ControlModifier));
        }
    }
    const engine::ExerciseState& state = form.exercise();
    const auto right = rightAnswers(state.mode, state.number);
    // Four times in five one of the right answers, which must not be an empty list; otherwise a
    // number from 0 to 120, which may still happen to be right.
    const std::int32_t value =
        chance(0.8) ? right.at(static_cast<std::size_t>(below(static_cast<int>(right.size()))))
                    : below(121);
    // One answer in twenty gets a leading zero, so 12 is typed as "012".
    QString text = QString::number(value);
    if (chance(0.05))
        text.prepend(u'0');
    for (const QChar digit : text)
        planned_.push_back(typed(digit));
    // Without this Return the focus stays in the filled field, and the next planned answer has to
    // look for another place.
    if (chance(0.7))
        planned_.push_back(key(Qt::Key_Return));
}

// Starts from all the right answers in random order, spoils them in up to three cases out of four,
// and types them one field after another from Edit1. For 12 and 4 the queue begins: click Edit1,
// Ctrl+A, 1, 2, Return, Ctrl+A, 4.
void RandomWalk::planSolution(TForm1& form) {
    const engine::ExerciseState& state = form.exercise();
    std::vector<std::int32_t> answers = rightAnswers(state.mode, state.number);
    std::shuffle(answers.begin(), answers.end(), random_);
    // Equal chances of leaving one answer out, adding a random one, repeating one, or changing
    // nothing. A single answer is never left out, so there is always something to type, and a
    // random addition may duplicate a right answer.
    switch (below(4)) {
    case 0:
        if (answers.size() > 1)
            answers.pop_back();
        break;
    case 1:
        answers.push_back(below(121));
        break;
    case 2:
        answers.push_back(answers.front());
        break;
    default:
        break;
    }
    // Only ever shortens the list. If the right answers already fill every field, an answer added
    // above is cut off again and the solution stays right.
    answers.resize(std::min<std::size_t>(answers.size(), kFieldCount));

    planned_.push_back(click(QStringLiteral("Edit1")));
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (i > 0)
            planned_.push_back(key(Qt::Key_Return));
        // Selecting everything first makes the new digits replace whatever the field held; in an
        // empty field it does no harm.
        planned_.push_back(key(Qt::Key_A, Qt::ControlModifier));
        for (const QChar digit : QString::number(answers[i]))
            planned_.push_back(typed(digit));
    }
    // Fields further on may still hold earlier answers; most of the time the pupil empties them.
    const auto shown = fieldsOnView(form);
    // The list of fields was taken before any queued step has run, so it covers those on view now
    // and not ones that the planned Return keys may bring up. If the answers reach past it, the
    // loop does nothing.
    if (chance(0.8))
        for (std::size_t i = answers.size(); i < shown.size(); ++i) {
            planned_.push_back(click(shown[i]->objectName()));
            planned_.push_back(key(Qt::Key_A, Qt::ControlModifier));
            planned_.push_back(key(Qt::Key_Backspace));
        }
    if (chance(0.9)) {
        // Check by Enter, held down at times for a moment too long.
        planned_.push_back(click(QStringLiteral("Button5")));
        // The repeats follow the click and go to whatever has the focus after the check, as with
        // the HeldKey step.
        if (chance(0.3))
            for (int i = 0; i < 3; ++i)
                planned_.push_back(repeat(Qt::Key_Return));
    }
}

// Seven kinds of text with equal chances, from markup and oversized numbers to plain small ones.
QString RandomWalk::pastedText() {
    switch (below(7)) {
    case 0:
        return kMarkup.at(below(static_cast<int>(kMarkup.size())));
    // Around the longest text that a field takes from a paste, and far beyond it.
    case 1:
        // Half the time 995 to 1004 digits, just around the limit, and otherwise 1000 to 5000.
        return randomText(chance(0.5) ? 995 + below(10) : 1000 + below(4001), kDigits);
    case 2:
        return kPastTheRange.at(below(static_cast<int>(kPastTheRange.size())));
    case 3:
        return randomText(1 + below(6), kDigits + kControls);
    case 4:
        return randomText(1 + below(20), kDigits + kLatin.left(6) + kCyrillic.left(6) +
                                             kSpaceAndSigns + kLookalikes + kControls);
    case 5:
        // A number from 0 to 149, with a leading zero one time in five, so 48 may arrive as "048".
        return (chance(0.2) ? QStringLiteral("0") : QString()) + QString::number(below(150));
    default:
        return QString();
    }
}

// One to five characters. The digits are listed three times to weigh more: they are 30 of the 49
// characters in the alphabet, so about three in five drawn are digits and the rest are letters,
// signs and control characters.
QString RandomWalk::committedText() {
    return randomText(1 + below(5), kDigits + kDigits + kDigits + kLatin.left(4) +
                                        kCyrillic.left(4) + QStringLiteral(" -+.,") +
                                        kCommittedControls);
}

} // namespace monkey
