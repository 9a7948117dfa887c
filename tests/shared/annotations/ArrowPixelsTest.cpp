// Lines and arrows drawn into pixels: every painted pixel inside the area the
// object reports, the shaft as wide as the stroke, and the heads where the
// arrow ends, at several widths and directions.
#include "AnnotationTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLBracedLine.h"
#include "shared/annotations/KLSmoothArrow.h"
#include "shared/annotations/KLStraightArrow.h"
#include "shared/annotations/KLStyledArrow.h"
#include "shared/geometry/BezierPathLength.h"

#include "platform/graphics/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

namespace geom = platform::geom;
using annotationtest::colourAt;
using annotationtest::kBlue;

// The drawing is 400 on a side and things are centred at 200, so the test arrows, reaching 120
// either way, keep a margin of 80 for their heads.
constexpr int kSide = 400;
const QPointF kCentre(200, 200);

QImage drawn(KLDrawableObject &object)
{
    std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(kSide, kSide);
    {
        // The scope makes the bitmap the drawing target and ends with the inner block, before the
        // image is taken.
        const platform::GraphicsContext::Scope scope(*bitmap);
        object.drawInRect({ 0, 0, kSide, kSide });
    }
    return bitmap->makeImage();
}

bool painted(const QImage &image, const QPointF &point)
{
    // Half covered or more counts as painted, so a soft edge evens out when widths are measured.
    return colourAt(image, point.x(), point.y()).alpha() > 127;
}

// Painted pixels whose square lies wholly outside the rectangle.
int paintedOutside(const QImage &image, const QRectF &rect)
{
    int outside = 0;
    for (int row = 0; row < image.height(); ++row) {
        // Drawing coordinates have y pointing up while image rows count down: row 0 of a 400 high
        // image covers y from 399 to 400.
        const qreal y = image.height() - 1 - row;
        for (int x = 0; x < image.width(); ++x) {
            // Strict comparisons put a pixel that only touches the edge outside. With the left
            // edge at 10, pixel 9 covers 9 to 10 and is outside, pixel 10 is inside.
            const bool inside = x + 1 > geom::minX(rect) && x < geom::maxX(rect) && y + 1 > geom::minY(rect)
                && y < geom::maxY(rect);
            // Unlike painted(), the faintest trace counts here, so callers grow the rectangle by
            // one pixel to allow for smoothed edges.
            outside += image.pixelColor(x, row).alpha() > 0 && !inside;
        }
    }
    return outside;
}

// How much of the line through the point along the direction is painted.
qreal crossWidth(const QImage &image, const QPointF &point, const QPointF &direction, qreal reach)
{
    // Samples a quarter point apart: a band 3 wide gives about 12 hits, and 12 * 0.25 is 3 again.
    // The direction must have length 1, or the result is not in points.
    constexpr qreal kStep = 0.25;
    int hits = 0;
    // The walk does not stop at gaps, so separate painted strips add up. A band wider than twice
    // the reach is cut off at about that length, so callers pass a generous reach.
    for (qreal t = -reach; t <= reach; t += kStep)
        hits += painted(image, point + t * direction);
    return hits * kStep;
}

QPointF unit(qreal radians)
{
    // Takes radians. Degrees are converted by the caller; the slope that pointOnPathAtLength
    // reports is passed in as it is.
    return { std::cos(radians), std::sin(radians) };
}

QPointF normal(const QPointF &direction)
{
    // A quarter turn that keeps the length: (1, 0) becomes (0, 1).
    return { -direction.y(), direction.x() };
}

// One way to build an arrow between two points. All kinds take the same arguments so that one test
// can run them; the straight one ignores the bend.
struct Shaft
{
    const char *name;
    std::function<std::shared_ptr<KLDrawableObject>(const QPointF &start, const QPointF &bend, const QPointF &end,
                                                    qreal width, bool doubleEnded)>
        make;
};

QVariantMap arrowProperties(qint32 type, qreal width, bool doubleEnded)
{
    return { { kArrowKey, type }, { kStrokeWidthKey, width }, { kStrokeColorKey, kBlue }, { kDoubleEndedKey, doubleEnded } };
}

