/*
 * Strokes paths with the width, colour, style and shadow of a host object, adding its own join,
 * cap, dash pattern and phase. The host is held weakly and read again at each call, so its changes
 * show at the next drawing, and without it nothing is drawn or measured. Drawing takes a copy of
 * the path, sets the attributes on the copy and strokes it in the current graphics context. Dash
 * patterns are kept in multiples of the line width and scaled just before use.
 */
#include "shared/geometry/KLStroke.h"

#include "shared/geometry/BezierPathTransforms.h"

#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 kSolidStyle = 0;
constexpr qint64 kDashedStyle = 1;
constexpr qint64 kDottedStyle = 2;

QList<qreal> scaledPattern(const QList<qreal> &pattern, qreal factor)
{
    QList<qreal> scaled;
    scaled.reserve(pattern.size());
    for (qreal value : pattern)
        scaled.append(value * factor);
    return scaled;
}

} // namespace

// Writes to the host: a new stroke resets the host's width to 2 and its colour to opaque black,
// whatever they were before.
KLStroke::KLStroke(std::weak_ptr<Host> host)
    : mHost(std::move(host))
{
    if (const std::shared_ptr<Host> styles = mHost.lock()) {
        styles->setStrokeWidth(2.0);
        styles->setStrokeColor(platform::Color { 0.0, 0.0, 0.0, 1.0 });
    }
}

std::unique_ptr<KLStroke> KLStroke::copyWithZone() const
{
    return std::unique_ptr<KLStroke>(new KLStroke(*this));
}

// Uses at most `count` values, bounded by the list's size and kMaximumDashCount: a count of 10
// with three values takes three, a count of -1 empties the pattern. Values are rounded to single
// precision.
void KLStroke::setPattern(const QList<qreal> &pattern, int count)
{
    const qsizetype used = std::clamp<qsizetype>(std::min<qsizetype>(count, pattern.size()), 0, kMaximumDashCount);
    mPattern.clear();
    for (qsizetype i = 0; i < used; ++i)
        mPattern.append(qreal(float(pattern.at(i))));
}

bool KLStroke::isEnabled() const
{
    const std::shared_ptr<Host> host = styles();
    return host && host->strokeCheck();
}

QList<qreal> KLStroke::patternForStrokeStyle(qint64 style) const
{
    switch (style) {
    case kSolidStyle:
        return {};
    case kDashedStyle:
        return { 4.0, 4.0 };
    case kDottedStyle:
        return { 0.5, 1.5 };
    default:
        return mPattern;
    }
}

// Dashed and dotted lines get round ends and joins regardless of the stroke's own settings; a
// style outside the three leaves the path's join and cap as they are.
void KLStroke::setLineStyle(qint64 style, platform::BezierPath &path) const
{
    if (style == kSolidStyle) {
        path.setLineJoinStyle(mLineJoin);
        path.setLineCapStyle(mLineCap);
    } else if (style == kDashedStyle || style == kDottedStyle) {
        path.setLineJoinStyle(platform::LineJoinStyle::Round);
        path.setLineCapStyle(platform::LineCapStyle::Round);
    }
}

void KLStroke::setAttributesToPath(platform::BezierPath &path) const
{
    setAttributesToPath(path, platform::AffineTransform());
}

void KLStroke::setAttributesToPath(platform::BezierPath &path, const platform::AffineTransform &transformation) const
{
    const std::shared_ptr<Host> host = styles();
    if (!host)
        return;
    // The colour goes to the context, not the path, so it is skipped when there is none; a host
    // without a colour strokes fully transparent.
    if (platform::GraphicsContext *context = platform::GraphicsContext::current())
        context->setStrokeColor(host->strokeColor().value_or(platform::Color { 0.0, 0.0, 0.0, 0.0 }).toQColor());
    const qreal width = host->strokeWidth();
    // The width a unit square has after the transformation. Line width and dashes both grow by it,
    // so the dash proportions stay the same at any scale.
    const qreal scale = transformation.transformSize({ 1.0, 1.0 }).width();
    path.setLineWidth(width * scale);
    setLineStyle(host->strokeStyle(), path);
    path.setLineDash(scaledPattern(patternForStrokeStyle(host->strokeStyle()), width * scale), mPhase);
}

std::optional<platform::BezierPath> KLStroke::preparedPath(const platform::BezierPath &path) const
{
    const std::shared_ptr<Host> host = styles();
    // isEnabled() must come first: it is false without a host, which keeps the width from being
    // read through a null pointer. The negated comparison also turns away a width that is not a
    // number.
    if (!isEnabled() || !(host->strokeWidth() > 0.0))
        return std::nullopt;
    return path;
}

void KLStroke::drawPath(const platform::BezierPath &path) const
{
    drawPath(path, platform::AffineTransform());
}

void KLStroke::drawPath(const platform::BezierPath &path, const platform::AffineTransform &transformation) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    std::optional<platform::BezierPath> stroked = preparedPath(path);
    if (!context || !stroked)
        return;
    // Works on the copy from preparedPath(), so the caller's path keeps its own width, dash and
    // line style.
    setAttributesToPath(*stroked, transformation);
    context->strokePath(*stroked);
}

QSizeF KLStroke::extraSpaceNeeded() const
{
    const std::shared_ptr<Host> host = styles();
    if (!host)
        return { 0, 0 };
    // Width 2, shadow offset (3, -4) and blur 1 give 10 + 3 + 1 = 14 across and 10 + 4 + 1 = 15
    // down; the absolute values make room whichever way the shadow falls.
    const qreal width = 5.0 * host->strokeWidth();
    const QSizeF offset = host->shadowOffset();
    return { width + std::fabs(offset.width()) + host->shadowBlurRadius(),
             width + std::fabs(offset.height()) + host->shadowBlurRadius() };
}

// Measures the outline of the stroked path, so joins, caps and dashes count. The shadow is not
// included, and the result does not depend on whether the stroke is enabled.
QRectF KLStroke::addExtraSpaceOccupiedForPath(const platform::BezierPath &path) const
{
    const std::shared_ptr<Host> host = styles();
    if (!host)
        return platform::geom::zeroRect();
    platform::BezierPath measured = path;
    measured.setLineWidth(host->strokeWidth());
    setLineStyle(host->strokeStyle(), measured);
    measured.setLineDash(scaledPattern(patternForStrokeStyle(host->strokeStyle()), host->strokeWidth()), mPhase);
    return geometry::strokedPath(measured).bounds();
}
