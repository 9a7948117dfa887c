/*
 * Draws outlines into a graphics context. The calls for outlines build a path or a Shape and pass
 * it to countAndDraw, which counts its segments against the limit and then draws with the
 * transform and style on top of the inherited stacks. A Shape is handed to the platform as it is
 * where possible; when a paint server offers no brush for it, drawShape falls back on drawPath.
 * Text skips the count and the stacks.
 */
#include "shared/svg/CSVGQuartzRenderer.h"

#include "shared/svg/CSVGPaintServer.h"
#include "shared/svg/CSVGStyle.h"

#include "shared/svg/NSStringMoreExtensions.h"

#include "SVGPathInterpreter.h"
#include "SVGScanner.h"

#include <QFont>

#include <algorithm>
#include <utility>

using platform::BezierPath;
using platform::GraphicsContext;
using platform::Shape;

namespace {

// The given opacity replaces the colour's own alpha instead of multiplying it. Values outside 0 to
// 1 are clamped before they reach setAlphaF.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    return color;
}

} // namespace

CSVGQuartzRenderer::CSVGQuartzRenderer() = default;

CSVGQuartzRenderer::~CSVGQuartzRenderer() = default;

void CSVGQuartzRenderer::renderPath(QStringView data)
{
    countAndDraw(SVGPathInterpreter(*this).pathFromData(data));
}

void CSVGQuartzRenderer::renderRect(const QRectF &rect)
{
    countAndDraw(Shape::rect(rect));
}

void CSVGQuartzRenderer::renderCircleAt(const QPointF &center, double radius)
{
    BezierPath path;
    path.appendArc(center, radius, 360.0, 0.0, true);
    countAndDraw(path);
}

void CSVGQuartzRenderer::renderEllipseAt(const QPointF &center, const QSizeF &size)
{
    // Size is the full width and height: centre (50, 40) with 20 by 10 starts at (40, 35).
    const QPointF origin = center - QPointF(size.width() / 2, size.height() / 2);
    countAndDraw(Shape::ellipse(QRectF(origin, size)));
}

void CSVGQuartzRenderer::renderLineFrom(const QPointF &from, const QPointF &to)
{
    countAndDraw(Shape::line(from, to));
}

void CSVGQuartzRenderer::renderPolyline(QStringView points)
{
    drawPoints(points, false);
}

void CSVGQuartzRenderer::renderPolygon(QStringView points)
{
    drawPoints(points, true);
}

void CSVGQuartzRenderer::drawPoints(QStringView points, bool closed)
{
    const QList<QStringView> numbers = NSStringMoreExtensions::runsSeperatedByWhitespaceOrComma(points);
    QPolygonF corners;
    corners.reserve(numbers.size() / 2);
    // Numbers are taken in pairs, and an odd one at the end is dropped: "0,0 10,0 10" gives the
    // two corners (0, 0) and (10, 0).
    for (qsizetype i = 0; i + 1 < numbers.size(); i += 2)
        corners.append(QPointF(SVGScanner::leadingFloat(numbers[i]), SVGScanner::leadingFloat(numbers[i + 1])));
    const Shape shape = closed ? Shape::polygon(std::move(corners)) : Shape::polyline(std::move(corners));
    // A run longer than the limit for shapes is drawn as a path instead; both ways count its
    // segments.
    if (shape.elementCount() > Shape::kMaximumPoints)
        countAndDraw(shape.path());
    else
        countAndDraw(shape);
}

void CSVGQuartzRenderer::renderText(const QString &text, const QPointF &point)
{
    // Uses the current context, not mContext, so text can be drawn even while mContext is null.
    if (GraphicsContext *current = GraphicsContext::current())
        drawText(*current, text, point);
}

void CSVGQuartzRenderer::renderStyle(const CSVGStyle &style)
{
    if (!mContext)
        return;
    if (style.stroke())
        mContext->setStrokeColor(*style.stroke());
    if (style.fill())
        mContext->setFillColor(*style.fill());
    mContext->setLineWidth(style.strokeWidth());
    mContext->setAlpha(style.opacity());
}

void CSVGQuartzRenderer::renderCubicCurveToPath(BezierPath &path, bool relatively,
                                                const QPointF &p1, const QPointF &p2,
                                                const QPointF &p)
{
    // In a relative curve the end point and both control points count from the current point: at
    // (10, 10), an end of (5, 0) means (15, 10). It is read once, before curveTo moves it.
    const QPointF offset = relatively ? path.currentPoint() : QPointF();
    // curveTo takes the end point first, then the two control points.
    path.curveTo(p + offset, p1 + offset, p2 + offset);
}

void CSVGQuartzRenderer::countAndDraw(const BezierPath &path)
{
    // Counting comes first, because it throws once the limit is passed and the outline is then not
    // drawn. It also counts when there is no context to draw into.
    countRenderedSegments(path.elementCount());
    _drawCGPath(path);
}

