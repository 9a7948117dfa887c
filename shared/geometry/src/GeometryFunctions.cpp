/*
 * Offers free functions for points, rectangles, transforms, angles and cubic segments, with no
 * state kept between calls. LineLength and Slope work in single precision although they return
 * qreal, and what builds on them inherits that. The nearest-point search on a curve sets up a
 * degree-5 polynomial, finds its roots by repeated halving with Bezier, and compares the curve at
 * those roots with its two ends.
 */
#include "shared/geometry/GeometryFunctions.h"

#include "platform/graphics/Geometry.h"

#include <algorithm>
#include <cmath>

namespace {

float toFloat(qreal value)
{
    return static_cast<float>(value);
}

// The maximum recursion depth of the root search; below it a polygon with one
// sign change is split until its control polygon is flat.
constexpr int kMaximumRootDepth = 64;
// 2^-65: the flatness at which a polygon's crossing of the x axis is its root.
constexpr qreal kRootFlatness = 2.710505431213761e-20;

// The curve cannot cross the x axis more often than its control polygon, so this bounds the number
// of roots in a piece. A zero counts as not negative: the heights -1, 2, 0, -3, 4, 5 give 3.
int crossingCount(const QPointF *W)
{
    int count = 0;
    bool previousNegative = W[0].y() < 0.0;
    for (int k = 1; k <= 5; ++k) {
        const bool negative = W[k].y() < 0.0;
        if (negative != previousNegative)
            ++count;
        previousNegative = negative;
    }
    return count;
}

// Whether the control polygon lies so close to its base line W0–W5 that the
// base line's crossing of the x axis is the root.
bool isControlPolygonFlatEnough(const QPointF *W)
{
    // The line through W0 and W5 is ax + by + c = 0. The caller has found exactly one sign change,
    // so the ends differ in height and a is not zero, as the divisions below need.
    const qreal a = W[0].y() - W[5].y();
    const qreal b = W[5].x() - W[0].x();
    const qreal c = W[0].x() * W[5].y() - W[5].x() * W[0].y();
    const qreal norm = a * a + b * b;
    // The largest squared distances from the base line on its two sides, the lower one held as a
    // negative number. Shifting the line by them gives two crossings of the x axis, and half their
    // gap is the error.
    qreal above = 0.0, below = 0.0;
    for (int k = 1; k < 5; ++k) {
        const qreal e = a * W[k].x() + b * W[k].y() + c;
        if (e > 0.0)
            above = std::max(above, e * e / norm);
        else if (e < 0.0)
            below = std::min(below, -(e * e / norm));
    }
    const qreal intercept1 = (c + above) / -a;
    const qreal intercept2 = (c + below) / -a;
    const qreal error = 0.5 * std::abs(intercept1 - intercept2);
    return kRootFlatness > error;
}

// Needs ends of different height. A line from (0, -1) to (1, 3) gives -1 / -4 = 0.25.
qreal xIntercept(const QPointF *W)
{
    const qreal dx = W[5].x() - W[0].x();
    const qreal dy = W[5].y() - W[0].y();
    return (dx * W[0].y() - dy * W[0].x()) / (0.0 * dx - dy);
}

// Shares roots and count through the whole recursion. A piece without a crossing is dropped. A
// piece with one is halved until it is flat, or gives its midpoint at the depth limit. A piece
// with more is halved too, but adds nothing at the limit. Roots beyond the capacity are not
// stored.
void findRoots(const QPointF *W, int depth, qreal *roots, int capacity, int &count)
{
    const int crossings = crossingCount(W);
    if (crossings == 0 || (crossings >= 2 && depth >= kMaximumRootDepth))
        return;
    if (crossings == 1) {
        if (depth >= kMaximumRootDepth) {
            if (count < capacity)
                roots[count++] = (W[0].x() + W[5].x()) / 2.0;
            return;
        }
        if (isControlPolygonFlatEnough(W)) {
            if (count < capacity)
                roots[count++] = xIntercept(W);
            return;
        }
    }
    QPointF left[6], right[6];
    Bezier(W, 5, 0.5, left, right);
    // The left half goes first, so the roots come out in rising order when x rises along W.
    findRoots(left, depth + 1, roots, capacity, count);
    findRoots(right, depth + 1, roots, capacity, count);
}

} // namespace

