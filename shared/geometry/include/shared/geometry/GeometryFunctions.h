#pragma once

#include "platform/graphics/AffineTransform.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>

// Plain geometry functions on points, lines, rectangles, angles and cubic
// bezier segments, used by the path operations, the annotation creators and
// resizers, the knobs and the smart guides. None keeps state.
//
// Conventions:
// - Model coordinates (y grows upwards). A rect is origin plus size; nothing
//   normalises a negative size unless the function says so.
// - Angles are radians from the positive x axis towards the positive y axis,
//   except where a function says degrees.
// - "Single precision": the double differences are converted to float, the
//   hypotenuse, arc tangent, sine or cosine is taken in float and the result
//   widened, so results agree with double arithmetic only to about 7 digits.
//   Stored documents and the path operations rely on these exact values.
// - Degenerate input that a function divides by (coincident points, zero
//   sizes, parallel or vertical lines) gives infinite or NaN coordinates.

// A cubic bezier segment: start, first control point, second control point,
// end.
using CubicSegment = std::array<QPointF, 4>;

// --- Points and lines ---------------------------------------------------------

// |b − a|, single precision.
qreal LineLength(const QPointF &a, const QPointF &b);
// p.x² + p.y² of p taken as a vector.
qreal SquaredLength(const QPointF &p);
// a − b.
QPointF DiffPoint(const QPointF &a, const QPointF &b);
qreal DiffPointSquaredLength(const QPointF &a, const QPointF &b);
QPointF SumPoint(const QPointF &a, const QPointF &b);
qreal DotProduct(const QPointF &a, const QPointF &b);
// The midpoint of a and b.
QPointF BisectLine(const QPointF &a, const QPointF &b);
// a + t·(b − a); t is not clamped.
QPointF Interpolate(const QPointF &a, const QPointF &b, qreal t);
// The foot of the perpendicular from p on the infinite line through a and b
// (not clamped to the segment); |b − a| is taken in single precision.
QPointF NearestPointOnLine(const QPointF &p, const QPointF &a, const QPointF &b);
// The distance from p to that foot, single precision.
qreal PointFromLine(const QPointF &p, const QPointF &a, const QPointF &b);
// |a − p| / |b − a|, both lengths single precision.
qreal RelPoint(const QPointF &p, const QPointF &a, const QPointF &b);
// The direction angle of the line from a to b, −π … π, single precision. It
// is an angle, not a rise over run.
qreal Slope(const QPointF &a, const QPointF &b);
// Slope(a, b) − Slope(b, c), not wrapped into −π … π.
qreal AngleBetween(const QPointF &a, const QPointF &b, const QPointF &c);
// origin + length·(cos angle, sin angle), sine and cosine single precision.
QPointF EndPoint(const QPointF &origin, qreal angle, qreal length);
// b moved onto the horizontal or vertical through a, whichever is nearer:
// (a.x, b.y) when b is further from a vertically than horizontally (compared
// in single precision), otherwise (b.x, a.y); a tie gives (b.x, a.y).
QPointF OrthogonalPoint(const QPointF &a, const QPointF &b);
// The offset p made diagonal: the larger of its two magnitudes is replaced by
// the smaller one, each coordinate keeping its sign (−0 counts as negative).
QPointF MakePointEquidistant(const QPointF &p);
// The crossing of the infinite lines p1–p2 and p3–p4, computed in
// slope–intercept form (vertical or parallel lines give non-finite values).
QPointF Intersection(const QPointF &p1, const QPointF &p2, const QPointF &p3, const QPointF &p4);
// The crossing of the segments p1–p2 and p3–p4 (end points included), or
// kNoIntersection when they do not cross or are parallel; a true crossing at
// (−1, −1) cannot be told apart from none.
QPointF Intersection2(const QPointF &p1, const QPointF &p2, const QPointF &p3, const QPointF &p4);
inline constexpr QPointF kNoIntersection { -1.0, -1.0 };

// --- Rectangles ----------------------------------------------------------------

