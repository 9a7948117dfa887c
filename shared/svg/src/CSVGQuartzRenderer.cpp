#include "shared/svg/CSVGQuartzRenderer.h"

#include "shared/svg/CSVGPaintServer.h"
#include "shared/svg/CSVGStyle.h"

#include "SVGPathInterpreter.h"
#include "StringEnumerator.h"

#include <QFont>

#include <algorithm>

using platform::BezierPath;
using platform::GraphicsContext;

namespace {

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    return color;
}

} // namespace

CSVGQuartzRenderer::CSVGQuartzRenderer() = default;

CSVGQuartzRenderer::~CSVGQuartzRenderer() = default;

void CSVGQuartzRenderer::renderPath(const QList<QStringList> &groups)
{
    drawShape(SVGPathInterpreter(*this).pathFromGroups(groups));
}

void CSVGQuartzRenderer::renderRect(const QRectF &rect)
{
    drawShape(BezierPath::withRect(rect));
}

void CSVGQuartzRenderer::renderCircleAt(const QPointF &center, double radius)
{
    BezierPath path;
    path.appendArc(center, radius, 360.0, 0.0, true);
    drawShape(path);
}

void CSVGQuartzRenderer::renderEllipseAt(const QPointF &center, const QSizeF &size)
{
    const QPointF origin = center - QPointF(size.width() / 2, size.height() / 2);
    drawShape(BezierPath::withOvalInRect(QRectF(origin, size)));
}

void CSVGQuartzRenderer::renderLineFrom(const QPointF &from, const QPointF &to)
{
    BezierPath path;
    path.moveTo(from);
    path.lineTo(to);
    drawShape(path);
}

void CSVGQuartzRenderer::renderPolyline(const QStringList &points)
{
    drawPoints(points, false);
}

void CSVGQuartzRenderer::renderPolygon(const QStringList &points)
{
    drawPoints(points, true);
}

void CSVGQuartzRenderer::drawPoints(const QStringList &points, bool closed)
{
    StringEnumerator numbers(points);
    BezierPath path;
    QPointF point;
    if (numbers.nextPoint(&point))
        path.moveTo(point);
    while (numbers.nextPoint(&point))
        path.lineTo(point);
    if (closed)
        path.closePath();
    drawShape(path);
}

void CSVGQuartzRenderer::renderText(const QString &text, const QPointF &point)
{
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
    const QPointF offset = relatively ? path.currentPoint() : QPointF();
    path.curveTo(p + offset, p1 + offset, p2 + offset);
}

void CSVGQuartzRenderer::drawShape(const BezierPath &path)
{
    countRenderedSegments(path.elementCount());
    _drawCGPath(path);
}

void CSVGQuartzRenderer::_drawCGPath(const BezierPath &path)
{
    const std::shared_ptr<CSVGStyle> style = peekStyle();
    if (mContext && style)
        drawPath(*mContext, path, peekTransform(), *style);
}

void CSVGQuartzRenderer::drawPath(GraphicsContext &context, const BezierPath &path,
                                  const platform::AffineTransform &transform,
                                  const CSVGStyle &style)
{
    context.saveGraphicsState();
    context.concat(transform);
    context.setAlpha(style.opacity());
    fillPath(context, path, style);
    if (style.stroke())
        strokePath(context, path, style);
    context.restoreGraphicsState();
}

void CSVGQuartzRenderer::fillPath(GraphicsContext &context, const BezierPath &path,
                                  const CSVGStyle &style)
{
    BezierPath filled = path;
    filled.setWindingRule(style.fillRule());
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
    BezierPath stroked = path;
    stroked.setLineWidth(style.strokeWidth());
    stroked.setLineCapStyle(style.strokeLineCap());
    stroked.setLineJoinStyle(style.strokeLineJoin());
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
