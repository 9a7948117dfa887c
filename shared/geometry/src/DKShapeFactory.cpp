/*
 * Builds the outlines of stock shapes as Bezier paths. Shapes that take no rectangle, glyphs
 * apart, are laid out on the square of side 1 centred on the origin; the others are drawn straight
 * into the rectangle given. Polygons and stars place their corners by angle through onCircle,
 * while rounded shapes string corner arcs together. The member overloads that take a QVariant
 * unpack it and hand over to the static versions.
 */
#include "shared/geometry/DKShapeFactory.h"

#include "shared/geometry/BezierPathShapes.h"
#include "shared/geometry/GeometryFunctions.h"

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GlyphOutline.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
namespace geom = platform::geom;

namespace {

BezierPath closedPolygon(std::initializer_list<QPointF> points)
{
    BezierPath path;
    path.appendPoints(points.begin(), static_cast<int>(points.size()));
    path.closePath();
    return path;
}

// A point at a single-precision angle on the circle of diameter `diameter`
// about the origin.
QPointF onCircle(qreal angle, qreal diameter)
{
    return EndPoint({}, angle, diameter * 0.5);
}

// The corner radius of a balloon body: the asked radius while it fits half
// the body's height and width, otherwise one less than the whole half.
qreal balloonRadius(const QRectF &body, qreal cornerRadius)
{
    // A body 100 wide and 20 high asked for 16 gets 9: half the height is 10, which is not above
    // 16, so the radius drops to 10 - 1. The width is then tested against the reduced radius.
    const auto lessThanHalf = [](qreal side) { return std::trunc(static_cast<float>(side / 2.0)) - 1.0f; };
    qreal radius = body.height() / 2.0 > cornerRadius ? cornerRadius : lessThanHalf(body.height());
    if (!(body.width() / 2.0 > radius))
        radius = lessThanHalf(body.width());
    return radius;
}

} // namespace

QRectF DKShapeFactory::rectOfUnitSize()
{
    return { -0.5, -0.5, 1.0, 1.0 };
}

BezierPath DKShapeFactory::rect()
{
    return BezierPath::withRect(rectOfUnitSize());
}

BezierPath DKShapeFactory::oval()
{
    return BezierPath::withOvalInRect(rectOfUnitSize());
}

BezierPath DKShapeFactory::roundRect()
{
    return roundRectWithCornerRadius(0.1);
}

BezierPath DKShapeFactory::roundRectWithCornerRadius(qreal radius)
{
    return roundRectInRect(rectOfUnitSize(), radius);
}

BezierPath DKShapeFactory::roundRectInRect(const QRectF &rect, qreal cornerRadius)
{
    // A radius over half the shorter side is cut to that half: 3 in a 10 by 4 rectangle becomes 2.
    const qreal r = std::min(std::min(cornerRadius, rect.height() / 2.0), rect.width() / 2.0);
    if (r <= 0.0)
        return BezierPath::withRect(rect);
    const QRectF inner = geom::inset(rect, r, r);
    BezierPath path;
    // This is where the first arc begins, at 180 degrees. Each later arc starts at the angle where
    // the one before ended, so the outline keeps going round in one direction.
    path.moveTo({ rect.x(), rect.y() + r });
    path.appendArc({ geom::minX(inner), geom::minY(inner) }, r, 180, 270);
    path.appendArc({ geom::maxX(inner), geom::minY(inner) }, r, 270, 360);
    path.appendArc({ geom::maxX(inner), geom::maxY(inner) }, r, 0, 90);
    path.appendArc({ geom::minX(inner), geom::maxY(inner) }, r, 90, 180);
    path.closePath();
    return path;
}

// Corner i lies at i * 360 / sides degrees, so four sides put corners at 0, 90, 180 and 270. With
// no sides, the path never leaves its start point.
BezierPath DKShapeFactory::regularPolygon(int sides)
{
    BezierPath path;
    path.moveTo({ 0.5, 0.0 });
    for (int i = 0; i < sides; ++i)
        path.lineTo(onCircle(i * 2.0 * M_PI / sides, 1.0));
    path.lineTo({ 0.5, 0.0 });
    path.closePath();
    return path;
}

BezierPath DKShapeFactory::equilateralTriangle()
{
    return regularPolygon(3);
}

BezierPath DKShapeFactory::pentagon()
{
    return regularPolygon(5);
}

