// SPDX-License-Identifier: GPL-3.0-or-later
#include "support.h"

#include "pictures/built_in_pictures.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

namespace support {

// Drives the main window with synthetic Qt events and reads back what it shows. Helpers that take
// the form find its children by object name through control(), which aborts the test program when
// one is absent, while the key helpers send to whichever widget has the focus at that moment.
// pose() sets the form's exercise state directly and then goes on by clicks, and ErrorBoxWatcher
// works from a timer, so it needs a running event loop, such as a modal box's own.
std::unique_ptr<TForm1> showForm() {
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowActive(form.get()))
        qFatal("the main window did not become active");
    return form;
}

QLineEdit* field(QWidget& form, int number) {
    return control<QLineEdit>(form, qPrintable(QStringLiteral("Edit%1").arg(number)));
}

QStringList visibleFields(QWidget& form) {
    QStringList names;
    for (int number = 1; number <= kFieldCount; ++number)
        if (field(form, number)->isVisible())
            names << field(form, number)->objectName();
    return names;
}

QString focusName() {
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("(none)");
}

// QVERIFY2 returns from this helper only: without a focused widget the failure is recorded, but
// the calling test runs on.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focused = QApplication::focusWidget();
    QVERIFY2(focused, "no widget has the keyboard focus");
    QTest::keyClick(focused, key, modifiers);
}

void pressRepeated(Qt::Key key) {
    QWidget* focused = QApplication::focusWidget();
    QVERIFY2(focused, "no widget has the keyboard focus");
    // An event built by hand carries only the text it is given, so the keys that type a character
    // get theirs here.
    const QString text = key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r")
                         : key == Qt::Key_Space                        ? QStringLiteral(" ")
                                                                       : QString();
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, text, true);
    QApplication::sendEvent(focused, &repeat);
}

void keyDown(Qt::Key key) {
    QWidget* focused = QApplication::focusWidget();
    QVERIFY2(focused, "no widget has the keyboard focus");
    QTest::keyPress(focused, key);
}

void keyUp(Qt::Key key) {
    QWidget* focused = QApplication::focusWidget();
    QVERIFY2(focused, "no widget has the keyboard focus");
    QTest::keyRelease(focused, key);
}

// QTest::keyClicks takes Latin-1 only; a pupil with a Russian layout types Cyrillic letters.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QWidget* focused = QApplication::focusWidget();
    QVERIFY2(focused, "no widget has the keyboard focus");
    QTest::sendKeyEvent(QTest::Click, focused, key, text, modifiers);
}

void type(const QString& text, Qt::KeyboardModifiers modifiers) {
    for (const QChar character : text) {
        // Looked up anew for each character, since a key may move the focus.
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused, "no widget has the keyboard focus");
        // Qt's codes for Latin letters are those of the capitals: both 'a' and 'A' give 0x41,
        // Qt::Key_A. The text keeps the case as typed.
        const auto key = static_cast<int>(character.toUpper().unicode());
        QKeyEvent down(QEvent::KeyPress, key, modifiers, QString(character));
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, QString(character));
        QApplication::sendEvent(focused, &down);
        QApplication::sendEvent(focused, &up);
    }
}

void typeAnswers(const QStringList& answers) {
    for (qsizetype i = 0; i < answers.size(); ++i) {
        type(answers[i]);
        // For "2", "3" Return is pressed once, after "2"; the last answer stays in its field, not
        // yet entered.
        if (i + 1 < answers.size())
            press(Qt::Key_Return);
    }
}

void click(QWidget& form, const char* button) {
    QTest::mouseClick(control<QPushButton>(form, button), Qt::LeftButton);
}

void pasteByContextMenu(QLineEdit* edit) {
    QContextMenuEvent event(QContextMenuEvent::Keyboard, edit->rect().center(),
                            edit->mapToGlobal(edit->rect().center()));
    QApplication::sendEvent(edit, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY2(menu, "no context menu opened");
    // Qt puts the shortcut after a tab in the action's text, so Paste is found by its keys,
    // whatever the language of the menu.
    const QString pasteKeys =
        u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().endsWith(pasteKeys))
            paste = action;
    QVERIFY2(paste, "the context menu has no Paste");
    paste->trigger();
    // Triggering an action from code leaves the menu open, and an open popup would go on taking
    // the input.
    menu->close();
}

