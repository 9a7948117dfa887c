#include "platform/foundation/MediumDateFormat.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// One piece of a date format: a field ("dddd", "MMMM", "yyyy") or literal
// text (quoted text keeps its quotes).
struct FormatPiece
{
    QString text;
    bool isField = false;
    bool isQuoted = false;

    bool isWeekday() const { return isField && text.front() == u'd' && text.size() >= 3; }
    bool isFullMonthName() const { return isField && text == QLatin1String("MMMM"); }
    // Blanks and punctuation that only set fields apart ("," ". " "/"), not
    // words such as "de" or the day's sign in "d日".
    bool isSeparator() const
    {
        if (isField || isQuoted)
            return false;
        for (const QChar c : text) {
            if (!c.isSpace() && !c.isPunct())
                return false;
        }
        return true;
    }
};

bool isFieldLetter(QChar c)
{
    return c == u'd' || c == u'M' || c == u'y';
}

// The end of the quoted text that starts at `start`; two quotes inside it are
// one quote character.
qsizetype quotedEnd(const QString &format, qsizetype start)
{
    qsizetype i = start + 1;
    while (i < format.size()) {
        if (format.at(i) == u'\'') {
            if (i + 1 < format.size() && format.at(i + 1) == u'\'') {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return format.size();
}

std::vector<FormatPiece> piecesOf(const QString &format)
{
    std::vector<FormatPiece> pieces;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        qsizetype end = i + 1;
        if (c == u'\'') {
            end = quotedEnd(format, i);
            pieces.push_back({ format.mid(i, end - i), false, true });
        } else if (isFieldLetter(c)) {
            while (end < format.size() && format.at(end) == c)
                ++end;
            pieces.push_back({ format.mid(i, end - i), true, false });
        } else {
            pieces.push_back({ QString(c), false, false });
        }
        i = end;
    }
    return pieces;
}

bool hasFieldAfter(const std::vector<FormatPiece> &pieces, size_t index)
{
    for (size_t i = index + 1; i < pieces.size(); ++i) {
        if (pieces[i].isField)
            return true;
    }
    return false;
}

// Removes the weekday at `index` and the separators between it and the next
// field, or, when it is the last field, between the previous field and it.
void removeWeekday(std::vector<FormatPiece> &pieces, size_t index)
{
    size_t first = index;
    size_t last = index + 1;
    if (hasFieldAfter(pieces, index)) {
        while (last < pieces.size() && pieces[last].isSeparator())
            ++last;
    } else {
        while (first > 0 && pieces[first - 1].isSeparator())
            --first;
    }
    pieces.erase(pieces.begin() + qsizetype(first), pieces.begin() + qsizetype(last));
}

} // namespace

QString mediumDateFormat(const QLocale &locale)
{
    std::vector<FormatPiece> pieces = piecesOf(locale.dateFormat(QLocale::LongFormat));
    const auto isWeekday = [](const FormatPiece &piece) { return piece.isWeekday(); };
    for (auto weekday = std::find_if(pieces.begin(), pieces.end(), isWeekday); weekday != pieces.end();
         weekday = std::find_if(pieces.begin(), pieces.end(), isWeekday))
        removeWeekday(pieces, size_t(weekday - pieces.begin()));
    QString format;
    for (const FormatPiece &piece : pieces)
        format += piece.isFullMonthName() ? QStringLiteral("MMM") : piece.text;
    return format.trimmed();
}

} // namespace platform