BezierPath DKShapeFactory::hexagon()
{
    return regularPolygon(6);
}

BezierPath DKShapeFactory::heptagon()
{
    return regularPolygon(7);
}

BezierPath DKShapeFactory::octagon()
{
    return regularPolygon(8);
}

BezierPath DKShapeFactory::rightTriangle()
{
    return closedPolygon({ { 0.5, 0.5 }, { -0.5, 0.5 }, { 0.5, -0.5 } });
}

// Corners alternate between the outer circle of diameter 1 and the inner one: five points give ten
// corners 36 degrees apart, the odd ones on the inner circle. An inner diameter above 1 counts as
// 1.
BezierPath DKShapeFactory::star(int points, qreal innerDiameter)
{
    BezierPath path;
    path.moveTo({ 0.5, 0.0 });
    const qreal inner = std::min(1.0, innerDiameter);
    for (int i = 0; points > 0 && i < 2 * points; ++i)
        path.lineTo(onCircle(i * M_PI / points, i % 2 == 1 ? inner : 1.0));
    path.lineTo({ 0.5, 0.0 });
    path.closePath();
    return path;
}

BezierPath DKShapeFactory::ring(qreal holeDiameter)
{
    const qreal k = std::min(1.0, holeDiameter);
    BezierPath path = oval();
    path.appendOvalInRect({ -0.5 * k, -0.5 * k, k, k });
    // Even-odd filling makes the inner oval a hole even if both ovals run the same way round.
    path.setWindingRule(platform::WindingRule::EvenOdd);
    return path;
}

BezierPath DKShapeFactory::roundRectSpeechBalloon(int type, qreal cornerRadius)
{
    return roundRectSpeechBalloonInRect(rectOfUnitSize(), type, cornerRadius);
}

// Traces the body along its low-y, high-x, high-y and low-x sides in turn, and interrupts one of
// them with the tail. The type without its lowest bit picks the tail's side: 2 is low x, 4 high x,
// 6 high y and 8 low y. The lowest bit moves the tail to the other end of that side. Other side
// values, such as 0 or 10, leave the full rectangle as body and add no tail.
BezierPath DKShapeFactory::roundRectSpeechBalloonInRect(const QRectF &rect, int type, qreal cornerRadius)
{
    const int side = type & 14;
    const bool otherEnd = (type & 1) != 0;
    const qreal X = rect.x(), Y = rect.y(), W = rect.width(), H = rect.height();
    // The body leaves a quarter of the rectangle to the tail's side.
    QRectF body = rect;
    if (side == 2)
        body = { X + W / 4.0, Y, W - W / 4.0, H };
    else if (side == 4)
        body = { X, Y, W - W / 4.0, H };
    else if (side == 6)
        body = { X, Y, W, H - H / 4.0 };
    else if (side == 8)
        body = { X, Y + H / 4.0, W, H - H / 4.0 };
    const qreal r = balloonRadius(body, cornerRadius);
    const QRectF inner = geom::inset(body, r, r);
    const auto lines = [](BezierPath &path, std::initializer_list<QPointF> points) {
        for (const QPointF &p : points)
            path.lineTo(p);
    };

    BezierPath path;
    path.moveTo({ geom::minX(body), geom::minY(body) + r });
    path.appendArc({ geom::minX(inner), geom::minY(inner) }, r, 180, 270);
    // This side runs towards high x, so a tail at the high end comes after the straight part and
    // one at the low end comes before it.
    if (type == 9)
        lines(path,
              { { geom::maxX(inner) - r, geom::minY(body) }, { X + W, Y }, { geom::maxX(inner), geom::minY(body) } });
    else if (type == 8)
        lines(path, { { X, Y }, { X + 2.0 * r, geom::minY(body) }, { geom::maxX(inner), geom::minY(body) } });
    else
        path.relativeLineTo({ inner.width(), 0.0 });

    path.appendArc({ geom::maxX(inner), geom::minY(inner) }, r, 270, 360);
    if (side == 4 && !otherEnd)
        lines(path,
              { { geom::maxX(body), geom::maxY(inner) - r }, { X + W, Y + H }, { geom::maxX(body), geom::maxY(inner) } });
    else if (side == 4)
        lines(path,
              { { X + W, Y }, { geom::maxX(body), geom::minY(inner) + r }, { geom::maxX(body), geom::maxY(inner) } });
    else
        path.relativeLineTo({ 0.0, inner.height() });

    path.appendArc({ geom::maxX(inner), geom::maxY(inner) }, r, 0, 90);
    // In a 100 by 80 rectangle at the origin with type 6 and radius 16, the body is 60 high. This
    // side then runs from (84, 60) to (32, 60), out to the tip at (0, 80) and back to (16, 60),
    // where the last corner starts.
    if (side == 6 && !otherEnd)
        lines(path,
              { { geom::minX(inner) + r, geom::maxY(body) }, { X, Y + H }, { geom::minX(inner), geom::maxY(body) } });
    else if (side == 6)
        lines(path,
              { { X + W, Y + H }, { geom::maxX(inner) - r, geom::maxY(body) }, { geom::minX(inner), geom::maxY(body) } });
    else
        path.relativeLineTo({ -inner.width(), 0.0 });

    path.appendArc({ geom::minX(inner), geom::maxY(inner) }, r, 90, 180);
    if (side == 2 && !otherEnd)
        lines(path,
              { { X, Y + H }, { geom::minX(body), geom::maxY(inner) - r }, { geom::minX(body), geom::minY(inner) } });
    else if (side == 2)
        lines(path, { { geom::minX(body), geom::minY(inner) + r }, { X, Y }, { geom::minX(body), geom::minY(inner) } });
    else
        path.lineTo({ geom::minX(body), geom::minY(inner) });
    path.closePath();
    return path;
}