// The rect spanned by two corner points, with a non-negative size.
QRectF NSRectFromTwoPoints(const QPointF &a, const QPointF &b);
// The same area with a non-negative width and height.
QRectF NormalizedRect(const QRectF &r);
// The rect spanning both; a rect that is exactly the zero rect (all four
// numbers 0) takes no part, but a zero-size rect elsewhere does.
QRectF UnionOfTwoRects(const QRectF &a, const QRectF &b);
// Up to four rects covering a outside b (each with a positive width and
// height); b need not lie inside a. The order carries no meaning.
QList<QRectF> SubtractTwoRects(const QRectF &a, const QRectF &b);
// Rects covering the parts of a and b that are not shared: none when a equals
// b, both when they do not overlap.
QList<QRectF> DifferenceOfTwoRects(const QRectF &a, const QRectF &b);
// r's size centred on p.
QRectF CentreRectOnPoint(const QPointF &p, const QRectF &r);
// r's size centred in c.
QRectF CentreRectInRect(const QRectF &r, const QRectF &c);
// p in units of r: (0, 0) at r's origin, (1, 1) at its far corner.
QPointF MapPointFromRect(const QPointF &p, const QRectF &r);
// The inverse of MapPointFromRect.
QPointF MapPointToRect(const QPointF &p, const QRectF &r);
QPointF MapPointFromRectToRect(const QPointF &p, const QRectF &src, const QRectF &dst);
// The rect spanned by r's two mapped corners.
QRectF MapRectFromRectToRect(const QRectF &r, const QRectF &src, const QRectF &dst);
// The largest rect of s's aspect ratio inside r, centred in it.
QRectF ScaledRectForSize(const QSizeF &s, const QRectF &r);
// The size divided by the factor.
QSizeF ScaleSizeWithFactor(const QSizeF &s, qreal factor);

// --- Transforms ------------------------------------------------------------------

// Rotation by `angle` about c.
platform::AffineTransform RotationTransform(qreal angle, const QPointF &c);
platform::AffineTransform TranslationTransform(qreal dx, qreal dy);
// p ↦ (sx·(p.x − c.x), sy·(p.y − c.y)): c goes to the origin and stays there.
platform::AffineTransform ScaleTransform(qreal sx, qreal sy, const QPointF &c);

// --- Angles in degrees -------------------------------------------------------------

// The angle folded into 0 … 90 (angles outside −180 … 180 pass unchanged).
qreal GetAngleInFirstQuadrant(qreal angle);
// A first-quadrant angle brought back into the quadrant of `quadrantAngle`;
// the inverse of GetAngleInFirstQuadrant(quadrantAngle).
qreal ConvertAngleToGivenQuadrant(qreal angle, qreal quadrantAngle);

// --- Cubic segments ----------------------------------------------------------------

// The point of the segment nearest to P; `t` (when given) receives its curve
// parameter, 0 … 1. Works in fixed small storage.
QPointF NearestPointOnCurve(const QPointF &P, const CubicSegment &V, qreal *t = nullptr);
// The point at t of the bezier of `degree` (0 … 5) with control points V[0] …
// V[degree], by repeated linear interpolation. `left` and `right` (when
// given, with room for degree + 1 points) receive the control points of the
// parts 0 … t and t … 1. A degree outside 0 … 5 answers V[0] and writes
// nothing.
QPointF Bezier(const QPointF *V, int degree, qreal t, QPointF *left = nullptr, QPointF *right = nullptr);
// The direction angle of the tangent at t (clamped to 0 … 1 first), double
// precision.
qreal BezierSlope(const CubicSegment &V, qreal t);
// The roots in 0 … 1 of the degree-5 polynomial whose Bernstein control
// points are W[0] … W[5] (x running from 0 to 1); at most kMaximumRoots are
// written to `roots`, the number written is answered. Recursion stops at
// depth 64.
inline constexpr int kMaximumRoots = 5;
int FindRoots(const QPointF *W, qreal *roots, int depth);
