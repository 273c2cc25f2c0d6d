// SPDX-License-Identifier: GPL-3.0-or-later
#include "errors/quoted_text.h"

#include <QChar>
#include <QStringList>

namespace {

constexpr char16_t kEllipsis = 0x2026;
constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;

bool invisible(char32_t code) {
    switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Surrogate:
        return true;
    default:
        return false;
    }
}

// Escapes as C writes them, since no font can be relied on for the Unicode control pictures.
// The backslash escapes itself, so that a text that holds "\n" reads apart from a line break.
QString standIn(char32_t code) {
    switch (code) {
    case U'\t':
        return QStringLiteral("\\t");
    case U'\n':
        return QStringLiteral("\\n");
    case U'\r':
        return QStringLiteral("\\r");
    case U'\\':
        return QStringLiteral("\\\\");
    default:
        break;
    }
    const bool basic = code <= 0xffff;
    return (basic ? QStringLiteral("\\u") : QStringLiteral("\\U")) +
           QString::number(code, 16).toUpper().rightJustified(basic ? 4 : 8, QLatin1Char('0'));
}

bool escaped(char32_t code) { return code == U'\\' || invisible(code); }

// The text cut into what shows of each of its characters: one unit per code point, a surrogate
// pair kept whole.
QStringList unitsOf(QStringView text) {
    QStringList units;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text.at(i);
        if (character.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(character, text.at(i + 1));
            units << (escaped(code) ? standIn(code) : text.mid(i, 2).toString());
            ++i;
        } else {
            const char32_t code = character.unicode();
            units << (escaped(code) ? standIn(code) : QString(character));
        }
    }
    return units;
}

qsizetype lengthOf(const QStringList& units) {
    qsizetype length = 0;
    for (const QString& unit : units)
        length += unit.size();
    return length;
}

// Keeps whole units from both ends, `keep` characters in all at most, with "…" between them.
QStringList keepEnds(const QStringList& units, qsizetype keep) {
    if (lengthOf(units) <= keep)
        return units;
    const qsizetype headBudget = (keep - 1) / 2 + (keep - 1) % 2;
    const qsizetype tailBudget = (keep - 1) / 2;
    qsizetype head = 0;
    for (qsizetype used = 0; head < units.size() && used + units[head].size() <= headBudget; ++head)
        used += units[head].size();
    qsizetype tail = units.size();
    for (qsizetype used = 0; tail > head && used + units[tail - 1].size() <= tailBudget; --tail)
        used += units[tail - 1].size();
    QStringList kept = units.mid(0, head);
    kept << QString(QChar(kEllipsis));
    kept << units.mid(tail);
    return kept;
}

bool isBlank(const QString& unit) { return unit.size() == 1 && unit.at(0).isSpace(); }

// Shortens every run of units without a blank that is longer than kQuotedRun characters.
QStringList shortenRuns(const QStringList& units) {
    QStringList shown;
    QStringList run;
    const auto endRun = [&] {
        shown << (lengthOf(run) > kQuotedRun ? keepEnds(run, kQuotedRun - 3) : run);
        run.clear();
    };
    for (const QString& unit : units) {
        if (isBlank(unit)) {
            endRun();
            shown << unit;
        } else {
            run << unit;
        }
    }
    endRun();
    return shown;
}

} // namespace

QString quotedForMessage(QStringView text) {
    // Only the ends of a long text can show, and every character shows as one character or
    // more: its ends alone are made into units, however long it is.
    QStringList units;
    if (text.size() <= 2 * kQuotedLength) {
        units = unitsOf(text);
    } else {
        qsizetype headEnd = kQuotedLength;
        if (text.at(headEnd - 1).isHighSurrogate())
            ++headEnd;
        qsizetype tailStart = text.size() - kQuotedLength;
        if (text.at(tailStart).isLowSurrogate())
            --tailStart;
        units = unitsOf(text.first(headEnd)) + unitsOf(text.sliced(tailStart));
    }
    const QStringList shown = shortenRuns(keepEnds(units, kQuotedLength));
    return QChar(kFirstStrongIsolate) + shown.join(QString()) + QChar(kPopDirectionalIsolate);
}
