#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/TextLineLayout.h"

#include <functional>
#include <optional>

namespace geometry {

// One glyph placed along the path.
struct PlacedGlyph
{
    const platform::LineGlyph &glyph;
    // The glyph's origin on the path, and the path's direction there.
    QPointF origin;
    qreal angle;
    // From the glyph's own coordinates to the path's: turned by the angle,
    // then moved to the origin.
    platform::AffineTransform transform;
    // The glyph's rectangle in the line: its distance along the path, its
    // width and the line height.
    QRectF layoutRect;
};

// Lays text out in one line as long as a path and walks its glyphs along
// the path. Glyphs without width are passed over; the walk ends at the first
// glyph whose centre lies within half its width of the path's end.
class GlyphWalk
{
public:
    // Nothing for a path of fewer than two elements or an empty text.
    static std::optional<GlyphWalk> make(const platform::BezierPath &path, const platform::AttributedString &text);
    // The same for a line already laid out at the path's length less the
    // margins; nothing for a path of fewer than two elements.
    static std::optional<GlyphWalk> make(const platform::BezierPath &path, platform::TextLineLayout line);

    const platform::TextLineLayout &layout() const { return mLayout; }
    // The end of the characters on the laid-out line.
    qint64 processedCharCount() const { return mLayout.characterRange().end(); }

    // Calls `visit` for each placed glyph in order; it answers how many of
    // the glyphs after this one to pass over.
    void walk(const std::function<int(const PlacedGlyph &)> &visit) const;

private:
    GlyphWalk(const platform::BezierPath &path, platform::TextLineLayout line);

    const platform::BezierPath &mPath;
    platform::TextLineLayout mLayout;
};

} // namespace geometry
