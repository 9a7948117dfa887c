/*
 * Finds each glyph's place by cutting the path at the glyph's centre and taking the direction
 * there. Both make functions turn away unusable paths, so the constructor checks nothing. The walk
 * holds a reference to the caller's path, which must outlive it.
 */
#include "GlyphWalk.h"

#include "shared/geometry/BezierPathLength.h"
#include "shared/geometry/BezierPathText.h"
#include "shared/geometry/GeometryFunctions.h"

using platform::AffineTransform;
using platform::BezierPath;

namespace geometry {

std::optional<GlyphWalk> GlyphWalk::make(const BezierPath &path, const platform::AttributedString &text)
{
    if (path.elementCount() < 2 || text.isEmpty())
        return std::nullopt;
    // The line is shorter than the path by a margin at both ends; walk() adds the leading one back
    // to every x.
    return GlyphWalk(path, platform::TextLineLayout(text, length(path) - 2.0 * kLineFragmentPadding));
}

std::optional<GlyphWalk> GlyphWalk::make(const BezierPath &path, platform::TextLineLayout line)
{
    if (path.elementCount() < 2)
        return std::nullopt;
    return GlyphWalk(path, std::move(line));
}

GlyphWalk::GlyphWalk(const BezierPath &path, platform::TextLineLayout line)
    : mPath(path), mLayout(std::move(line))
{
}

void GlyphWalk::walk(const std::function<int(const PlacedGlyph &)> &visit) const
{
    const std::vector<platform::LineGlyph> &glyphs = mLayout.glyphs();
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const platform::LineGlyph &glyph = glyphs[i];
        const qreal x = kLineFragmentPadding + glyph.x;
        const qreal width = glyph.advance;
        if (!(width > 0.0))
            continue;
        // With x 10 and width 8 the rest starts at distance 14 and must be at least 4 long, or the
        // second half of the glyph would run off the path.
        const BezierPath rest = bezierPathByTrimmingFromLength(mPath, x + width / 2.0);
        if (length(rest) < width / 2.0)
            return;
        const qreal angle = slopeStartingPath(rest);
        // Steps back half a width along the straight tangent, so the glyph's middle, not its
        // origin, touches a curved path.
        const QPointF origin = EndPoint(firstPoint(rest), angle, -width / 2.0);
        AffineTransform transform = AffineTransform::rotation(angle);
        transform.appendTransform(AffineTransform::translation(origin.x(), origin.y()));
        const PlacedGlyph placed { glyph, origin, angle, transform, QRectF(x, 0.0, width, mLayout.lineHeight()) };
        // An answer of 2 passes over the next two glyphs; a negative one counts as 0, so the walk
        // cannot go backwards.
        i += std::max(visit(placed), 0);
    }
}

} // namespace geometry
