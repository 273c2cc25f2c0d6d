// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/edit.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <algorithm>

// Works out what the field would hold after a paste, drop, input method commit or outside
// replacement before QLineEdit changes anything. The candidate text goes to refuses, which
// compares its length with longest_ and reports one that is too long, so a refused change leaves
// the text untouched. Paste keys, middle button and context menu meet in pasteFrom; a drop and a
// commit are checked in their own handlers and then left to QLineEdit.
Edit::Edit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent) {}

bool Edit::replaceFromOutside(qsizetype start, qsizetype end, const QString& inserted) {
    QWidget* const modal = QApplication::activeModalWidget();
    if (!isVisible() || !isEnabled() || isReadOnly() || (modal && modal != window()))
        return false;
    const QString held = text();
    // With five characters held, a start of 9 and an end of 2 give from 2 and to 5.
    const qsizetype from = std::clamp<qsizetype>(std::min(start, end), 0, held.size());
    const qsizetype to = std::clamp<qsizetype>(std::max(start, end), 0, held.size());
    // Nothing to remove or add counts as taken, without a length check or a report, even if typing
    // has made the text too long.
    if (from == to && inserted.isEmpty())
        return true;
    if (refuses(QString(held).replace(from, to - from, inserted)))
        return false;
    // Through the selection, as a paste goes: one step of the field's undo history.
    setSelection(static_cast<int>(from), static_cast<int>(to - from));
    insert(inserted);
    return true;
}

// Qt tells where the cursor is drawn, its rectangle centred on it; every other place of the
// text lies as far from it as the text between them is wide.
QRect Edit::characterRect(int position) const {
    const QString shown = text();
    if (position < 0 || position >= shown.size())
        return {};
    const QFontMetrics metrics(font());
    const QRect cursor = cursorRect();
    // With the cursor at 3 drawn at x 50, 24 pixels of text before it and 8 before position 1,
    // character 1 starts at 50 + 8 - 24 = 34.
    const int left = cursor.center().x() + metrics.horizontalAdvance(shown.left(position)) -
                     metrics.horizontalAdvance(shown.left(cursorPosition()));
    return {left, cursor.top(), metrics.horizontalAdvance(shown.at(position)), cursor.height()};
}

void Edit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        pasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// The middle button pastes the selection, where the platform has one.
void Edit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void Edit::dropEvent(QDropEvent* event) {
    const QString dropped = event->mimeData()->text();
    const int position = cursorPositionAt(event->position().toPoint());
    // False, because a drop goes in where it lands and the selected text still counts towards the
    // length.
    if (!dropped.isNull() && refuses(withInserted(dropped, position, false))) {
        event->ignore();
        return;
    }
    QLineEdit::dropEvent(event);
}

void Edit::inputMethodEvent(QInputMethodEvent* event) {
    const QString committed = event->commitString();
    if (committed.isEmpty() || !refuses(withInserted(committed, cursorPosition(), true))) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The composition still under way goes on; only the commit is refused.
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&composing);
}

// Qt's own menu, with its Paste going the way of the paste keys.
void Edit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // Qt writes the shortcut after a tab in the action's text, so the match holds in any
    // translation of the label.
    const QString pasteKeys =
        QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
        if (!action->text().endsWith(pasteKeys))
            continue;
        // Without this, Qt's own paste would still run on the click, unchecked.
        disconnect(action, nullptr, this, nullptr);
        connect(action, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void Edit::pasteFrom(QClipboard::Mode mode) {
    if (isReadOnly())
        return;
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    // An empty paste still goes on over a selection, since insert then deletes the selected text.
    if (pasted.isEmpty() && !hasSelectedText())
        return;
    if (!refuses(withInserted(pasted, cursorPosition(), true)))
        insert(pasted);
}

QString Edit::withInserted(const QString& inserted, int position, bool replacesSelection) const {
    QString held = text();
    if (replacesSelection && hasSelectedText())
        return held.replace(selectionStart(), selectionLength(), inserted);
    return held.insert(position, inserted);
}

// A text of exactly longest_ characters is accepted. The handler runs before this returns, so call
// it once for each attempted change.
bool Edit::refuses(const QString& wouldHold) {
    if (wouldHold.size() <= longest_)
        return false;
    if (refusalHandler_)
        refusalHandler_(wouldHold);
    return true;
}
