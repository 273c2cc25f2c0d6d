// SPDX-License-Identifier: GPL-3.0-or-later
// What a window shows, as data: its title, size and colour, and for every named widget in it its
// parent, place, text, font, text colour and flags. The floor of the benchmark prints it for its
// own window (plain_qt_window --describe), and floor_test takes it of the program's window, to
// find where the two have drifted apart. It knows Qt's widgets only, none of the program's.
#pragma once

#include <QJsonObject>
#include <QWidget>

// The description of `window`, every value a string: {"title", "size", "colour", "widgets": {name:
// {"parent", "geometry", "text", "font", "text colour", "visible", "enabled"}}}.
QJsonObject describeWindow(const QWidget& window);