std::shared_ptr<KLStraightArrow> straightArrow(qint32 type, qreal width, bool doubleEnded)
{
    auto arrow = std::make_shared<KLStraightArrow>();
    // Initialising alone gives no body. The properties name the arrow type and so bring the shaft,
    // which has to exist before points or a path are set.
    arrow->initStraightArrowWithLayer(nullptr, nullptr);
    arrow->setProperties(arrowProperties(type, width, doubleEnded));
    return arrow;
}

const Shaft kShafts[] = {
    { "straight",
      [](const QPointF &start, const QPointF &, const QPointF &end, qreal width, bool doubleEnded) {
          std::shared_ptr<KLStraightArrow> arrow = straightArrow(KLStraightArrow::kStraightShaft, width, doubleEnded);
          // The straight shaft is built as a drag would build it: go to the start, begin the line,
          // go to the end, continue the line. The order decides which point becomes which end.
          arrow->moveToLocation(start);
          arrow->initialLineCreation();
          arrow->moveToLocation(end);
          arrow->continueLineCreation();
          return arrow;
      } },
    { "sharp-cornered",
      [](const QPointF &start, const QPointF &bend, const QPointF &end, qreal width, bool doubleEnded) {
          std::shared_ptr<KLStraightArrow> arrow
              = straightArrow(KLStraightArrow::kSharpCorneredShaft, width, doubleEnded);
          platform::BezierPath path;
          path.moveTo(start);
          path.lineTo(bend);
          path.lineTo(end);
          arrow->setAsCanonicalPath(path);
          return arrow;
      } },
    { "round-cornered",
      [](const QPointF &start, const QPointF &bend, const QPointF &end, qreal width, bool doubleEnded) {
          std::shared_ptr<KLStraightArrow> arrow
              = straightArrow(KLStraightArrow::kRoundCorneredShaft, width, doubleEnded);
          platform::BezierPath path;
          path.moveTo(start);
          // The corner is rounded between the middles of the two legs. Both control points lie on
          // the bend, so the curve leaves and arrives along the legs without a kink.
          path.lineTo((start + bend) / 2);
          path.curveTo((bend + end) / 2, bend, bend);
          path.lineTo(end);
          arrow->setAsCanonicalPath(path);
          return arrow;
      } },
    { "smooth",
      [](const QPointF &start, const QPointF &bend, const QPointF &end, qreal width, bool doubleEnded) {
          auto arrow = std::make_shared<KLSmoothArrow>();
          arrow->initWithLayer(nullptr, nullptr);
          arrow->setProperties(arrowProperties(KLSmoothArrow::kDraggedArrow, width, doubleEnded));
          // Knots are joined in the order they are added, so the start must come first for the
          // head to land on the end.
          for (const QPointF &knot : { start, bend, end })
              arrow->addKnotPoint(knot);
          return arrow;
      } },
};

// The head of a stroke width: its sides are hypot(L, W) long at half of
// atan(W / L) from its axis.
struct Head
{
    // Length of the head measured along its axis, from the tip to its back.
    qreal axial;
    qreal halfAngle;
};

Head headFor(qreal strokeWidth)
{
    const qreal w = 2.4 * strokeWidth + 5.4;
    // The floor of 10 matters only for strokes thinner than about 1.9; the widths tested here are
    // above that. Width 3 gives w = l = 12.6, a half angle of 22.5° and an axial length of about
    // 16.5.
    const qreal l = std::max(w, 10.0);
    const qreal halfAngle = std::atan2(w, l) / 2;
    return { std::hypot(w, l) * std::cos(halfAngle), halfAngle };
}