void pose(TForm1& form, int number) {
    auto& state = form.exercise();
    // Check is enabled while an example is still open; clicking it first ends that example,
    // because New example is not enabled together with it.
    if (control<QPushButton>(form, "Button5")->isEnabled())
        click(form, "Button5");
    if (state.mode == engine::kDivisorsMode) {
        // Slot i stands for the number i plus the first one, so the first number goes to slot 0.
        // With the others zeroed, only `number` is left to draw. A number below the first wraps to
        // a huge index, which at() refuses as it does one past the end.
        state.divisor_pool.fill(0);
        state.divisor_pool.at(static_cast<std::size_t>(number - engine::kFirstDivisorNumber)) =
            number;
    } else {
        state.multiple_pool.fill(0);
        state.multiple_pool.at(static_cast<std::size_t>(number - engine::kFirstMultipleNumber)) =
            number;
    }
    click(form, "Button6");
    // Fails the test here if the window drew something else, though the caller still continues.
    QCOMPARE(state.number, number);
}

void addHeldPictureRows() {
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    QTest::newRow("banner") << "Image1"
                            << ":/assets/banner.jpg" << QSize(800, 57);
    QTest::newRow("task") << "Img_quest"
                          << ":/assets/task.jpg" << QSize(450, 300);
    QTest::newRow("help") << "Img_help"
                          << ":/assets/help.jpg" << QSize(450, 300);
    QTest::newRow("success") << "Img_ok"
                             << ":/assets/success.jpg" << QSize(450, 300);
}

QSize pictureBox(QWidget& form, const QString& holder) {
    return control(form, holder == QLatin1String("Image1") ? "Image1" : "Img_fon")->size();
}

QImage heldPicture(QWidget& form, const QString& holder, const QString& resource, QSize art) {
    return builtInJpeg(resource, art, pictureBox(form, holder), form.devicePixelRatioF());
}

QString rejected(const QString& shown) {
    // U+2068 and U+2069 are invisible direction isolates around the quoted text; a comparison
    // without them fails.
    return QStringLiteral("'\u2068") + shown +
           QStringLiteral("\u2069' is not a valid integer value.");
}

// One pixel format for both sides, so that comparing images compares colours and not formats. The
// grab is in device pixels, so at a ratio of 1.25 it is larger than `area`.
QImage rendered(QWidget& form, const QRect& area) {
    return form.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage pictureOf(QWidget& form, const char* holder) {
    return control<Picture>(form, holder)->picture().convertToFormat(QImage::Format_RGB32);
}

// Reports the first broken rule only. With Edit1, Edit2 and Edit4 visible, the count stops at 2
// and the next loop names Edit4.
QString brokenInvariant(QWidget& form) {
    int onView = 0;
    while (onView < kFieldCount && field(form, onView + 1)->isVisible())
        ++onView;
    if (onView == 0)
        return QStringLiteral("Edit1 is hidden");
    for (int number = onView + 1; number <= kFieldCount; ++number)
        if (field(form, number)->isVisible())
            return QStringLiteral("Edit%1 is on view after a hidden field").arg(number);
    // Comparing each field with Edit1 is enough to show that all agree.
    for (int number = 2; number <= kFieldCount; ++number)
        if (field(form, number)->isEnabled() != field(form, 1)->isEnabled())
            return QStringLiteral("Edit%1 differs from Edit1 in being enabled").arg(number);
    if (control<QPushButton>(form, "Button5")->isEnabled() &&
        control<QPushButton>(form, "Button6")->isEnabled())
        return QStringLiteral("Check and New example are both enabled");
    return {};
}

ErrorBoxWatcher::ErrorBoxWatcher() {
    timer_.setInterval(10);
    // The timer is a member, so the connection ends with the watcher and the captured `this` does
    // not outlive it.
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { answer(); });
    timer_.start();
}

void ErrorBoxWatcher::answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    // Recorded before the box is answered, while it still has its shown size and buttons.
    seen_.push_back({box->windowTitle(), box->text(), box->icon(), box->buttons().size(),
                     box->standardButtons(), box->textFormat(), box->frameGeometry().size()});
    // A box without an Ok button is rejected instead, so that it cannot hold up the test.
    box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
}

} // namespace support