// --- Points and lines -----------------------------------------------------------

qreal LineLength(const QPointF &a, const QPointF &b)
{
    return std::hypot(toFloat(b.x() - a.x()), toFloat(b.y() - a.y()));
}

qreal SquaredLength(const QPointF &p)
{
    return p.x() * p.x() + p.y() * p.y();
}

QPointF DiffPoint(const QPointF &a, const QPointF &b)
{
    return { a.x() - b.x(), a.y() - b.y() };
}

qreal DiffPointSquaredLength(const QPointF &a, const QPointF &b)
{
    return SquaredLength(DiffPoint(a, b));
}

QPointF SumPoint(const QPointF &a, const QPointF &b)
{
    return { a.x() + b.x(), a.y() + b.y() };
}

qreal DotProduct(const QPointF &a, const QPointF &b)
{
    return a.x() * b.x() + a.y() * b.y();
}

QPointF BisectLine(const QPointF &a, const QPointF &b)
{
    return { (a.x() + b.x()) * 0.5, (a.y() + b.y()) * 0.5 };
}

QPointF Interpolate(const QPointF &a, const QPointF &b, qreal t)
{
    return { a.x() + t * (b.x() - a.x()), a.y() + t * (b.y() - a.y()) };
}

// The line is endless, as u is not limited to 0 to 1, and a and b must differ. For p = (3, 4) and
// a line from (0, 0) to (10, 0), u = 30 / 100 and the result is (3, 0).
QPointF NearestPointOnLine(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const qreal h = LineLength(a, b);
    const qreal u = DotProduct(DiffPoint(p, a), DiffPoint(b, a)) / (h * h);
    return Interpolate(a, b, u);
}

qreal PointFromLine(const QPointF &p, const QPointF &a, const QPointF &b)
{
    return LineLength(p, NearestPointOnLine(p, a, b));
}

qreal RelPoint(const QPointF &p, const QPointF &a, const QPointF &b)
{
    return LineLength(p, a) / LineLength(a, b);
}

qreal Slope(const QPointF &a, const QPointF &b)
{
    return std::atan2(toFloat(b.y() - a.y()), toFloat(b.x() - a.x()));
}

// A difference of two angles in radians that is not wrapped, so it can lie outside -pi to pi. The
// points (0, 0), (1, 0), (1, 1) give -pi / 2.
qreal AngleBetween(const QPointF &a, const QPointF &b, const QPointF &c)
{
    return Slope(a, b) - Slope(b, c);
}

QPointF EndPoint(const QPointF &origin, qreal angle, qreal length)
{
    const float a = toFloat(angle);
    return { origin.x() + length * qreal(std::cos(a)), origin.y() + length * qreal(std::sin(a)) };
}

// Keeps the longer of the two offsets from a and drops the other; a tie keeps x. From (0, 0), (3,
// 5) becomes (0, 5).
QPointF OrthogonalPoint(const QPointF &a, const QPointF &b)
{
    if (std::abs(toFloat(b.y() - a.y())) > std::abs(toFloat(b.x() - a.x())))
        return { a.x(), b.y() };
    return { b.x(), a.y() };
}

// Shrinks the larger coordinate to the size of the smaller and keeps its sign, so (7, -3) becomes
// (3, -3).
QPointF MakePointEquidistant(const QPointF &p)
{
    const auto sign = [](qreal v) { return std::signbit(v) ? -1.0 : 1.0; };
    if (std::abs(p.x()) > std::abs(p.y()))
        return { sign(p.x()) * std::abs(p.y()), p.y() };
    return { p.x(), sign(p.y()) * std::abs(p.x()) };
}

// Treats both as endless lines in slope form. Neither may be vertical and their slopes must
// differ, since those cases divide by zero.
QPointF Intersection(const QPointF &p1, const QPointF &p2, const QPointF &p3, const QPointF &p4)
{
    const qreal m1 = (p2.y() - p1.y()) / (p2.x() - p1.x());
    const qreal m2 = (p4.y() - p3.y()) / (p4.x() - p3.x());
    const qreal b1 = p1.y() - m1 * p1.x();
    const qreal b2 = p3.y() - m2 * p3.x();
    const qreal x = (b2 - b1) / (m1 - m2);
    return { x, m1 * x + b1 };
}

