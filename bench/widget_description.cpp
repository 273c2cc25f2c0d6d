// SPDX-License-Identifier: GPL-3.0-or-later
#include "widget_description.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The casts cover unrelated Qt classes, so at most one matches. A push button is reached through
// QAbstractButton, and a widget of any other kind, such as a plain QFrame, gives an empty text.
QString textOf(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget))
        return group->title();
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget))
        return field->text();
    return QString();
}

// Takes the font as requested, not the face the system substitutes for it: 16 pixel bold italic
// Times New Roman gives "Times New Roman 16px bold italic". pixelSize() is -1 for a font sized in
// points.
QString fontOf(const QWidget& widget) {
    const QFont& font = widget.font();
    return QStringLiteral("%1 %2px%3%4")
        .arg(font.family())
        .arg(font.pixelSize())
        .arg(font.bold() ? QStringLiteral(" bold") : QString())
        .arg(font.italic() ? QStringLiteral(" italic") : QString());
}

// A rectangle at 20,79 that is 452 wide and 302 high becomes "20,79 452x302".
QString rectOf(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

QString yesNo(bool value) { return value ? QStringLiteral("yes") : QStringLiteral("no"); }

} // namespace

QJsonObject describeWindow(const QWidget& window) {
    QJsonObject widgets;
    // The search is recursive, so controls inside group boxes are found too, but not the window
    // itself.
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // Qt names some of the parts that it makes inside its own widgets.
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QWidget* parent = widget->parentWidget();
        // The name is the key, so a second widget with the same name would replace the first.
        // Geometry is relative to the parent, and isVisibleTo() lets visibility be read even
        // before the window is shown.
        widgets.insert(widget->objectName(),
                       QJsonObject{
                           {"parent", parent == &window ? QString() : parent->objectName()},
                           {"geometry", rectOf(widget->geometry())},
                           {"text", textOf(*widget)},
                           {"font", fontOf(*widget)},
                           // While enabled: the program's own palette shades a disabled text
                           // darker than Qt's, which the floor keeps.
                           {"text colour",
                            widget->palette().color(QPalette::Active, QPalette::WindowText).name()},
                           {"visible", yesNo(widget->isVisibleTo(&window))},
                           {"enabled", yesNo(widget->isEnabled())},
                       });
    }
    // name() writes a colour as #rrggbb, so 241, 255, 255 becomes "#f1ffff".
    return QJsonObject{
        {"title", window.windowTitle()},
        {"size", QStringLiteral("%1x%2").arg(window.width()).arg(window.height())},
        {"colour", window.palette().color(QPalette::Window).name()},
        {"widgets", widgets},
    };
}
