// SPDX-License-Identifier: GPL-3.0-or-later
// Text from outside the program, made fit to stand in a sentence of a message. A pasted text can
// hold anything: megabytes of it, line breaks that would make a box taller than the screen,
// control characters that fonts draw or swallow unpredictably, and bidirectional controls that
// would reorder the sentence around it.
#pragma once

#include <QString>
#include <QStringView>

// The text as a message quotes it:
// - every control character, bidirectional control and other invisible format character, and
//   the line and paragraph separators, show as an escape in the manner of C: "\n", "\t" and
//   "\r", and "\u202E" (or "\U000E0001" beyond the basic plane) for the rest, a NUL among
//   them ("\u0000"); a backslash shows as "\\";
// - the whole text, unless the box would not stay on the screen: a text longer than
//   kQuotedLength characters keeps its beginning and its end, with "…" between them, and a run
//   without blanks longer than kQuotedRun characters (where the box's lines cannot break) keeps
//   its ends likewise. The characters are counted as they show, each escape at its length: a
//   text of ten control characters is a run of sixty;
// - the result is isolated (U+2068 … U+2069), so that right-to-left text stays in its place.
QString quotedForMessage(QStringView text);

inline constexpr qsizetype kQuotedLength = 200;
inline constexpr qsizetype kQuotedRun = 64;
