#pragma once

#include "platform/graphics/BezierPath.h"

#include <QRectF>
#include <QString>
#include <QVariant>

#include <optional>

// Paths of standard shapes. Most are unit shapes: they fit the unit square
// centred on the origin, (−0.5, −0.5, 1, 1), and their users scale, turn and
// move them into place; a few take a rectangle. Arcs run counter-clockwise
// (y up), angles in degrees. Every shape is a new path with the default
// attributes (the ring uses the even-odd rule).
class DKShapeFactory
{
public:
    // Speech-balloon parameters of speechBalloonInRect(rect, param).
    inline static const QString kGCSpeechBalloonType = QStringLiteral("kGCSpeechBalloonType");
    inline static const QString kGCSpeechBalloonCornerRadius = QStringLiteral("kGCSpeechBalloonCornerRadius");

    // (−0.5, −0.5, 1, 1), a rectangle, not a path.
    static QRectF rectOfUnitSize();
    static platform::BezierPath rect();
    // The circle inscribed in the unit square.
    static platform::BezierPath oval();
    // Corner radius 0.1.
    static platform::BezierPath roundRect();
    static platform::BezierPath roundRectWithCornerRadius(qreal radius);
    // Quarter-circle corners of at most half the rectangle's height and
    // width, counter-clockwise from the minimum-y end of the left side; the
    // plain rectangle for a radius of 0 or less.
    static platform::BezierPath roundRectInRect(const QRectF &rect, qreal cornerRadius);
    // The corners on the circle of diameter 1, the first at (0.5, 0) and
    // repeated at the start and the end, counter-clockwise; angles, sines and
    // cosines in single precision. Zero or fewer sides give a move, a line to
    // the same point and a close.
    static platform::BezierPath regularPolygon(int sides);
    static platform::BezierPath equilateralTriangle();
    static platform::BezierPath pentagon();
    static platform::BezierPath hexagon();
    static platform::BezierPath heptagon();
    static platform::BezierPath octagon();
    // (0.5, 0.5), (−0.5, 0.5), (0.5, −0.5), closed.
    static platform::BezierPath rightTriangle();
    // Tips on the circle of diameter 1, inner corners on the circle of
    // diameter min(1, innerDiameter) (not limited from below).
    static platform::BezierPath star(int points, qreal innerDiameter);
    // The unit circle with a hole of diameter min(1, holeDiameter).
    static platform::BezierPath ring(qreal holeDiameter);
    static platform::BezierPath roundRectSpeechBalloon(int type, qreal cornerRadius);
    // A rounded body with a triangular tail whose tip is a corner of `rect`;
    // `type` picks the side and corner (2 … 9), other types give no tail.
    static platform::BezierPath roundRectSpeechBalloonInRect(const QRectF &rect, int type, qreal cornerRadius);
    // Tip on the minimum-x edge, base on the maximum-x edge.
    static platform::BezierPath arrowhead();
    // An arrowhead with a notch in its base reaching x = 0.25.
    static platform::BezierPath inflectedArrowhead();
    // Rake 0.5.
    static platform::BezierPath arrowTailFeather();
    // Rake 0 gives the unit square (with extra vertices at (±0.5, 0)), rake 1
    // a chevron whose notch reaches the origin; the rake is limited to 0 … 1.
    static platform::BezierPath arrowTailFeatherWithRake(qreal rake);
    // The circle for a square, otherwise a capsule (semicircular ends).
    static platform::BezierPath roundEndedRect(const QRectF &rect);
    // A move to (−0.5, −0.5) followed by the outline of the named glyph of
    // the named font at one unit per em, its origin on that corner; nothing
    // for a font or glyph that is not installed (platform::glyphOutline).
    static std::optional<platform::BezierPath> pathFromGlyph(const QString &glyphName, const QString &fontName);

    // The same shapes with a parameter object: a number for the corner
    // radius; a map with kGCSpeechBalloonType and kGCSpeechBalloonCornerRadius
    // (missing entries read as 0), anything else meaning type 6 and radius 16.
    platform::BezierPath roundRectInRect(const QRectF &rect, const QVariant &param) const;
    platform::BezierPath roundEndedRect(const QRectF &rect, const QVariant &param) const;
    platform::BezierPath speechBalloonInRect(const QRectF &rect, const QVariant &param) const;
};
