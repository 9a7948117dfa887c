/*
 * Holds the editing state of a text box, namely the string, the selected range, the marked range
 * and the glyph records, and computes how edits and caret moves change it. Positions are UTF-16
 * indices into the string, and a caret is a selection of length 0. Edits clamp the range they are
 * given, change the string, then rebuild the selection against the new size. Word and line moves
 * go through the searches at the end of the code, which return a position and change nothing.
 * Vertical moves and hit tests depend on the glyph records matching the current string.
 */
#include "shared/textediting/KLTextboxContent.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {
// Line breaks belong to both kinds of set, so a word move stops at a paragraph end as well as at a
// space.
bool isMember(QChar character, KLTextboxContent::CharacterSet set)
{
    const bool newline = character == QLatin1Char('\n') || character == QLatin1Char('\r')
        || character == QChar::LineSeparator || character == QChar::ParagraphSeparator;
    if (set == KLTextboxContent::CharacterSet::Newlines)
        return newline;
    return newline || character.isSpace();
}

// The boundary of composed characters next to the position.
qint64 graphemeBoundary(const QString &string, qint64 position, bool backward)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, string);
    finder.setPosition(int(position));
    const qsizetype next = backward ? finder.toPreviousBoundary() : finder.toNextBoundary();
    // The finder answers -1 when there is no further boundary; the matching end of the string
    // stands in for it.
    if (next < 0)
        return backward ? 0 : string.size();
    return next;
}
} // namespace

bool KLTextboxContent::setString(const QString &string)
{
    // An equal string leaves selection and marked text untouched; a different one puts the caret
    // at its end.
    if (string == mString)
        return false;
    mString = string;
    mSelectedRange = { mString.size(), 0 };
    unmarkText();
    return true;
}

qint64 KLTextboxContent::clamped(qint64 index) const
{
    // The size itself is allowed, because a caret may stand after the last character.
    return std::clamp<qint64>(index, 0, mString.size());
}

void KLTextboxContent::setSelectedRange(const KLTextRange &range)
{
    const qint64 start = clamped(range.location);
    // The end is clamped rather than the length, so in a string of 5 the range {3, 10} becomes {3,
    // 2}. A negative length counts as 0.
    mSelectedRange = { start, clamped(start + std::max<qint64>(range.length, 0)) - start };
}

QString KLTextboxContent::selectedText() const
{
    return mString.mid(mSelectedRange.location, mSelectedRange.length);
}

// --- Edits ---------------------------------------------------------------------------------------------

void KLTextboxContent::insertText(const QString &text, KLTextRange replacement, bool accepted)
{
    KLTextRange range = replacement;
    // With no explicit replacement, marked text is the target before the selection is. The range
    // has to be read before the mark is dropped below.
    if (range.location == KLTextRange::kNotFound)
        range = hasMarkedText() ? mMarkedRange : mSelectedRange;
    const qint64 start = clamped(range.location);
    const qint64 end = clamped(start + range.length);
    // When not accepted, the string stays as it is but caret and mark are still updated. The caret
    // is therefore clamped: 4 + 3 in a string of 5 gives 5.
    if (accepted)
        mString.replace(start, end - start, text);
    mSelectedRange = { clamped(start + text.size()), 0 };
    unmarkText();
}

void KLTextboxContent::setMarkedText(const QString &text, KLTextRange selection, KLTextRange replacement)
{
    KLTextRange range = replacement;
    if (range.location == KLTextRange::kNotFound)
        range = hasMarkedText() ? mMarkedRange : mSelectedRange;
    const qint64 start = clamped(range.location);
    const qint64 end = clamped(start + range.length);
    mString.replace(start, end - start, text);
    if (text.isEmpty())
        unmarkText();
    else
        mMarkedRange = { start, text.size() };
    // The selection counts from the start of the new marked text: {1, 0} for text placed at 4 puts
    // the caret at 5. This must follow the replacement, since clamping uses the new size.
    setSelectedRange({ start + selection.location, selection.length });
}

void KLTextboxContent::deleteCharactersInRange(KLTextRange range)
{
    const qint64 start = clamped(range.location);
    const qint64 end = clamped(start + range.length);
    if (hasMarkedText()) {
        // What is left of the marked text before and after the deleted
        // characters stays marked, closed up.
        const qint64 markedStart = mMarkedRange.location;
        const qint64 markedEnd = mMarkedRange.end();
        const qint64 before = std::max<qint64>(std::min(markedEnd, start) - markedStart, 0);
        const qint64 after = std::max<qint64>(markedEnd - std::max(markedStart, end), 0);
        // A mark starting inside the deleted part moves to the deletion's start. Marked 5 to 8
        // with 3 to 6 deleted leaves 0 before and 2 after, giving {3, 2}.
        const qint64 newStart = markedStart <= start ? markedStart
            : markedStart >= end                     ? markedStart - (end - start)
                                                     : start;
        mMarkedRange = { newStart, before + after };
        if (mMarkedRange.length == 0)
            unmarkText();
    }
    mString.remove(start, end - start);
    mSelectedRange = { start, 0 };
}