BezierPath DKShapeFactory::arrowhead()
{
    return closedPolygon({ { -0.5, 0.0 }, { 0.5, -0.5 }, { 0.5, 0.5 } });
}

BezierPath DKShapeFactory::inflectedArrowhead()
{
    return closedPolygon({ { -0.5, 0.0 }, { 0.5, -0.5 }, { 0.25, 0.0 }, { 0.5, 0.5 } });
}

BezierPath DKShapeFactory::arrowTailFeather()
{
    return arrowTailFeatherWithRake(0.5);
}

BezierPath DKShapeFactory::arrowTailFeatherWithRake(qreal rake)
{
    // The rake is limited to 0 to 1 and halved. A rake of 0.5 gives q = 0.25, which puts the notch
    // at x = -0.25 and starts the point at x = 0.25; a rake of 0 gives a plain square.
    const qreal q = (rake < 0.0 ? 0.0 : std::min(1.0, rake)) * 0.5;
    return closedPolygon(
        { { q - 0.5, 0.0 }, { -0.5, -0.5 }, { 0.5 - q, -0.5 }, { 0.5, 0.0 }, { 0.5 - q, 0.5 }, { -0.5, 0.5 } });
}

BezierPath DKShapeFactory::roundEndedRect(const QRectF &rect)
{
    return geometry::bezierPathWithRoundedRectInRect(rect);
}

std::optional<BezierPath> DKShapeFactory::pathFromGlyph(const QString &glyphName, const QString &fontName)
{
    std::optional<BezierPath> outline = platform::glyphOutline(fontName, glyphName);
    if (!outline)
        return std::nullopt;
    const QPointF corner(-0.5, -0.5);
    // The outline is moved but not scaled, so it keeps the size the platform gives it.
    outline->transformUsingAffineTransform(platform::AffineTransform::translation(corner.x(), corner.y()));
    BezierPath path;
    path.moveTo(corner);
    path.appendPath(*outline);
    return path;
}

// A parameter that does not convert to a number reads as 0 and gives a plain rectangle.
BezierPath DKShapeFactory::roundRectInRect(const QRectF &rect, const QVariant &param) const
{
    return roundRectInRect(rect, qreal(param.toFloat()));
}

BezierPath DKShapeFactory::roundEndedRect(const QRectF &rect, const QVariant &) const
{
    return roundEndedRect(rect);
}

// Without a map the balloon has type 6 and radius 16. In a map, a missing key reads as 0, so a
// missing type means no tail.
BezierPath DKShapeFactory::speechBalloonInRect(const QRectF &rect, const QVariant &param) const
{
    if (param.typeId() != QMetaType::QVariantMap)
        return roundRectSpeechBalloonInRect(rect, 6, 16.0);
    const QVariantMap params = param.toMap();
    return roundRectSpeechBalloonInRect(
        rect, params.value(kGCSpeechBalloonType).toInt(), qreal(params.value(kGCSpeechBalloonCornerRadius).toFloat()));
}
