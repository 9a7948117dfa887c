/*
 * Lays text along a path and returns it as an outline, as records of the placed glyphs, or as
 * drawing in the current context. GlyphWalk decides where glyphs go and calls back for each placed
 * one, and the callbacks append transformed outlines and records to an OutlineWalk. Glyphs in a
 * font other than the line's base font can be drawn as characters instead, leaving only moves in
 * the outline to mark their extent. The drawing functions at the end build on the outline
 * functions and add colour, shadow and stroke from the text's attributes.
 */
#include "shared/geometry/BezierPathText.h"

#include "GlyphWalk.h"

#include "shared/geometry/BezierPathLength.h"
#include "shared/geometry/GeometryFunctions.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextLayout.h"

#include <algorithm>
#include <cmath>

using platform::AffineTransform;
using platform::AttributedString;
using platform::BezierPath;
using platform::GraphicsContext;
using platform::LineGlyph;
using platform::TextAttributes;
using platform::TextRange;

namespace geometry {

namespace {

// The glyph's outline with its origin at (0, yOffset), after a move there.
BezierPath glyphOutline(const LineGlyph &glyph, qreal yOffset)
{
    BezierPath outline;
    // The move gives even a glyph with a blank shape, such as a space, an element at its origin.
    outline.moveTo({ 0.0, yOffset });
    BezierPath shape = platform::TextLineLayout::outline(glyph);
    shape.transformUsingAffineTransform(AffineTransform::translation(0.0, yOffset));
    outline.appendPath(shape);
    return outline;
}

// The part is taken by value, so transforming it leaves the caller's path as it was.
void appendTransformed(BezierPath &path, BezierPath part, const AffineTransform &transform)
{
    part.transformUsingAffineTransform(transform);
    path.appendPath(part);
}

// The rectangle keeps the unrotated size at the placed origin, and the rotation is stored
// separately as the angle.
KLGlyphInfo record(const PlacedGlyph &placed, const QSizeF &size)
{
    KLGlyphInfo info;
    info.setGlyph(placed.glyph.glyph);
    info.setCharIndex(quint64(placed.glyph.characters.location));
    info.setGlyphRect(QRectF(placed.origin, size));
    info.setAngle(placed.angle);
    return info;
}

QVariantMap resultDictionary(const BezierPath &outline, qint64 processed, const QList<KLGlyphInfo> &details)
{
    return { { KLBezierPathWithTextKey, QVariant::fromValue(outline) }, { KLProcessedCharCountKey, processed }, { KLGlyphDetailsKey, QVariant::fromValue(details) } };
}

QString charactersOf(const AttributedString &text, const TextRange &range)
{
    return text.string().mid(range.location, range.length);
}

// Draws the characters at the origin of the current user space, upright in
// it, on its baseline, with their own font and colour.
void drawCharacters(GraphicsContext &context, const AttributedString &text, const TextRange &range)
{
    // The attributes of the first character are used for the whole range, so a range should not
    // span a change of font or colour.
    const TextAttributes attributes = text.attributesAt(range.location);
    context.drawText(charactersOf(text, range), QPointF(),
                     attributes.font.value_or(platform::TextLayout::defaultFont()),
                     attributes.foregroundColor.value_or(QColor(Qt::black)));
}

// The outline path and glyph records the levels build up.
struct OutlineWalk
{
    qreal yOffset;
    BezierPath outline;
    QList<KLGlyphInfo> details;
    // Until a first outline has been appended this is Qt's invalid size, with both sides at -1.
    QSizeF lastOutlineSize;

    OutlineWalk(const BezierPath &path, qreal y)
        : yOffset(y)
    {
        // The outline starts at the path's first point even if no glyph is placed.
        outline.moveTo(firstPoint(path));
    }

