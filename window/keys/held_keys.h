// SPDX-License-Identifier: GPL-3.0-or-later
// Which keys of the keyboard are held down, as the program's own key events tell it: a key goes
// down with a press and comes up with its release, and every press in between is a repeat of the
// held key. Controls ask it so that a held key acts once (controls.h, Button).
//
// Qt's repeat flag alone cannot tell this. Under X a held key repeats as a release and a press;
// Qt flags the pair only when it finds the press already queued behind the release, and with a
// screen reader listening to the keys on a busy machine it often does not, so that a held key
// looks like a key pressed again and again. So the X server is asked to repeat a held key with
// presses alone (held_keys_unix.cpp), and a release is then always a real one. Where the
// platform repeats with pairs of its own (Qt's Wayland client), it flags both halves, and a
// flagged release leaves the key down.
//
// A key released while another window has the keyboard comes up there, and the program never
// hears of it: so every key counts as up once the program's window loses the keyboard, and a key
// still held when the window gets the keyboard back counts from its next press.
//
// Keys are told apart by the platform's scan code, or by Qt's key code where an event carries
// none (events that a program makes itself).
#pragma once

#include <QHash>
#include <QObject>

class QKeyEvent;

class HeldKeys : public QObject {
public:
    // Starts watching every key event of the application; later calls change nothing.
    static void watch();
    // Whether `press`, a key press that a control is handling now, repeats a key that was already
    // down before it: held down since an earlier press, wherever that press went.
    static bool repeats(const QKeyEvent& press);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HeldKeys() = default;

    // Each key that is down, and whether the press being handled now repeats it.
    QHash<quint32, bool> down_;
};

// Asks the platform to report a held key's repeats as presses without releases, where it repeats
// keys with releases that Qt cannot always tell from real ones (X); elsewhere does nothing.
void reportRepeatsAsPressesOnly();
