// SPDX-License-Identifier: GPL-3.0-or-later
// How an answer field (edit.h) presents itself to screen readers: as Qt's own single-line field
// does, with its name, description, text, caret and selection, and with its text as one run of
// text attributes.
//
// Qt 6.4's single-line field answers the attribute run at every offset with an empty run at
// that offset. Orca puts the line of a field together from the runs of its text, joining runs
// whose attributes agree, and so reads each filled field one character short when the focus
// comes to it: "24" as "2", "12abc" as "12ab". A field's text has one set of attributes all
// along, so here every offset's run is the whole text. And Qt 6.4 never answers when asked for
// the word or the sentence at the end of a field's text, which Orca asks on word navigation;
// here the answer is that there is none.
#pragma once

// Installs the accessibility factory that does it. Needs the QApplication; later calls change
// nothing.
void presentFieldsToScreenReaders();