    // Appends the glyph's outline (none for glyph 0) and answers its size
    // before placing, or the last outline's size for a glyph without one.
    QSizeF appendOutline(const PlacedGlyph &placed)
    {
        if (placed.glyph.glyph != 0) {
            const BezierPath shape = glyphOutline(placed.glyph, yOffset);
            // Measured before the transform, so the size is that of the upright glyph and doesn't
            // grow with the slope of the path.
            lastOutlineSize = shape.bounds().size();
            appendTransformed(outline, shape, placed.transform);
        }
        return lastOutlineSize;
    }
};

// The record of a placed glyph, and records of glyph 0 for the further
// characters it shows.
void appendClusterRecords(QList<KLGlyphInfo> &details, const PlacedGlyph &placed, const QSizeF &size)
{
    const KLGlyphInfo info = record(placed, size);
    details.append(info);
    const platform::TextRange &characters = placed.glyph.characters;
    // A glyph showing characters 4 to 6 gets its own record at 4, then records of glyph 0 at 5 and
    // 6 with the same rectangle and angle. That way each character of the cluster can be looked up
    // by its index.
    for (qsizetype index = characters.location + 1; index < characters.end(); ++index) {
        KLGlyphInfo shared = info;
        shared.setGlyph(0);
        shared.setCharIndex(quint64(index));
        details.append(shared);
    }
}

// Splits the glyphs in two groups: those in the line's base font add their outlines, while
// substituted ones are drawn as characters, and only when autoDraw is set and a context exists.
// Records and placements are collected either way, so the result can be used without drawing.
std::optional<QVariantMap> autoText(
    const GlyphWalk &walk, const BezierPath &path, const AttributedString &text, qreal yOffset, bool autoDraw)
{
    GraphicsContext *context = autoDraw ? GraphicsContext::current() : nullptr;
    OutlineWalk outlines(path, yOffset);
    QRectF substitutedBounds;
    QList<platform::GlyphPlacement> placements;
    walk.walk([&](const PlacedGlyph &placed) {
        const QRectF &rect = placed.layoutRect;
        const bool substituted = placed.glyph.font != walk.layout().baseFont();
        // Placements cover base-font and substituted glyphs alike. The origin is shifted by
        // yOffset before the transform, so the offset runs across the path at the glyph's angle
        // rather than straight along the y axis.
        if (placed.glyph.glyph != 0)
            placements.append({ placed.glyph.font, placed.glyph.glyph, placed.transform.transformPoint({ 0.0, yOffset }),
                                placed.angle });
        if (placed.glyph.glyph == 0 || !substituted) {
            // Glyph 0 has no outline to measure, so its layout rectangle supplies the size here
            // instead of the last outline's.
            const QSizeF size = placed.glyph.glyph == 0 ? rect.size() : outlines.appendOutline(placed);
            BezierPath end;
            // A bare move to the far end of the layout rectangle records the glyph's advance,
            // which the outline alone may not reach.
            end.moveTo({ rect.width(), yOffset });
            appendTransformed(outlines.outline, end, placed.transform);
            appendClusterRecords(outlines.details, placed, size);
            return 0;
        }
        if (context) {
            // The offset is applied in the glyph's own space first and the placement after it,
            // matching how the outlines are positioned.
            AffineTransform drawing = AffineTransform::translation(0.0, yOffset);
            drawing.appendTransform(placed.transform);
            // Saving and restoring around each glyph keeps its transform from adding to the next
            // one's.
            context->saveGraphicsState();
            context->concat(drawing);
            drawCharacters(*context, text, placed.glyph.characters);
            context->restoreGraphicsState();
        }
        substitutedBounds
            = UnionOfTwoRects(substitutedBounds, placed.transform.mapRect(QRectF(QPointF(), rect.size())));
        // Two moves mark the start and end of the substituted glyph without adding anything to
        // fill or stroke.
        BezierPath placeholder;
        placeholder.moveTo({ 0.0, yOffset });
        placeholder.moveTo({ rect.width(), yOffset });
        appendTransformed(outlines.outline, placeholder, placed.transform);
        appendClusterRecords(outlines.details, placed, rect.size());
        return 0;
    });

    // Characters after the last placed glyph repeat its record.
    const qint64 processed = walk.processedCharCount();
    if (!outlines.details.isEmpty()) {
        // A copy is taken because appending to the list may reallocate it. If the last record is
        // for character 7 and 10 characters were processed, the loop adds records for 8 and 9.
        const KLGlyphInfo last = outlines.details.last();
        for (qint64 index = qint64(last.charIndex()) + 1; index <= processed - 1; ++index) {
            KLGlyphInfo filler = KLGlyphInfo::glyphInfoFromGlyphInfo(&last);
            filler.setCharIndex(quint64(index));
            outlines.details.append(filler);
        }
    }
    QVariantMap result = resultDictionary(outlines.outline, processed, outlines.details);
    result.insert(KLSubstitutedTextBoundsKey, substitutedBounds);
    result.insert(KLGlyphPlacementsKey, QVariant::fromValue(placements));
    return result;
}

} // namespace

std::optional<BezierPath> bezierPathWithTextOnPath(const BezierPath &path, const AttributedString &text, qreal yOffset)
{
    const std::optional<QVariantMap> result = bezierText(path, text, yOffset);
    if (!result)
        return std::nullopt;
    return result->value(KLBezierPathWithTextKey).value<BezierPath>();
}

// Every placed glyph gets one record, with no extra records for the further characters of a
// cluster, in contrast to bezierAutoText.
std::optional<QVariantMap> bezierText(const BezierPath &path, const AttributedString &text, qreal yOffset)
{
    const std::optional<GlyphWalk> walk = GlyphWalk::make(path, text);
    if (!walk)
        return std::nullopt;
    OutlineWalk outlines(path, yOffset);
    walk->walk([&](const PlacedGlyph &placed) {
        // The outline is appended while the arguments are evaluated, so the record receives the
        // size measured for this same glyph.
        outlines.details.append(record(placed, outlines.appendOutline(placed)));
        return 0;
    });
    return resultDictionary(outlines.outline, walk->processedCharCount(), outlines.details);
}

std::optional<QVariantMap> bezierAutoText(
    const BezierPath &path, const AttributedString &text, qreal yOffset, bool autoDraw)
{
    std::optional<GlyphWalk> walk = GlyphWalk::make(path, text);
    if (!walk)
        return std::nullopt;
    return autoText(*walk, path, text, yOffset, autoDraw);
}

// The glyphs and their character ranges come from the line, but the characters and attributes
// drawn are read from the text, so the line's ranges must be valid positions in that text.
std::optional<QVariantMap> bezierAutoText(const BezierPath &path, const AttributedString &text,
                                          const platform::TextLineLayout &line, qreal yOffset, bool autoDraw)
{
    if (line.characterRange().length == 0)
        return std::nullopt;
    std::optional<GlyphWalk> walk = GlyphWalk::make(path, line);
    if (!walk)
        return std::nullopt;
    return autoText(*walk, path, text, yOffset, autoDraw);
}

std::optional<QVariantMap> bezierText(const BezierPath &path, const AttributedString &text, qreal yOffset,
                                      const std::optional<QList<TextRange>> &replacements)
{
    const std::optional<GlyphWalk> walk = GlyphWalk::make(path, text);
    if (!walk)
        return std::nullopt;
    // An absent list means the ranges are searched for in the text, while an empty list given by
    // the caller turns replacement off.
    const QList<TextRange> ranges
        = replacements ? *replacements : findAutoTextReplacementsInString(text).value_or(QList<TextRange>());
    const TextAttributes base = text.attributesAt(0);
    OutlineWalk outlines(path, yOffset);
    walk->walk([&](const PlacedGlyph &placed) {
        const qsizetype c = placed.glyph.characters.location;
        // Ranges are half open: one with location 4 and length 2 covers characters 4 and 5. If
        // ranges overlap, the first in the list wins.
        const auto range = std::find_if(
            ranges.begin(), ranges.end(), [c](const TextRange &r) { return r.location <= c && c < r.end(); });
        if (range == ranges.end()) {
            outlines.details.append(record(placed, outlines.appendOutline(placed)));
            return 0;
        }
        // Characters further inside a range were already drawn with its first one, so they get a
        // record but no outline. They borrow the size of the last outline.
        if (range->location != c) {
            outlines.details.append(record(placed, outlines.lastOutlineSize));
            return 0;
        }
        // Only the font at the start of the text and the colour at this character are passed on,
        // so other attributes, such as a shadow or stroke, don't reach the replacement.
        TextAttributes attributes;
        attributes.font = base.font;
        attributes.foregroundColor = text.attributesAt(c).foregroundColor;
        QRectF drawn;
        // This draws into the current context right away, so calling the function has a visible
        // effect besides its result. Without a context the replacement is still measured.
        const int glyphs = drawText(AttributedString(charactersOf(text, *range), attributes),
                                    placed.origin + QPointF(0.0, yOffset), placed.angle, &drawn);
        const float angle = float(placed.angle);
        outlines.outline.moveTo(placed.origin);
        outlines.outline.moveTo(
            placed.origin + QPointF(std::cos(angle) * drawn.width(), std::sin(angle) * drawn.height()));
        outlines.details.append(record(placed, drawn.size()));
        // The value is one less than the number of glyphs laid out for the replacement, so a
        // replacement of a single glyph answers 0 like the other branches.
        return glyphs - 1;
    });
    return resultDictionary(outlines.outline, walk->processedCharCount(), outlines.details);
}

// No value means the text produced no glyphs, whereas an empty list means that they all use the
// base font.
std::optional<QList<TextRange>> findAutoTextReplacementsInString(const AttributedString &text)
{
    const platform::TextLineLayout line(text, std::nullopt);
    const std::vector<LineGlyph> &glyphs = line.glyphs();
    if (glyphs.empty())
        return std::nullopt;
    QList<TextRange> ranges;
    for (std::size_t first = 0; first < glyphs.size();) {
        std::size_t end = first + 1;
        // Extends the run over neighbouring glyphs in the same font, so the font is compared with
        // the base font once per run.
        while (end < glyphs.size() && glyphs[end].font == glyphs[first].font)
            ++end;
        if (glyphs[first].font != line.baseFont()) {
            const qsizetype stop = glyphs[end - 1].characters.end();
            // Cuts the run into ranges of two characters, the last possibly shorter. Characters 3
            // to 7 give stop = 8 and the ranges (3, 2), (5, 2) and (7, 1).
            for (qsizetype at = glyphs[first].characters.location; at < stop; at += 2)
                ranges.append({ at, std::min<qsizetype>(2, stop - at) });
        }
        first = end;
    }
    return ranges;
}

// Returns the number of glyphs laid out, whether or not there is a context to draw into. The
// optional bounds combine the given position with the image size of the last glyph.
int drawText(const AttributedString &text, const QPointF &position, qreal angle, QRectF *bounds)
{
    const platform::TextLineLayout line(text, std::nullopt);
    GraphicsContext *context = GraphicsContext::current();
    if (context)
        context->saveGraphicsState();
    QSizeF lastImage;
    // No character position is negative, so -1 can't match and the first cluster is always drawn.
    qsizetype drawnCluster = -1;
    for (const LineGlyph &glyph : line.glyphs()) {
        const QRectF image = glyph.font.boundingRect(glyph.glyph);
        // Set before the loop can skip ahead, so the size is also known when nothing is drawn.
        lastImage = image.size();
        // A cluster of several glyphs is drawn once, at its first.
        if (!context || glyph.characters.location == drawnCluster)
            continue;
        drawnCluster = glyph.characters.location;
        // Removes the glyph's left bearing first, so that its visible edge rather than its origin
        // sits at the position, and then rotates and moves it.
        AffineTransform transform = AffineTransform::translation(-image.x(), 0.0);
        transform.appendTransform(AffineTransform::rotation(angle));
        transform.appendTransform(AffineTransform::translation(position.x(), position.y()));
        context->saveGraphicsState();
        context->concat(transform);
        drawCharacters(*context, text, glyph.characters);
        context->restoreGraphicsState();
    }
    if (context)
        context->restoreGraphicsState();
    if (bounds)
        *bounds = QRectF(position, lastImage);
    return int(line.glyphs().size());
}

// Colours, shadow and line settings are put on the context without saving its state, so a caller
// who needs the old ones must save them beforehand. The fill colour and shadow are set even when
// no outline results.
void drawTextOnPath(const BezierPath &path, const AttributedString &text, qreal yOffset)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    std::optional<BezierPath> outline = bezierPathWithTextOnPath(path, text, yOffset);
    const TextAttributes attributes = text.attributesAt(0);
    context->setFillColor(attributes.foregroundColor.value_or(QColor(Qt::black)));
    if (attributes.shadow)
        context->setShadow(*attributes.shadow);
    if (!outline)
        return;
    context->fillPath(*outline);
    const float strokeWidth = float(attributes.strokeWidth.value_or(0.0));
    // A zero or negative width means fill only.
    if (!(strokeWidth > 0.0f))
        return;
    // Without a stroke colour in the attributes, the context's current one is used.
    if (attributes.strokeColor)
        context->setStrokeColor(*attributes.strokeColor);
    const qreal pointSize = attributes.font.value_or(platform::TextLayout::defaultFont()).pointSizeF();
    // The stroke width is a percentage of the font size, so a width of 3 with a 24 point font
    // gives a line of 24 * 3 / 100 = 0.72.
    outline->setLineWidth(pointSize * strokeWidth / 100.0);
    context->strokePath(*outline);
}

void drawStringOnPath(const BezierPath &path, const QString &string)
{
    drawStringOnPath(path, string, std::nullopt);
}

void drawStringOnPath(const BezierPath &path, const QString &string, const std::optional<TextAttributes> &attributes)
{
    TextAttributes used;
    // The default font is filled in only when no attributes are given at all. Attributes that lack
    // a font are passed on unchanged.
    if (attributes)
        used = *attributes;
    else
        used.font = platform::TextLayout::defaultFont();
    drawTextOnPath(path, AttributedString(string, used), 0.0);
}

std::optional<BezierPath> bezierPathWithStringOnPath(const BezierPath &path, const QString &string)
{
    return bezierPathWithStringOnPath(path, string, std::nullopt);
}

std::optional<BezierPath> bezierPathWithStringOnPath(
    const BezierPath &path, const QString &string, const std::optional<TextAttributes> &attributes)
{
    // Missing attributes become an empty set here, without the default font that drawStringOnPath
    // fills in.
    return bezierPathWithTextOnPath(path, AttributedString(string, attributes.value_or(TextAttributes())), 0.0);
}

} // namespace geometry
