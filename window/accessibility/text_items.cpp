// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility/text_items.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>

namespace {

using Finder = QTextBoundaryFinder;

std::optional<Finder::BoundaryType> finderType(QAccessible::TextBoundaryType boundary) {
    switch (boundary) {
    case QAccessible::CharBoundary:
        return Finder::Grapheme;
    case QAccessible::WordBoundary:
        return Finder::Word;
    case QAccessible::SentenceBoundary:
        return Finder::Sentence;
    default:
        return std::nullopt;
    }
}

// Where an item starts or ends. Qt's finder also stops where no word starts or ends (between two
// signs, say); those places are passed over, and the items are the words and what lies between
// them.
bool atItemEdge(const Finder& finder) {
    return finder.boundaryReasons() & (Finder::StartOfItem | Finder::EndOfItem);
}

// Back from where the finder stands, that place included, to where an item starts or ends. Each
// step lands before the last; one that lands at the start (0) ends there, and one from the start
// lands before it (-1).
qsizetype backToEdge(Finder& finder) {
    do {
        if (atItemEdge(finder))
            break;
    } while (finder.toPreviousBoundary() > 0);
    return finder.position();
}

// As Qt cuts it: a start of -1 takes nothing from before the text.
TextItem cut(const QString& text, qsizetype start, qsizetype end) {
    return {text.mid(start, end - start), static_cast<int>(start), static_cast<int>(end)};
}

qsizetype resolved(const QString& text, int offset) { return offset == -1 ? text.size() : offset; }

// A line ends after its line feed, or at the end of the text. `which` is -1 for the line before
// the one at `offset`, 0 for that one, 1 for the one after it.
TextItem line(const QString& text, qsizetype offset, int which) {
    const qsizetype length = text.size();
    if (which == 1) {
        offset = text.indexOf(QChar::LineFeed, std::min(offset, length - 1));
        if (offset < 0)
            return {};
        ++offset;
    } else if (which == -1) {
        offset = text.lastIndexOf(QChar::LineFeed, std::max<qsizetype>(offset - 1, 0));
        if (offset < 0)
            return {};
    }
    const qsizetype start = offset > 0 ? text.lastIndexOf(QChar::LineFeed, offset - 1) + 1 : 0;
    qsizetype end = text.indexOf(QChar::LineFeed, std::min(offset, length - 1)) + 1;
    if (end <= 0 || end > length)
        end = length;
    return cut(text, start, end);
}

} // namespace

TextItem itemBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    const qsizetype at = resolved(text, offset);
    if (text.isEmpty() || at <= 0 || at > text.size())
        return {};
    if (boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary)
        return line(text, at, -1);
    const auto type = finderType(boundary);
    if (!type)
        return {};
    Finder finder(*type, text);
    finder.setPosition(at);
    const qsizetype end = backToEdge(finder);
    while (finder.toPreviousBoundary() > 0)
        if (atItemEdge(finder))
            break;
    return cut(text, finder.position(), end);
}

TextItem itemAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    const qsizetype length = text.size();
    const qsizetype at = resolved(text, offset);
    if (text.isEmpty() || at < 0 || at > length)
        return {};
    if (boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary)
        return line(text, at, 0);
    if (boundary == QAccessible::NoBoundary)
        return cut(text, 0, length);
    const auto type = finderType(boundary);
    if (!type || (at == length && boundary == QAccessible::CharBoundary))
        return {};
    Finder finder(*type, text);
    finder.setPosition(at);
    // Stepped back from the start, where no item starts or ends: the item starts there.
    const qsizetype start = std::max<qsizetype>(backToEdge(finder), 0);
    if (start == length)
        return {};
    // Forward each step, and the end of the text is the last one.
    finder.setPosition(start);
    while (finder.toNextBoundary() < length)
        if (atItemEdge(finder))
            break;
    return cut(text, start, finder.position());
}

TextItem itemAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    const qsizetype length = text.size();
    const qsizetype at = resolved(text, offset);
    if (text.isEmpty() || at < 0 || at >= length)
        return {};
    if (boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary)
        return line(text, at, 1);
    const auto type = finderType(boundary);
    if (!type)
        return {};
    Finder finder(*type, text);
    finder.setPosition(at);
    // Forward to the next place where an item starts or ends, or to the end (or past it: -1).
    const auto nextEdge = [&] {
        for (;;) {
            const qsizetype next = finder.toNextBoundary();
            if (atItemEdge(finder) || next < 0 || next >= length)
                return finder.position();
        }
    };
    const qsizetype start = nextEdge();
    const qsizetype end = nextEdge();
    if (start == -1 || end == -1 || start == end)
        return {};
    return cut(text, start, end);
}
