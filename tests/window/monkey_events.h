// SPDX-License-Identifier: GPL-3.0-or-later
// The random walk's events: what one step of the walk does to the main window, how a seeded
// walk chooses the next step, how a step is performed through Qt, and how it is written down
// for the failure report and read back for a replay. monkey_test.cpp drives the walk;
// monkey_model.h judges what each step did.
#pragma once

#include "unit1.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <optional>
#include <random>

namespace monkey {

struct Event {
    enum class Kind {
        Type,   // one typed character, `text`, with `modifiers` held
        Key,    // a key that types no character: `key` with `modifiers`
        Repeat, // a press of `key` that the keyboard repeats while it is held down
        Click,  // a left click on the control named `text`
        Paste,  // `text` put on the clipboard and pasted into the focused control, `way`
        Commit, // an input method commits `text` to the focused control
        Escape, // Esc, which closes the window: only the walk's last step
    };
    enum class Way { CtrlV, ShiftInsert, ContextMenu };

    Kind kind = Kind::Type;
    QString text;
    int key = 0;
    int modifiers = 0;
    Way way = Way::CtrlV;
};

// One line for people: long and unprintable text is shortened and escaped.
QString describe(const Event& event);
QString quoted(const QString& text);
// One line that keeps everything, and its reverse; nullopt for a line that is no event.
QString encode(const Event& event);
std::optional<Event> decode(const QString& line);

// Sends the event to the window as the keyboard, the mouse, the clipboard or an input method
// would. A click on a hidden control does nothing, as no mouse can reach it.
void perform(TForm1& form, const Event& event);

// Chooses each step from the window's state as the pupil sees it: which control has the focus,
// which fields are on view, and the number on show, so that many answers are right ones.
// The window's number comes from its own clock-seeded generator; the same seed therefore gives
// the same choices, not the same keystrokes.
class RandomWalk {
public:
    explicit RandomWalk(std::uint32_t seed)
        : random_(seed) {}

    Event next(TForm1& form);

private:
    Event choose(TForm1& form);
    // Queues the keystrokes of one answer, into an empty field where there is one.
    void planAnswer(TForm1& form);
    // Queues a whole solution, right or nearly so, and most of the time the check after it.
    void planSolution(TForm1& form);
    QString pastedText();
    QString committedText();
    QString randomText(int length, const QString& alphabet);

    int below(int bound);
    bool chance(double probability);

    std::mt19937 random_;
    std::deque<Event> planned_;
};

} // namespace monkey
