// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility/accessible_field.h"

#include "accessibility/text_items.h"
#include "errors/error_box.h"
#include "widgets/edit.h"

#include <QAccessibleWidget>

#include <algorithm>

namespace {

class AccessibleField : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit AccessibleField(Edit* field)
        : QAccessibleWidget(field, QAccessible::EditableText) {}

    QString text(QAccessible::Text which) const override {
        if (which == QAccessible::Value && !field()->text().isEmpty())
            return field()->text();
        return QAccessibleWidget::text(which);
    }
    void setText(QAccessible::Text which, const QString& text) override {
        if (which == QAccessible::Value)
            write(0, characterCount(), text);
        else
            QAccessibleWidget::setText(which, text);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = field()->isReadOnly();
        state.selectableText = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // ---- The text, the caret and the selection --------------------------------------------

    // The arithmetic is of 64 bits: the offsets can be any two of 32 bits.
    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset)
            return {};
        return field()->text().mid(startOffset, qsizetype(endOffset) - startOffset);
    }
    int characterCount() const override { return static_cast<int>(field()->text().size()); }
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        return answer(itemBefore(field()->text(), atCaret(offset), boundary), startOffset,
                      endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return answer(itemAt(field()->text(), atCaret(offset), boundary), startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return answer(itemAfter(field()->text(), atCaret(offset), boundary), startOffset,
                      endOffset);
    }

    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0)
            return;
        *startOffset = field()->selectionStart();
        *endOffset = *startOffset + static_cast<int>(field()->selectedText().size());
    }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    // From the start to the end, backwards where the end comes first, as Qt's field takes it.
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0)
            return;
        const int start = inText(startOffset);
        field()->setSelection(start, inText(endOffset) - start);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0)
            field()->deselect();
    }

    // ---- Places on the screen -------------------------------------------------------------

    QRect characterRect(int offset) const override {
        QRect character = field()->characterRect(offset);
        if (!character.isEmpty())
            character.moveTopLeft(field()->mapToGlobal(character.topLeft()));
        return character;
    }
    int offsetAtPoint(const QPoint& point) const override {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        field()->setCursorPosition(endIndex);
        field()->setCursorPosition(startIndex);
    }

    // ---- Changes asked for by the screen reader -------------------------------------------

    void deleteText(int startOffset, int endOffset) override {
        write(startOffset, endOffset, QString());
    }
    // Qt's bridge makes the text of an AT-SPI insertion as long as the length that comes with
    // it, which AT-SPI counts in bytes of UTF-8 and Qt in characters, by adding characters that
    // nobody sent: NULs, where the memory held nothing else. A D-Bus string holds no NUL, so the
    // client's text ends before the first.
    void insertText(int offset, const QString& text) override {
        write(offset, offset, text.left(text.indexOf(QChar::Null)));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        write(startOffset, endOffset, text);
    }

private:
    Edit* field() const { return static_cast<Edit*>(widget()); }
    // An offset of -2 stands for the caret's.
    int atCaret(int offset) const { return offset == -2 ? cursorPosition() : offset; }
    int inText(int offset) const { return std::clamp(offset, 0, characterCount()); }
    static QString answer(const TextItem& item, int* startOffset, int* endOffset) {
        *startOffset = item.start;
        *endOffset = item.end;
        return item.text;
    }
    // The client waits for the reply to its call while the field takes the change.
    void write(int startOffset, int endOffset, const QString& text) {
        const ErrorBoxesAfterwards afterwards;
        field()->replaceFromOutside(startOffset, endOffset, text);
    }
};

// Qt asks each installed factory for every class name of the object, most derived first.
QAccessibleInterface* fieldWithWholeText(const QString& className, QObject* object) {
    auto* field = qobject_cast<Edit*>(object);
    if (!field || className != QLatin1String(Edit::staticMetaObject.className()))
        return nullptr;
    return new AccessibleField(field);
}

} // namespace

void presentFieldsToScreenReaders() {
    static const bool installed = (QAccessible::installFactory(fieldWithWholeText), true);
    Q_UNUSED(installed);
}
