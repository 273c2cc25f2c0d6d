// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tests share: the shown main window, its controls by name, typing as a pupil
// does, posing a chosen number, the rendered pixels, the window's invariants, and a watcher
// that answers the error box.
#pragma once

#include "unit1.h"

#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

namespace support {

// A main window, shown and active, as the program starts it.
std::unique_ptr<TForm1> showForm();

template <typename Control = QWidget> Control* control(QWidget& form, const char* name) {
    auto* found = form.findChild<Control*>(QString::fromLatin1(name));
    if (!found)
        qFatal("the window has no control %s", name);
    return found;
}

QLineEdit* field(QWidget& form, int number);
// Names of the answer fields on view, by their numbers.
QStringList visibleFields(QWidget& form);
QString focusName();

// Key presses for the widget that has the focus, as the keyboard makes them.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Each character as a key that types it, with the modifiers held.
void type(const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A key pressed and released with the modifiers held, that reports `text` as the platform does
// (X reports Ctrl+A as "\x01").
void press(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text);
// A key press that the keyboard repeats while the key is held down, flagged as a repeat.
void pressRepeated(Qt::Key key);
// A key going down or repeating (a press without its release, not flagged as a repeat, as X
// repeats a held key), and the key's release.
void keyDown(Qt::Key key);
void keyUp(Qt::Key key);
void typeAnswers(const QStringList& answers); // each answer, then Enter after all but the last

void click(QWidget& form, const char* button);
// Opens the field's context menu as the menu key does and chooses its Paste.
void pasteByContextMenu(QLineEdit* edit);

// Leaves `number` alone in the pool of the current mode and poses it through Check and New
// example, as the pupil would reach the next example.
void pose(TForm1& form, int number);

// Qt Test data: the columns holder, resource and size, and a row for each picture holder of the
// window with the built-in picture that it holds.
void addHeldPictureRows();

// The size of the box that a picture holder's picture fills when shown: the banner's own, or the
// display area's; and the built-in picture `resource`, of `art` pixels, as the holder should hold
// it for that box on the window's screen.
QSize pictureBox(QWidget& form, const QString& holder);
QImage heldPicture(QWidget& form, const QString& holder, const QString& resource, QSize art);

// The error box's text for a text that is no answer, where the box quotes it as `shown`.
QString rejected(const QString& shown);

// The window's pixels in `area` (window coordinates), and a holder's picture, both as RGB32.
QImage rendered(QWidget& form, const QRect& area);
QImage pictureOf(QWidget& form, const char* holder);

// Empty when the window's invariants hold, otherwise what is broken: the fields on view are
// the first ones of the Enter chain, the fields are all enabled or all disabled, and Check and
// New example are never both enabled.
QString brokenInvariant(QWidget& form);

// Answers every error box that opens while it lives, recording what each one showed.
class ErrorBoxWatcher {
public:
    struct Seen {
        QString caption;
        QString text;
        QMessageBox::Icon icon;
        QList<QAbstractButton*>::size_type buttonCount;
        QMessageBox::StandardButtons buttons;
        Qt::TextFormat format;
        QSize size; // the box's own, as it is shown
    };

    ErrorBoxWatcher();
    const std::vector<Seen>& seen() const { return seen_; }

private:
    void answer();

    QTimer timer_;
    std::vector<Seen> seen_;
};

} // namespace support
