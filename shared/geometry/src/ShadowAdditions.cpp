/*
 * Converts shadow offsets to and from an angle and a distance, and applies shadows to the current
 * graphics context. Angles are in radians unless the name says degrees, with the degree versions
 * converting and calling the others. A shadow is either set on the context for later drawing or
 * imitated by drawing a shifted copy of a path.
 */
#include "shared/geometry/ShadowAdditions.h"

#include "shared/geometry/GeometryFunctions.h"

#include "GeometryLogging.h"

#include <cmath>

using platform::BezierPath;
using platform::GraphicsContext;
using platform::Shadow;

namespace geometry {

void setShadowAngle(Shadow &shadow, qreal angle, qreal distance)
{
    // The offset is the end of a line from the origin: 90 degrees and distance 5 give about (0,
    // 5).
    const QPointF offset = EndPoint({ 0.0, 0.0 }, angle, distance);
    shadow.offset = { offset.x(), offset.y() };
}

void setShadowAngleInDegrees(Shadow &shadow, qreal angle, qreal distance)
{
    setShadowAngle(shadow, angle * M_PI / 180.0, distance);
}

qreal shadowAngle(const Shadow &shadow)
{
    return Slope({ 0.0, 0.0 }, { shadow.offset.width(), shadow.offset.height() });
}

qreal shadowAngleInDegrees(const Shadow &shadow)
{
    return shadowAngle(shadow) * 180.0 / M_PI;
}

qreal distance(const Shadow &shadow)
{
    return LineLength({ 0.0, 0.0 }, { shadow.offset.width(), shadow.offset.height() });
}

qreal extraSpace(const Shadow &shadow)
{
    return shadow.blurRadius + std::abs(std::max(shadow.offset.width(), shadow.offset.height()));
}

void setAbsolute(const Shadow &shadow)
{
    setAbsoluteFlipped(shadow, false);
}

// Changes only a copy of the shadow; without a current context it does nothing.
void setAbsoluteFlipped(const Shadow &shadow, bool flipped)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    const platform::AffineTransform t = context->transform();
    const qreal x = shadow.offset.width();
    const qreal y = flipped ? -shadow.offset.height() : shadow.offset.height();
    Shadow device = shadow;
    // Only the linear part of the transform applies, because an offset is a direction and must not
    // pick up the translation. At scale 2 an offset of (3, -4), flipped to (3, 4), becomes (6, 8).
    device.offset = { t.m11() * x + t.m21() * y, t.m12() * x + t.m22() * y };
    device.blurRadius = shadow.blurRadius * (t.m11() + t.m21());
    context->setShadow(device);
}

// Draws the shape in the shadow's colour with hard edges, as the blur radius is not used. The
// context's fill and stroke colours are replaced and not put back.
void drawApproximateShadowWithPath(const Shadow &shadow, const BezierPath &path, int operation, int strokeWidth)
{
    if (path.isEmpty()) {
        qCCritical(lcGeometry, "path was empty when drawing fake shadow");
        return;
    }
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    context->setFillColor(shadow.color);
    context->setStrokeColor(shadow.color);
    BezierPath moved = path;
    moved.transformUsingAffineTransform(TranslationTransform(shadow.offset.width(), shadow.offset.height()));
    // `operation` is a set of bits, so fill and stroke can both be asked for; the stroke then lies
    // over the fill.
    if (operation & kShadowDrawFill)
        context->fillPath(moved);
    if (operation & kShadowDrawStroke) {
        moved.setLineWidth(strokeWidth);
        context->strokePath(moved);
    }
}

} // namespace geometry
