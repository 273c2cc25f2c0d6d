// SPDX-License-Identifier: GPL-3.0-or-later
// The answer field: Qt's single-line field with a bound on the text that reaches it from
// outside the keyboard. A text that a paste (by its keys, the context menu or the middle mouse
// button), a drop or an input method's commit would bring in is taken in only while the field's
// text stays within the longest text; otherwise the field stays exactly as it was, and the text
// that it would have held goes to the refusal handler. A text of megabytes in a field costs
// hundreds of megabytes in Qt (undo steps and text layout, each per character); no answer needs
// more than a few characters. Typed characters come one at a time and are not bounded here.
//
// A change that an assistive client asks for (a screen reader's, through the field's accessible
// interface) keeps to the same rules: see replaceFromOutside.
//
// Screen readers read the field through accessible_field.h, which the window installs.
#pragma once

#include <QClipboard>
#include <QLineEdit>

#include <functional>
#include <limits>

class Edit : public QLineEdit {
    // A class of its own, by which screen readers are given the field's own accessible interface.
    Q_OBJECT

public:
    using RefusalHandler = std::function<void(const QString& wouldHold)>;

    explicit Edit(const QString& text, QWidget* parent = nullptr);

    void setLongestText(qsizetype longest) { longest_ = longest; }
    void setRefusalHandler(RefusalHandler handler) { refusalHandler_ = std::move(handler); }

    // Replaces the text from `start` to `end` (in either order, each clamped to the text) with
    // `inserted`, as a paste into that part of the text would: only where the pupil could paste,
    // into a field that is on view, enabled and not behind another window's modal box, and only
    // while the text stays within the longest text, else refused as a paste is. Answers whether
    // the field took it.
    bool replaceFromOutside(qsizetype start, qsizetype end, const QString& inserted);

    // Where the character at `position` is drawn, in the field's own coordinates; an empty
    // rectangle where the text has no character.
    QRect characterRect(int position) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void pasteFrom(QClipboard::Mode mode);
    // The text that the field would hold with `inserted` at `position`, or in place of the
    // selection where there is one and the insertion replaces it.
    QString withInserted(const QString& inserted, int position, bool replacesSelection) const;
    // Hands the text on and answers true when it is too long to take in.
    bool refuses(const QString& wouldHold);

    qsizetype longest_ = std::numeric_limits<qsizetype>::max();
    RefusalHandler refusalHandler_;
};