TEST(ArrowPixels, ArrowsLandInTheirBoundsWithTheirHeadsOnTheEnds)
{
    const qreal widths[] = { 3, 6, 12 };
    const qreal angles[] = { 0, 60, 135, 250 };
    for (const Shaft &shaft : kShafts) {
        for (qreal width : widths) {
            for (qreal degrees : angles) {
                for (bool doubleEnded : { false, true }) {
                    SCOPED_TRACE(QStringLiteral("%1, width %2, %3°, %4")
                                     .arg(QLatin1String(shaft.name))
                                     .arg(width)
                                     .arg(degrees)
                                     .arg(doubleEnded ? QStringLiteral("two heads") : QStringLiteral("one head"))
                                     .toStdString());
                    const QPointF along = unit(degrees * std::numbers::pi / 180);
                    // The arrow is 240 long whatever its direction, with the bend 30 to the side
                    // of its middle, so the expected sizes depend on the stroke width alone.
                    const QPointF start = kCentre - 120 * along;
                    const QPointF end = kCentre + 120 * along;
                    std::shared_ptr<KLDrawableObject> arrow
                        = shaft.make(start, kCentre + 30 * normal(along), end, width, doubleEnded);
                    const QImage image = drawn(*arrow);

                    const QRectF area = arrow->boundsWithoutSelection();
                    // The full bounds may be larger, but they must cover the area without the
                    // selection.
                    EXPECT_TRUE(geom::containsRect(arrow->bounds(), area));
                    EXPECT_EQ(paintedOutside(image, geom::inset(area, -1, -1)), 0);

                    // The shaft between the heads and the corner is as wide
                    // as the stroke.
                    const platform::BezierPath path = arrow->transformedPath();
                    const qreal length = geometry::length(path);
                    qreal slope = 0;
                    // At least 72 points in, this is past the longest head, about 44.7 at width
                    // 12. The round corner starts a quarter of the way along and is already
                    // bending here, so the cut follows the slope at this very point and not the
                    // arrow's overall direction.
                    const QPointF shaftPoint = geometry::pointOnPathAtLength(path, 0.3 * length, &slope);
                    EXPECT_NEAR(crossWidth(image, shaftPoint, normal(unit(slope)), 3 * width), width, 1.5);

                    // A head where the arrow ends, and at its start only when
                    // it is double ended.
                    const Head head = headFor(width);
                    // Cutting the head at 0.6 of its length, its width is twice the distance from
                    // the tip times the tangent of the half angle. For width 3 that is 2 * 9.9 *
                    // 0.414, about 8.2, far enough from the bare shaft's 3 for a tolerance of 2 to
                    // tell them apart.
                    const qreal back = 0.6 * head.axial;
                    const qreal headCross = 2 * back * std::tan(head.halfAngle);
                    // Called only for the slope. A bent shaft does not arrive along the line from
                    // start to end, so the head is measured across the shaft's own last direction.
                    geometry::pointOnPathAtLength(path, length, &slope);
                    const QPointF endDirection = unit(slope);
                    const qreal atEnd = crossWidth(image, end - back * endDirection, normal(endDirection), 3 * width + 20);
                    EXPECT_NEAR(atEnd, headCross, 2.0);
                    geometry::pointOnPathAtLength(path, 0, &slope);
                    const QPointF startDirection = unit(slope);
                    // The slope at the start points into the arrow, hence plus here and minus at
                    // the end. With one head the same cut meets the bare shaft.
                    const qreal atStart
                        = crossWidth(image, start + back * startDirection, normal(startDirection), 3 * width + 20);
                    EXPECT_NEAR(atStart, doubleEnded ? headCross : width, 2.0);
                    EXPECT_TRUE(painted(image, end - 2 * endDirection));
                }
            }
        }
    }
}

