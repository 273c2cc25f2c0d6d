// SPDX-License-Identifier: GPL-3.0-or-later
// How an answer field (edit.h) presents itself to screen readers: as Qt's own single-line field
// does, with its name, description, text, caret and selection, and with its text as one run of
// text attributes; and how it takes the changes that a screen reader's client asks for.
//
// Qt 6.4's single-line field answers the attribute run at every offset with an empty run at
// that offset. Orca puts the line of a field together from the runs of its text, joining runs
// whose attributes agree, and so reads each filled field one character short when the focus
// comes to it: "24" as "2", "12abc" as "12ab". A field's text has one set of attributes all
// along, so here every offset's run is the whole text. The characters, words, sentences and
// lines of the text are found by text_items.h, which answers where Qt 6.4 would search for
// ever.
//
// Every offset that a client sends is taken as it comes, from -2³¹ to 2³¹-1: offsets outside
// the text are clamped to it or answered as Qt answers them. A change of the text (AT-SPI's
// insert, delete and set text contents) goes through the field's own rules for a paste
// (Edit::replaceFromOutside), and an error box that it raises opens after the call has been
// answered.
#pragma once

// Installs the accessibility factory that does it. Needs the QApplication; later calls change
// nothing.
void presentFieldsToScreenReaders();