QPointF Intersection2(const QPointF &p1, const QPointF &p2, const QPointF &p3, const QPointF &p4)
{
    const qreal d = (p2.x() - p1.x()) * (p4.y() - p3.y()) - (p2.y() - p1.y()) * (p4.x() - p3.x());
    // Zero when the segments are parallel or one has no length, so overlapping segments on one
    // line also count as not meeting.
    if (d == 0.0)
        return kNoIntersection;
    // The fractions along p1-p2 and p3-p4 at which the lines meet; both must lie in 0 to 1, ends
    // included. For (0, 0)-(4, 4) and (0, 4)-(4, 0), d is -32 and both are 0.5, giving (2, 2).
    const qreal r = ((p1.y() - p3.y()) * (p4.x() - p3.x()) - (p1.x() - p3.x()) * (p4.y() - p3.y())) / d;
    const qreal s = ((p1.y() - p3.y()) * (p2.x() - p1.x()) - (p1.x() - p3.x()) * (p2.y() - p1.y())) / d;
    if (r >= 0.0 && r <= 1.0 && s >= 0.0 && s <= 1.0)
        return Interpolate(p1, p2, r);
    return kNoIntersection;
}

// --- Rectangles -------------------------------------------------------------------

namespace {

// QRectF's own == compares fuzzily; these rules need exact numbers.
bool isExactlyEqual(const QRectF &a, const QRectF &b)
{
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

bool isExactlyZero(const QRectF &r)
{
    return isExactlyEqual(r, QRectF());
}

void insertIfNotEmpty(QList<QRectF> &rects, const QRectF &r)
{
    if (!platform::geom::isEmpty(r))
        rects.append(r);
}

} // namespace

QRectF NSRectFromTwoPoints(const QPointF &a, const QPointF &b)
{
    return { std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(b.x() - a.x()), std::abs(b.y() - a.y()) };
}

QRectF NormalizedRect(const QRectF &r)
{
    return platform::geom::standardized(r);
}

// A zero rectangle stands for nothing. Without these tests, joining it with one at (10, 10) would
// stretch the result back to the origin.
QRectF UnionOfTwoRects(const QRectF &a, const QRectF &b)
{
    if (isExactlyZero(a))
        return b;
    if (isExactlyZero(b))
        return a;
    using namespace platform::geom;
    return NSRectFromTwoPoints({ std::min(minX(a), minX(b)), std::min(minY(a), minY(b)) },
                               { std::max(maxX(a), maxX(b)), std::max(maxY(a), maxY(b)) });
}

// Cuts a into up to four pieces that do not overlap: full-width strips on the low-y and high-y
// sides of b, then what is left beside b in the band between them. For a 10 by 10 square at the
// origin and b 4 by 4 at (3, 3), the pieces are 10 by 3 twice and 3 by 4 twice.
QList<QRectF> SubtractTwoRects(const QRectF &a, const QRectF &b)
{
    using namespace platform::geom;
    QList<QRectF> pieces;
    insertIfNotEmpty(pieces, { minX(a), minY(a), width(a), std::min(minY(b), maxY(a)) - minY(a) });
    const qreal upperY = std::max(minY(a), maxY(b));
    insertIfNotEmpty(pieces, { minX(a), upperY, width(a), maxY(a) - upperY });
    const qreal bandY = std::max(minY(a), minY(b));
    const qreal bandHeight = std::min(maxY(a), maxY(b)) - bandY;
    insertIfNotEmpty(pieces, { minX(a), bandY, std::min(minX(b), maxX(a)) - minX(a), bandHeight });
    const qreal rightX = std::max(minX(a), maxX(b));
    insertIfNotEmpty(pieces, { rightX, bandY, maxX(a) - rightX, bandHeight });
    return pieces;
}

// Gives the area covered by exactly one of the two, so equal rectangles leave nothing.
QList<QRectF> DifferenceOfTwoRects(const QRectF &a, const QRectF &b)
{
    if (isExactlyEqual(a, b))
        return {};
    const QRectF shared = platform::geom::intersection(a, b);
    if (isExactlyZero(shared))
        return { a, b };
    return SubtractTwoRects(a, shared) + SubtractTwoRects(b, shared);
}

QRectF CentreRectOnPoint(const QPointF &p, const QRectF &r)
{
    return { p.x() - r.width() * 0.5, p.y() - r.height() * 0.5, r.width(), r.height() };
}

QRectF CentreRectInRect(const QRectF &r, const QRectF &c)
{
    return { c.x() + (c.width() - r.width()) * 0.5, c.y() + (c.height() - r.height()) * 0.5, r.width(), r.height() };
}

QPointF MapPointFromRect(const QPointF &p, const QRectF &r)
{
    return { (p.x() - r.x()) / r.width(), (p.y() - r.y()) / r.height() };
}

QPointF MapPointToRect(const QPointF &p, const QRectF &r)
{
    return { r.x() + p.x() * r.width(), r.y() + p.y() * r.height() };
}

QPointF MapPointFromRectToRect(const QPointF &p, const QRectF &src, const QRectF &dst)
{
    return MapPointToRect(MapPointFromRect(p, src), dst);
}

// Two opposite corners are enough, as the mapping does not rotate. Building from points keeps the
// size non-negative even if dst has a negative side.
QRectF MapRectFromRectToRect(const QRectF &r, const QRectF &src, const QRectF &dst)
{
    const QPointF origin(r.x(), r.y());
    const QPointF farCorner(r.x() + r.width(), r.y() + r.height());
    return NSRectFromTwoPoints(MapPointFromRectToRect(origin, src, dst), MapPointFromRectToRect(farCorner, src, dst));
}

// Fits the proportions of s into r as large as possible and centres the result. A size of 200 by
// 100 in a 100 by 100 square at the origin takes the full width and h = 100 / 2 = 50, starting at
// y = 25.
QRectF ScaledRectForSize(const QSizeF &s, const QRectF &r)
{
    const qreal k = s.width() / s.height();
    if (s.width() / r.width() >= s.height() / r.height()) {
        const qreal h = r.width() / k;
        return { r.x(), r.y() + (r.height() - h) * 0.5, r.width(), h };
    }
    const qreal w = k * r.height();
    return { r.x() + (r.width() - w) * 0.5, r.y(), w, r.height() };
}

QSizeF ScaleSizeWithFactor(const QSizeF &s, qreal factor)
{
    return { s.width() / factor, s.height() / factor };
}

// --- Transforms ---------------------------------------------------------------------

platform::AffineTransform RotationTransform(qreal angle, const QPointF &c)
{
    using platform::AffineTransform;
    return AffineTransform::concat(
        AffineTransform::concat(AffineTransform::translation(-c.x(), -c.y()), AffineTransform::rotation(angle)),
        AffineTransform::translation(c.x(), c.y()));
}

platform::AffineTransform TranslationTransform(qreal dx, qreal dy)
{
    return platform::AffineTransform::translation(dx, dy);
}

platform::AffineTransform ScaleTransform(qreal sx, qreal sy, const QPointF &c)
{
    using platform::AffineTransform;
    return AffineTransform::concat(AffineTransform::translation(-c.x(), -c.y()), AffineTransform::scaling(sx, sy));
}

// --- Angles in degrees ----------------------------------------------------------------

qreal GetAngleInFirstQuadrant(qreal angle)
{
    // Folds an angle from -180 to 180 into 0 to 90: 150, -30 and -150 all give 30. Angles outside
    // that range come back unchanged.
    if (angle > 90.0 && angle <= 180.0)
        return 180.0 - angle;
    if (angle >= -90.0 && angle < 0.0)
        return -angle;
    if (angle >= -180.0 && angle < -90.0)
        return 180.0 + angle;
    return angle;
}

// Undoes GetAngleInFirstQuadrant for the quadrant that quadrantAngle lies in: 30 becomes 150 for a
// quadrantAngle of 100, and -150 for one of -100.
qreal ConvertAngleToGivenQuadrant(qreal angle, qreal quadrantAngle)
{
    if (quadrantAngle > 90.0 && quadrantAngle <= 180.0)
        return 180.0 - angle;
    if (quadrantAngle >= -90.0 && quadrantAngle < 0.0)
        return -angle;
    if (quadrantAngle >= -180.0 && quadrantAngle < -90.0)
        return angle - 180.0;
    return angle;
}

// --- Cubic segments --------------------------------------------------------------------

QPointF NearestPointOnCurve(const QPointF &P, const CubicSegment &V, qreal *t)
{
    // (Q(t) − P)·Q'(t) as a degree-5 polynomial in Bernstein form.
    static constexpr qreal z[3][4] = { { 1.0, 0.6, 0.3, 0.1 }, { 0.4, 0.6, 0.6, 0.4 }, { 0.1, 0.3, 0.6, 1.0 } };
    QPointF c[4], d[3];
    for (int i = 0; i < 4; ++i)
        c[i] = V[i] - P;
    for (int i = 0; i < 3; ++i)
        d[i] = 3.0 * (V[i + 1] - V[i]);
    QPointF W[6];
    // With x running evenly from 0 to 1, x equals the parameter t, so a crossing of the x axis can
    // be read off as a t.
    for (int k = 0; k <= 5; ++k)
        W[k] = { k / 5.0, 0.0 };
    for (int k = 0; k <= 5; ++k) {
        // The limits keep j within the three points of d and i within the four of c. Each factor
        // z[j][i] is C(2, j) * C(3, i) / C(5, i + j), from multiplying two Bernstein forms;
        // z[0][1] is 3 / 5 = 0.6.
        for (int i = std::max(0, k - 2); i <= std::min(k, 3); ++i) {
            const int j = k - i;
            W[k].ry() += DotProduct(d[j], c[i]) * z[j][i];
        }
    }

    qreal roots[kMaximumRoots];
    const int count = FindRoots(W, roots, 0);
    // The nearest point may be an end of the curve, where the polynomial need not be zero, so both
    // ends are tested as well. On a tie the earlier candidate stays.
    qreal best = DiffPointSquaredLength(P, V[0]);
    qreal bestT = 0.0;
    for (int i = 0; i < count; ++i) {
        const qreal distance = DiffPointSquaredLength(P, Bezier(V.data(), 3, roots[i]));
        if (distance < best) {
            best = distance;
            bestT = roots[i];
        }
    }
    if (DiffPointSquaredLength(P, V[3]) < best)
        bestT = 1.0;
    if (t)
        *t = bestT;
    return Bezier(V.data(), 3, bestT);
}

// Uses de Casteljau's method: each row of the table blends neighbours of the row before, down to
// the single point at t. The first column holds the control points of the part before t, the
// diagonal those of the part after. Either output may be null, and otherwise needs room for degree
// + 1 points. A degree outside 0 to 5 returns V[0] and writes neither.
QPointF Bezier(const QPointF *V, int degree, qreal t, QPointF *left, QPointF *right)
{
    if (degree < 0 || degree > 5)
        return V[0];
    QPointF table[6][6];
    for (int j = 0; j <= degree; ++j)
        table[0][j] = V[j];
    for (int i = 1; i <= degree; ++i) {
        for (int j = 0; j <= degree - i; ++j)
            table[i][j] = (1.0 - t) * table[i - 1][j] + t * table[i - 1][j + 1];
    }
    for (int j = 0; j <= degree; ++j) {
        if (left)
            left[j] = table[j][0];
        if (right)
            right[j] = table[degree - j][j];
    }
    return table[degree][0];
}

qreal BezierSlope(const CubicSegment &V, qreal t)
{
    t = std::clamp(t, 0.0, 1.0);
    // Rewrites the cubic in powers of t, so that dx and dy can be taken as its derivative.
    const qreal cx = 3.0 * (V[1].x() - V[0].x());
    const qreal bx = 3.0 * (V[2].x() - V[1].x()) - cx;
    const qreal ax = V[3].x() - V[0].x() - cx - bx;
    const qreal cy = 3.0 * (V[1].y() - V[0].y());
    const qreal by = 3.0 * (V[2].y() - V[1].y()) - cy;
    const qreal ay = V[3].y() - V[0].y() - cy - by;
    const qreal dx = 3.0 * ax * t * t + 2.0 * bx * t + cx;
    const qreal dy = 3.0 * ay * t * t + 2.0 * by * t + cy;
    return std::atan2(dy, dx);
}

// Needs six points in W and room for kMaximumRoots values in roots. The depth is the level the
// search starts from, so 0 allows the most halvings.
int FindRoots(const QPointF *W, qreal *roots, int depth)
{
    int count = 0;
    findRoots(W, depth, roots, kMaximumRoots, count);
    return count;
}
