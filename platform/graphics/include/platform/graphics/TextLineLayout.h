#pragma once

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/BezierPath.h"

#include <QRawFont>

class QTextLayout;
class QTextLine;

#include <optional>
#include <vector>

namespace platform {

// One glyph of a laid-out line.
struct LineGlyph
{
    // The characters the glyph shows: a character with its combining marks,
    // a surrogate pair, all the characters of a ligature.
    TextRange characters;
    quint32 glyph = 0;
    // The glyph's origin on the baseline, measured from the line's start.
    qreal x = 0.0;
    qreal advance = 0.0;
    // The font the glyph was laid out in, after font substitution: another
    // font than the text's own when that one lacks the character.
    QRawFont font;
};

// The first line of styled text, laid out as it wraps at a width, glyph by
// glyph in the order of the characters, in user-space units (a 12-point
// font is 12 units high, as in TextLayout). A line separator or "\n" ends
// the line. With a width, the paragraph style of the first character aligns
// the line in it (left, right, centred, justified; natural is left).
class TextLineLayout
{
public:
    // Wraps at word boundaries (or anywhere, for a word longer than the
    // line) at `width`; without a width the whole first line is laid out.
    TextLineLayout(const AttributedString &text, std::optional<qreal> width);

    // Every line of the text as it wraps at `width`, in order: the same
    // lines as laying out the first line of the text, then of the rest
    // after it, and so on, without laying the rest out again each time.
    // Character ranges count from the start of the text; each line's glyph
    // positions from its own start. The glyphs of lines laid out before are
    // kept and taken again: text is laid out again at every drawing, and a
    // keystroke changes one line of it.
    static std::vector<TextLineLayout> lines(const AttributedString &text, qreal width);

    // The font of the text's first character, as the line uses it.
    const QRawFont &baseFont() const { return mBaseFont; }
    // The base font's line height: ascent, descent and leading.
    qreal lineHeight() const;
    // The characters on the line, a trailing blank or separator included
    // (which have no glyph).
    TextRange characterRange() const { return mCharacters; }
    const std::vector<LineGlyph> &glyphs() const { return mGlyphs; }

    // The glyph's outline in its font, y growing upwards, its origin on the
    // baseline at (0, 0); empty for a glyph without one (a blank). Outlines
    // are kept once made: text is laid out again at every drawing.
    static BezierPath outline(const LineGlyph &glyph);

private:
    TextLineLayout() = default;
    void takeGlyphs(QTextLayout &layout, const QTextLine &line);

    QRawFont mBaseFont;
    TextRange mCharacters;
    std::vector<LineGlyph> mGlyphs;
};

} // namespace platform