void CSVGQuartzRenderer::countAndDraw(const Shape &shape)
{
    countRenderedSegments(shape.elementCount());
    _drawShape(shape);
}

void CSVGQuartzRenderer::_drawCGPath(const BezierPath &path)
{
    // Null when the style stack is empty; the path is then counted but not drawn.
    const std::shared_ptr<CSVGStyle> style = peekStyle();
    if (mContext && style)
        drawPath(*mContext, path, peekTransform(), *style);
}

void CSVGQuartzRenderer::_drawShape(const Shape &shape)
{
    // The reference keeps the returned pointer alive to the end of the function, and with it the
    // style.
    const std::shared_ptr<CSVGStyle> &style = peekStyle();
    if (mContext && style)
        drawShape(*mContext, shape, peekTransform(), *style);
}

void CSVGQuartzRenderer::drawPath(GraphicsContext &context, const BezierPath &path,
                                  const platform::AffineTransform &transform,
                                  const CSVGStyle &style)
{
    // Keeps the transform, alpha and colours set below from reaching later drawing.
    context.saveGraphicsState();
    context.concat(transform);
    context.setAlpha(style.opacity());
    // Filled first, so that the stroke lies on top of the fill.
    fillPath(context, path, style);
    if (style.stroke())
        strokePath(context, path, style);
    context.restoreGraphicsState();
}

void CSVGQuartzRenderer::drawShape(GraphicsContext &context, const Shape &shape,
                                   const platform::AffineTransform &transform, const CSVGStyle &style)
{
    const bool paintServed = style.shouldUsePaintServer() && style.paintServer();
    // A paint server's brush fills only outlines kept as paths: rectangles,
    // ellipses and runs of lines are filled through their paths, whose
    // pixels the painter's own calls for them would not give exactly.
    const QBrush *brush = paintServed && shape.kind() == Shape::Kind::Path ? style.paintServer()->brush() : nullptr;
    // Reached when the shape isn't kept as a path, or when the server has no brush to give.
    // drawPath then lets the server fill the outline itself.
    if (paintServed && !brush) {
        drawPath(context, shape.path(), transform, style);
        return;
    }
    // No graphics state is saved on this route, so the alpha is put back by hand at the end. The
    // transform is passed to each call and the context's own stays as it was.
    const qreal alpha = context.alpha();
    context.setAlpha(style.opacity());
    // A paint server's brush wins over a plain fill colour. With neither, only the stroke is
    // drawn.
    if (brush)
        shape.fill(context, transform, *brush, style.fillRule());
    else if (style.fill())
        shape.fill(context, transform, withAlpha(*style.fill(), style.fillOpacity()), style.fillRule());
    if (style.stroke())
        shape.stroke(context, transform, withAlpha(*style.stroke(), style.strokeOpacity()),
                     { style.strokeWidth(), style.strokeLineCap(), style.strokeLineJoin(), style.strokeMiterLimit() });
    context.setAlpha(alpha);
}

void CSVGQuartzRenderer::fillPath(GraphicsContext &context, const BezierPath &path,
                                  const CSVGStyle &style)
{
    // A path is shared, not copied, unless the style changes its attributes.
    BezierPath filled = path;
    if (filled.windingRule() != style.fillRule())
        filled.setWindingRule(style.fillRule());
    // A paint server takes the place of the fill colour even if it paints nothing; there is no
    // falling back on the colour.
    if (style.shouldUsePaintServer() && style.paintServer()) {
        style.paintServer()->fill(context, filled);
    } else if (style.fill()) {
        context.setFillColor(withAlpha(*style.fill(), style.fillOpacity()));
        context.fillPath(filled);
    }
}

void CSVGQuartzRenderer::strokePath(GraphicsContext &context, const BezierPath &path,
                                    const CSVGStyle &style)
{
    // Shares its data with the given path in the same way as in fillPath, hence the comparison
    // before each setter.
    BezierPath stroked = path;
    if (stroked.lineWidth() != style.strokeWidth())
        stroked.setLineWidth(style.strokeWidth());
    if (stroked.lineCapStyle() != style.strokeLineCap())
        stroked.setLineCapStyle(style.strokeLineCap());
    if (stroked.lineJoinStyle() != style.strokeLineJoin())
        stroked.setLineJoinStyle(style.strokeLineJoin());
    if (stroked.miterLimit() != style.strokeMiterLimit())
        stroked.setMiterLimit(style.strokeMiterLimit());
    if (style.stroke())
        context.setStrokeColor(withAlpha(*style.stroke(), style.strokeOpacity()));
    context.strokePath(stroked);
}

void CSVGQuartzRenderer::drawText(GraphicsContext &context, const QString &text,
                                  const QPointF &point)
{
    QFont font;
    font.setPointSizeF(kDefaultFontSize);
    context.drawText(text, point, font, Qt::black);
}
