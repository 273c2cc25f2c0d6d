// SPDX-License-Identifier: GPL-3.0-or-later
// On Linux the faces are asked for by the layout's names: fontconfig puts the metric-compatible
// faces in their place (Liberation Serif for Times New Roman, Liberation Sans for the sans faces).
#include "platform/faces.h"

QString systemFace(const char* face) { return QString::fromUtf8(face); }
