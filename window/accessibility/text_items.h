// SPDX-License-Identifier: GPL-3.0-or-later
// The items of a text that a screen reader moves by and reads (characters, words, sentences,
// lines, the whole text), found before, at or after an offset of the text: what Qt 6.4's own
// accessible text interface answers, wherever it answers.
//
// Qt 6.4 answers "the item at an offset" by searching back from the offset to where an item
// starts or ends and then on to the next such place, and never stops where either search runs
// off the text: for a word at the start of a text that begins with no word (" 7", "-5", ",",
// "\u202E7"), and for a word or a sentence at the end of a text that ends in one ("7", "12 ab.").
// It spins there for ever, and a screen reader that asks (Orca moving by word) hangs the
// program. Here every search is bounded by the text: an item found at the start begins at the
// start, and an item that would begin at the end of the text is none.
//
// Offsets are those of AT-SPI: -1 stands for the end of the text; the caller puts the caret in
// place of -2. An offset outside the text, or an item that there is none of, gives the empty
// text with -1 for both ends (for an item before the first one Qt's own start of -1, end 0).
#pragma once

#include <QAccessible>
#include <QString>

struct TextItem {
    QString text;
    int start = -1;
    int end = -1;

    friend bool operator==(const TextItem&, const TextItem&) = default;
};

TextItem itemBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
TextItem itemAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
TextItem itemAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
