// SPDX-License-Identifier: GPL-3.0-or-later
// In the program file for Linux systems other than Debian's, which may have neither the layout's
// faces nor their metric twins: the twins that the window needs are built into it (Liberation's,
// free to ship), and taken only where the system has neither the face itself nor a face of the
// same widths, so that every text keeps the room that the layout gives it.
#include "platform/faces.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

struct Twins {
    const char* face;          // as the layout names it
    const char* sameWidths[4]; // the system's faces to take, the best first
    const char* builtIn;       // the family of the built-in files
    const char* files[2];      // the built-in files of that family, in the resources
};

constexpr Twins kTwins[] = {
    {"Times New Roman",
     {"Times New Roman", "Liberation Serif", "Tinos", nullptr},
     "Liberation Serif",
     {":/faces/LiberationSerif-Regular.ttf", ":/faces/LiberationSerif-BoldItalic.ttf"}},
    // Windows draws its MS Sans Serif texts in the TrueType twin Microsoft Sans Serif; the tests
    // under wine draw them in Liberation Sans, Arial's twin, as do its other twins.
    {"MS Sans Serif",
     {"Microsoft Sans Serif", "Liberation Sans", "Arimo", "Arial"},
     "Liberation Sans",
     {":/faces/LiberationSans-Regular.ttf", nullptr}},
};

} // namespace

QString systemFace(const char* face) {
    const QString named = QString::fromUtf8(face);
    for (const Twins& twins : kTwins) {
        if (named != QLatin1String(twins.face))
            continue;
        // Once the built-in files are loaded, the system has their family too.
        const QStringList families = QFontDatabase::families();
        for (const char* candidate : twins.sameWidths)
            if (candidate && families.contains(QLatin1String(candidate), Qt::CaseInsensitive))
                return QString::fromLatin1(candidate);
        for (const char* file : twins.files)
            if (file)
                QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        return QString::fromLatin1(twins.builtIn);
    }
    return named;
}