// Braces drawn at every turn and width stay inside their bounds.
TEST(ArrowPixels, BracesLandInTheirBounds)
{
    using Init = void (KLBracedLine::*)(std::shared_ptr<KLDrawingViewLayer>, std::shared_ptr<KLDrawingViewLayer>);
    // The kinds differ only in their initialiser, so pointers to the member functions let one loop
    // cover them.
    const Init braces[] = { &KLBracedLine::initCurlyBracedLineInLayer, &KLBracedLine::initRoundBracedLineInLayer,
                            &KLBracedLine::initSquareBracedLineInLayer };
    for (Init init : braces) {
        for (qreal width : { 3.0, 6.0, 12.0 }) {
            for (qreal degrees : { 0.0, 60.0, 135.0, 250.0 }) {
                SCOPED_TRACE(QStringLiteral("width %1, %2°").arg(width).arg(degrees).toStdString());
                auto brace = std::make_shared<KLBracedLine>();
                ((*brace).*init)(nullptr, nullptr);
                brace->setProperties({ { kStrokeWidthKey, width }, { kStrokeColorKey, kBlue } });
                brace->moveToLocation(kCentre);
                brace->setSize({ 60, 200 });
                brace->rotateByAngle(degrees);
                const QImage image = drawn(*brace);
                EXPECT_EQ(paintedOutside(image, geom::inset(brace->boundsWithoutSelection(), -1, -1)), 0);
                EXPECT_TRUE(geom::containsRect(brace->bounds(), brace->boundsWithoutSelection()));
                // The brace's tip lies on its right edge at half its height.
                const QPointF tip = brace->transform().transformPoint({ 0.5, 0 });
                // The brace is 60 wide and the transform takes unit coordinates, so this point
                // lies 3 points plus half the stroke inside the right edge: for width 6 that is
                // 0.5 - 0.05 - 0.05 = 0.4, or 6 points in. Either point painted is enough.
                const QPointF inwards = brace->transform().transformPoint({ 0.5 - 3 / 60.0 - width / 120.0, 0 });
                EXPECT_TRUE(painted(image, inwards) || painted(image, tip));
            }
        }
    }
}

// The styled arrow's head keeps its proportions at the width it has and its
// tail runs, at the head's thickness, all the way to the end point.
TEST(ArrowPixels, TheStyledArrowStretchesItsArtworkBetweenItsPoints)
{
    // A head width of 0 leaves the size to the arrow itself.
    for (qreal headWidth : { 0.0, 80.0 }) {
        for (qreal degrees : { 0.0, 60.0, 135.0, 250.0 }) {
            SCOPED_TRACE(QStringLiteral("head %1, %2°").arg(headWidth).arg(degrees).toStdString());
            const QPointF along = unit(degrees * std::numbers::pi / 180);
            const QPointF start = kCentre - 120 * along;
            const QPointF end = kCentre + 120 * along;
            auto arrow = std::make_shared<KLStyledArrow>();
            arrow->initWithLayer(nullptr, nullptr);
            arrow->setProperties({ { kStrokeColorKey, kBlue } });
            arrow->setStartPoint(start);
            arrow->setEndPoint(end);
            arrow->setHeadWidth(headWidth);
            const QImage image = drawn(*arrow);
            EXPECT_EQ(paintedOutside(image, geom::inset(arrow->boundsWithoutSelection(), -1, -1)), 0);

            // The artwork is 200 wide; its head 44 wide, 36 high, with its
            // tip on the left; its tail 12 high after the head and 7 at its end.
            const qreal scale = arrow->headWidth() / 44;
            // At 240 long the arrow exceeds the 200 wide artwork, so the automatic head keeps its
            // full 44 and the scale is 1.
            EXPECT_NEAR(scale, headWidth > 0 ? 80.0 / 44 : 1.0, 1e-9);
            const QPointF across = normal(along);
            // The tip is on the start point here. Three points inside either end must be painted
            // and three points beyond must not.
            EXPECT_TRUE(painted(image, start + 3 * along));
            EXPECT_FALSE(painted(image, start - 3 * along));
            EXPECT_TRUE(painted(image, end - 3 * along));
            EXPECT_FALSE(painted(image, end + 3 * along));
            // The head widens evenly from its tip, so at 0.7 of its length it is 0.7 of its full
            // height: 25.2 at scale 1.
            EXPECT_NEAR(crossWidth(image, start + 0.7 * arrow->headWidth() * along, across, 60), 36 * 0.7 * scale, 2.5);
            const qreal tailStart = 30 * scale;
            // The tail thins from 12 to 7 between tailStart and the end at 240, and the centre is
            // 120 from the tip. At scale 1 that gives 12 - 5 * 90 / 210, about 9.9; only the
            // thickness is multiplied by the scale, since the tail's length is stretched to fit.
            const qreal atMiddle = 12 - 5 * (120 - tailStart) / (240 - tailStart);
            EXPECT_NEAR(crossWidth(image, kCentre, across, 60), atMiddle * scale, 2.0);
            EXPECT_NEAR(crossWidth(image, end - 4 * along, across, 60), 7 * scale, 2.0);
        }
    }
}

} // namespace
