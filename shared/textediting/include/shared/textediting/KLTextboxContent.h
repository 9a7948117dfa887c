#pragma once

#include "shared/geometry/KLGlyphInfo.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <limits>
#include <optional>

// A run of characters of the box's string: a location and a length.
struct KLTextRange
{
    // The location of no range (marked text absent).
    static constexpr qint64 kNotFound = std::numeric_limits<qint64>::max();

    qint64 location = 0;
    qint64 length = 0;

    qint64 end() const { return location + length; }
    bool operator==(const KLTextRange &other) const = default;
};

// What the in-place text box edits: its string, the caret or selection, the
// marked text of an input method, and the caret arithmetic over the glyph
// records of the last layout (one per character, in order, ending with one
// for the position after the last character). Widget-free, so that every
// rule is tested on its own.
class KLTextboxContent
{
public:
    enum class CharacterSet { WhitespaceAndNewlines,
                              Newlines };

    QString string() const { return mString; }
    // The caret goes to the end and marked text is dropped; an equal string
    // changes nothing. Answers whether it changed.
    bool setString(const QString &string);
    KLTextRange selectedRange() const { return mSelectedRange; }
    void setSelectedRange(const KLTextRange &range);
    KLTextRange markedRange() const { return mMarkedRange; }
    bool hasMarkedText() const { return mMarkedRange.location != KLTextRange::kNotFound; }
    QString selectedText() const;
    QList<KLGlyphInfo> glyphDetails() const { return mGlyphDetails; }
    void setGlyphDetails(const QList<KLGlyphInfo> &details) { mGlyphDetails = details; }

    // --- Edits ------------------------------------------------------------------------------------
    // Replaces the range given (a location of kNotFound: the marked text,
    // else the selection) when `accepted`; the caret moves past the text
    // offered either way. Drops marked text.
    void insertText(const QString &text, KLTextRange replacement, bool accepted);
    // Marked text from an input method over the range (as insertText), with
    // the selection inside it.
    void setMarkedText(const QString &text, KLTextRange selection, KLTextRange replacement);
    void unmarkText() { mMarkedRange = { KLTextRange::kNotFound, 0 }; }
    // Deletes the characters; the caret goes to the start; the marked range
    // follows.
    void deleteCharactersInRange(KLTextRange range);
    // What deleteBackward and deleteForward take: the selection, or the
    // composed character before or after the caret; none at the ends.
    std::optional<KLTextRange> rangeToDeleteBackward() const;
    std::optional<KLTextRange> rangeToDeleteForward() const;
    // The selection replaced by nothing, the caret at its start.
    void cutSelection();

    // --- Caret moves ------------------------------------------------------------------------------
    void moveLeft();
    void moveRight();
    void moveUp();
    void moveDown();
    void moveLeftToHit(CharacterSet set);
    void moveRightToHit(CharacterSet set);
    void moveLeftAndModifySelection();
    void moveRightAndModifySelection();
    void moveUpAndModifySelection();
    void moveDownAndModifySelection();
    void selectLeftToHit(CharacterSet set);
    void selectRightToHit(CharacterSet set);
    void selectAll() { mSelectedRange = { 0, mString.size() }; }
    // The word (whitespace and newlines) or line (newlines) around the caret.
    void selectAround(CharacterSet set);
    // Extends the selection to the index, as a Shift-click does.
    void extendSelectionTo(qint64 index);

    // --- Arithmetic -------------------------------------------------------------------------------
    qint64 indexHitFrom(qint64 position, CharacterSet set, bool backward) const;
    qint64 upPositionFrom(qint64 position) const;
    qint64 downPositionFrom(qint64 position) const;
    // The record of the caret position: the last record when it is that
    // position, else the first with the index.
    std::optional<KLGlyphInfo> glyphInfoForCharIndex(qint64 index) const;
    // The record whose rectangle's origin is nearest to the point (the later
    // on a tie); none without records.
    std::optional<KLGlyphInfo> glyphInfoForPoint(const QPointF &point) const;
    // The caret index nearest to a point: 0 without records.
    qint64 characterIndexForPoint(const QPointF &point) const;

private:
    bool wordMovesAllowed() const;
    qint64 clamped(qint64 index) const;
    int recordIndexOf(qint64 charIndex) const;

    QString mString;
    KLTextRange mSelectedRange;
    KLTextRange mMarkedRange { KLTextRange::kNotFound, 0 };
    QList<KLGlyphInfo> mGlyphDetails;
};
