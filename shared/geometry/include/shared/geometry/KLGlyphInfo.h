#pragma once

#include <QRectF>
#include <QtGlobal>

// The record of one laid-out glyph: the index of its character in the
// string, its glyph identifier, its rectangle, its angle (radians) and its
// line number. Every field is a plain store.
class KLGlyphInfo
{
public:
    // A record with every field zero.
    static KLGlyphInfo glyphInfo() { return {}; }
    // A copy of the record; a record with every field zero for none.
    static KLGlyphInfo glyphInfoFromGlyphInfo(const KLGlyphInfo *info) { return info ? *info : KLGlyphInfo(); }

    quint64 charIndex() const { return mCharIndex; }
    void setCharIndex(quint64 index) { mCharIndex = index; }
    quint32 glyph() const { return mGlyph; }
    void setGlyph(quint32 glyph) { mGlyph = glyph; }
    QRectF glyphRect() const { return mGlyphRect; }
    void setGlyphRect(const QRectF &rect) { mGlyphRect = rect; }
    double angle() const { return mAngle; }
    void setAngle(double angle) { mAngle = angle; }
    quint64 lineNumber() const { return mLineNumber; }
    void setLineNumber(quint64 line) { mLineNumber = line; }

    bool operator==(const KLGlyphInfo &other) const = default;

private:
    quint64 mCharIndex = 0;
    quint32 mGlyph = 0;
    QRectF mGlyphRect;
    double mAngle = 0.0;
    quint64 mLineNumber = 0;
};