std::optional<KLTextRange> KLTextboxContent::rangeToDeleteBackward() const
{
    if (mSelectedRange.length > 0)
        return mSelectedRange;
    const qint64 caret = mSelectedRange.location;
    if (caret <= 0)
        return std::nullopt;
    // Goes back a whole composed character, so a surrogate pair or a letter with combining accents
    // is removed as one.
    const qint64 from = graphemeBoundary(mString, caret, true);
    return KLTextRange { from, caret - from };
}

std::optional<KLTextRange> KLTextboxContent::rangeToDeleteForward() const
{
    if (mSelectedRange.length > 0)
        return mSelectedRange;
    const qint64 caret = mSelectedRange.location;
    if (caret >= mString.size())
        return std::nullopt;
    return KLTextRange { caret, graphemeBoundary(mString, caret, false) - caret };
}

// The removed text is not returned; a caller that wants it must read selectedText() first.
void KLTextboxContent::cutSelection()
{
    const qint64 start = mSelectedRange.location;
    mString.remove(start, mSelectedRange.length);
    mSelectedRange = { clamped(start), 0 };
    unmarkText();
}

// --- Caret moves ---------------------------------------------------------------------------------------

void KLTextboxContent::moveLeft()
{
    // A selection collapses to one composed character before its start; at 0 only the length is
    // dropped.
    const qint64 start = mSelectedRange.location;
    mSelectedRange = { start > 0 ? graphemeBoundary(mString, start, true) : start, 0 };
}

void KLTextboxContent::moveRight()
{
    const qint64 start = mSelectedRange.location;
    mSelectedRange = { start < mString.size() ? graphemeBoundary(mString, start, false) : start, 0 };
}

void KLTextboxContent::moveUp()
{
    unmarkText();
    if (mSelectedRange.location > 0)
        mSelectedRange = { upPositionFrom(mSelectedRange.location), 0 };
}

void KLTextboxContent::moveDown()
{
    unmarkText();
    if (mSelectedRange.location < mString.size())
        mSelectedRange = { downPositionFrom(mSelectedRange.location), 0 };
}

bool KLTextboxContent::wordMovesAllowed() const
{
    return !hasMarkedText() && mSelectedRange.location != KLTextRange::kNotFound;
}

void KLTextboxContent::moveLeftToHit(CharacterSet set)
{
    if (!wordMovesAllowed())
        return;
    const qint64 hit = indexHitFrom(mSelectedRange.location, set, true);
    // The search answers the place after the separator, and one less puts the caret in front of
    // it. In "ab cd" from 5 the hit is 3 and the caret lands on 2.
    mSelectedRange = { hit > 0 ? hit - 1 : 0, 0 };
}

void KLTextboxContent::moveRightToHit(CharacterSet set)
{
    if (wordMovesAllowed())
        mSelectedRange = { indexHitFrom(mSelectedRange.end(), set, false), 0 };
}

void KLTextboxContent::moveLeftAndModifySelection()
{
    if (mSelectedRange.location > 0)
        mSelectedRange = { mSelectedRange.location - 1, mSelectedRange.length + 1 };
}

void KLTextboxContent::moveRightAndModifySelection()
{
    if (mSelectedRange.end() < mString.size())
        ++mSelectedRange.length;
}

void KLTextboxContent::moveUpAndModifySelection()
{
    unmarkText();
    if (mSelectedRange.location <= 0)
        return;
    const qint64 end = mSelectedRange.end();
    const qint64 start = std::min(upPositionFrom(mSelectedRange.location), end);
    mSelectedRange = { start, end - start };
}

void KLTextboxContent::moveDownAndModifySelection()
{
    unmarkText();
    if (mSelectedRange.end() >= mString.size())
        return;
    const qint64 end = std::max(downPositionFrom(mSelectedRange.end()), mSelectedRange.location);
    mSelectedRange.length = end - mSelectedRange.location;
}

void KLTextboxContent::selectLeftToHit(CharacterSet set)
{
    if (!wordMovesAllowed())
        return;
    const qint64 end = mSelectedRange.end();
    const qint64 start = mSelectedRange.location;
    qint64 hit = indexHitFrom(start, set, true);
    // Directly after a separator the search returns the start itself; stepping over the separator
    // lets repeated calls keep growing the selection.
    if (hit == start && start > 0)
        --hit;
    mSelectedRange = { hit, end - hit };
}

void KLTextboxContent::selectRightToHit(CharacterSet set)
{
    if (wordMovesAllowed())
        mSelectedRange.length = indexHitFrom(mSelectedRange.end(), set, false) - mSelectedRange.location;
}

