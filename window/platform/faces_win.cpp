// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows "MS Sans Serif" is a bitmap face in a few fixed sizes, which Qt matches by their cell
// height rather than by the height of the characters, and which do not grow with the screen's
// scaling (125 % and more on most laptops). Its TrueType twin, drawn to the same design and
// scalable, is "Microsoft Sans Serif", which Windows' own dialogs use in its place.
#include "platform/faces.h"

QString systemFace(const char* face) {
    const QString named = QString::fromUtf8(face);
    return named == QLatin1String("MS Sans Serif") ? QStringLiteral("Microsoft Sans Serif") : named;
}
