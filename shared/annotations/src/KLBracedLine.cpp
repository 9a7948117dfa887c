/*
 * Builds curly, round and square braces as open paths and uses them as the line's shape. Each
 * initializer makes its brace in the rectangle from unitRectAtOrigin() and passes it to
 * initBracedLine(), which sets up the layers first and then adds the brace to the path. The
 * inherited transform places the shape in the drawing.
 */
#include "shared/annotations/KLBracedLine.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/graphics/Geometry.h"

PLATFORM_REGISTER_CLASS(KLDrawableObject, KLBracedLine, "KLBracedLine");

namespace geom = platform::geom;

QString KLBracedLine::className() const
{
    return QStringLiteral("KLBracedLine");
}

void KLBracedLine::initBracedLine(std::shared_ptr<KLDrawingViewLayer> layer,
                                  std::shared_ptr<KLDrawingViewLayer> selectionLayer,
                                  const platform::BezierPath &brace)
{
    initWithLayer(std::move(layer), std::move(selectionLayer));
    // Works on a copy and hands it back through setPath(), so the path changes in one step.
    platform::BezierPath path = bezierPath();
    path.appendPath(brace);
    setPath(path);
}

void KLBracedLine::initCurlyBracedLineInLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                              std::shared_ptr<KLDrawingViewLayer> selectionLayer)
{
    initBracedLine(std::move(layer), std::move(selectionLayer), curlyBracedPath(unitRectAtOrigin()));
}

void KLBracedLine::initRoundBracedLineInLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                              std::shared_ptr<KLDrawingViewLayer> selectionLayer)
{
    initBracedLine(std::move(layer), std::move(selectionLayer), roundBracePathInRect(unitRectAtOrigin()));
}

void KLBracedLine::initSquareBracedLineInLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                               std::shared_ptr<KLDrawingViewLayer> selectionLayer)
{
    initBracedLine(std::move(layer), std::move(selectionLayer), squareBracePathInRect(unitRectAtOrigin()));
}

platform::BezierPath KLBracedLine::curlyBracedPath(const QRectF &rect)
{
    const qreal x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    const qreal m = y + h / 2, c = x + w / 2;
    platform::BezierPath path;
    path.moveTo({ x, y + h });
    // Runs from the left edge to the tip halfway up the right edge; the second curve mirrors the
    // first about m. In a rectangle of 1 by 1 at the origin it goes from (0, 1) to (1, 0.5) and on
    // to (0, 0).
    path.curveTo({ x + w, m }, { c + w / 3, y + h }, { c - w / 3, m + h / 4 });
    path.curveTo({ x, y }, { c - w / 3, m - h / 4 }, { c + w / 3, y });
    return path;
}

platform::BezierPath KLBracedLine::roundBracePathInRect(const QRectF &rect)
{
    const qreal x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    const qreal m = y + h / 2;
    platform::BezierPath path;
    path.moveTo({ x, y + h });
    // The 0.8 is a fixed distance, not a share of the width. At width 1 the control point lies at
    // x + 0.2, but at width 100 it would lie at x + 99.2 and give a much squarer curve.
    path.curveTo({ x + w, m }, { x + w - 0.8, y + h }, { x + w, m + h / 4 });
    path.curveTo({ x, y }, { x + w, m - h / 4 }, { x + w - 0.8, y });
    return path;
}

platform::BezierPath KLBracedLine::squareBracePathInRect(const QRectF &rect)
{
    const qreal x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    platform::BezierPath path;
    // Draws three sides and leaves the one at x open.
    path.moveTo({ x, y + h });
    path.lineTo({ x + w, y + h });
    path.lineTo({ x + w, y });
    path.lineTo({ x, y });
    return path;
}

QRectF KLBracedLine::bounds() const
{
    if (bezierPath().isEmpty())
        return geom::zeroRect();
    const QSizeF margin = boundsMargin(selectionKnob());
    // Joins path and knobs before adding the margin, so the result covers whichever reaches
    // further on each side.
    return geom::inset(geom::unionRect(transformedPath().bounds(), knobBounds()), -margin.width(), -margin.height());
}