void KLTextboxContent::selectAround(CharacterSet set)
{
    if (!wordMovesAllowed())
        return;
    const qint64 caret = mSelectedRange.location;
    const qint64 start = indexHitFrom(caret, set, true);
    // Both searches start at the caret: in "ab cd ef" with the caret at 4 they give 3 and 5,
    // selecting "cd".
    mSelectedRange = { start, indexHitFrom(caret, set, false) - start };
}

void KLTextboxContent::extendSelectionTo(qint64 index)
{
    const qint64 at = clamped(index);
    const qint64 start = mSelectedRange.location;
    // Beyond the start the end moves, otherwise the start moves and the end stays. From {4, 3},
    // index 5 gives {4, 1} and index 2 gives {2, 5}.
    if (at > start)
        mSelectedRange.length = at - start;
    else
        mSelectedRange = { at, mSelectedRange.length + start - at };
}

// --- Arithmetic ----------------------------------------------------------------------------------------

qint64 KLTextboxContent::indexHitFrom(qint64 position, CharacterSet set, bool backward) const
{
    const qint64 length = mString.size();
    if (backward) {
        // Index 0 is not tested, as the answer without a hit is 0.
        for (qint64 at = std::min(position, length) - 1; at >= 1; --at)
            if (isMember(mString.at(at), set))
                return at + 1;
        return 0;
    }
    // Starts one past the position, so a caret standing in front of a separator moves on to the
    // next one.
    for (qint64 at = std::max<qint64>(position + 1, 0); at < length; ++at)
        if (isMember(mString.at(at), set))
            return at;
    return length;
}

int KLTextboxContent::recordIndexOf(qint64 charIndex) const
{
    for (int index = 0; index < mGlyphDetails.size(); ++index)
        if (qint64(mGlyphDetails.at(index).charIndex()) == charIndex)
            return index;
    return -1;
}

// Takes the first record on a later line, not the same column. With characters 0 to 2 on one line
// and 3 to 5 on the next, 1 goes to 3, and 4, having no line below, goes to the last record, 5. A
// position without a record stays put.
qint64 KLTextboxContent::downPositionFrom(qint64 position) const
{
    const int from = recordIndexOf(position);
    if (from < 0)
        return position;
    const KLGlyphInfo &here = mGlyphDetails.at(from);
    for (int index = from + 1; index < mGlyphDetails.size(); ++index) {
        const KLGlyphInfo &record = mGlyphDetails.at(index);
        if (record.lineNumber() > here.lineNumber() && qint64(record.charIndex()) > position)
            return clamped(qint64(record.charIndex()));
    }
    return clamped(qint64(mGlyphDetails.last().charIndex()));
}

// Searches backwards, so it lands on the nearest record of an earlier line, usually that line's
// last: with the same two lines, 4 goes to 2. Without an earlier line the first record is taken.
qint64 KLTextboxContent::upPositionFrom(qint64 position) const
{
    const int from = recordIndexOf(position);
    if (from < 0)
        return position;
    const KLGlyphInfo &here = mGlyphDetails.at(from);
    int found = 0;
    for (int index = from - 1; index >= 0; --index) {
        const KLGlyphInfo &record = mGlyphDetails.at(index);
        if (record.lineNumber() < here.lineNumber() && qint64(record.charIndex()) < position) {
            found = index;
            break;
        }
    }
    const qint64 result = qint64(mGlyphDetails.at(found).charIndex());
    // A record pointing past the end of the string yields 0.
    return result > mString.size() ? 0 : result;
}

std::optional<KLGlyphInfo> KLTextboxContent::glyphInfoForCharIndex(qint64 index) const
{
    if (mGlyphDetails.isEmpty())
        return std::nullopt;
    // Checked first so that the last record wins if several carry this index; the search below
    // returns the first match.
    if (qint64(mGlyphDetails.last().charIndex()) == index)
        return mGlyphDetails.last();
    const int at = recordIndexOf(index);
    return at < 0 ? std::nullopt : std::optional(mGlyphDetails.at(at));
}

std::optional<KLGlyphInfo> KLTextboxContent::glyphInfoForPoint(const QPointF &point) const
{
    std::optional<KLGlyphInfo> nearest;
    qreal best = 0.0;
    for (const KLGlyphInfo &record : mGlyphDetails) {
        const QPointF origin(record.glyphRect().x(), record.glyphRect().y());
        const qreal dx = origin.x() - point.x();
        const qreal dy = origin.y() - point.y();
        const qreal distance = dx * dx + dy * dy;
        // Squared distances to the rectangles' origins are enough for comparing. On a tie the
        // later record wins.
        if (!nearest || distance <= best) {
            nearest = record;
            best = distance;
        }
    }
    return nearest;
}

qint64 KLTextboxContent::characterIndexForPoint(const QPointF &point) const
{
    if (const std::optional<KLGlyphInfo> record = glyphInfoForPoint(point))
        return clamped(qint64(record->charIndex()));
    // An empty box has only the caret position 0.
    return std::max<qint64>(mString.size() - 1, 0);
}
