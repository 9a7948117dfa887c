/*
 * Checks how an arrow stroke sizes its heads, joins them to a trimmed body, draws the result and
 * is copied. Annotation plays the host that holds the width and colour, and Arrow bundles such a
 * host with a stroke of width 2. Most tests run the stroke along kShaft, so x in the expected
 * numbers is the distance along the line and y the distance off it. The drawing tests paint into a
 * bitmap and read back pixels. The last test replaces text attributes that are shared by the whole
 * process.
 */
#include "shared/geometry/DKArrowStroke.h"

#include "GeometryTestSupport.h"

#include "shared/geometry/BezierPathTransforms.h"

#include "platform/graphics/BitmapContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using geometrytest::expectRectNear;
using geometrytest::polyline;
using platform::BezierPath;

// An annotation as far as its stroke sees it.
class Annotation : public KLStroke::Host
{
public:
    qreal strokeWidth() const override { return mWidth; }
    void setStrokeWidth(qreal width) override { mWidth = width; }
    std::optional<platform::Color> strokeColor() const override { return mColor; }
    void setStrokeColor(const std::optional<platform::Color> &color) override { mColor = color; }

private:
    // Starts at 0, so a width of 2 found later can only have come from a stroke.
    qreal mWidth = 0.0;
    std::optional<platform::Color> mColor;
};

struct Arrow
{
    // Has to be declared before the stroke: members are initialised in order of declaration, and
    // the stroke is built from this host.
    std::shared_ptr<Annotation> host = std::make_shared<Annotation>();
    DKArrowStroke stroke { host };

    // Stroke width 2 with heads sized for it: W = L = 10.2.
    Arrow(qint32 startKind, qint32 endKind)
    {
        stroke.setArrowHeadAtStart(startKind);
        stroke.setArrowHeadAtEnd(endKind);
        // A hosted stroke starts with a head length of 0, so this call is needed even though the
        // width is already 2: it is what sizes the heads.
        stroke.setWidth(2);
    }
};

// Horizontal and 100 long, from the origin.
const BezierPath kShaft = polyline({ { 0, 0 }, { 100, 0 } });

// --- Sizes ------------------------------------------------------------------------------

TEST(ArrowStroke, HeadSizesFollowTheStrokeWidth)
{
    DKArrowStroke stroke;
    EXPECT_EQ(stroke.arrowHeadAtStart(), 0);
    EXPECT_EQ(stroke.arrowHeadAtEnd(), 1);
    // A stroke without a host has a plain head at its end. The head length is 10 although the
    // width is only 7.8.
    EXPECT_NEAR(stroke.arrowHeadWidth(), 7.8, 1e-12);
    EXPECT_EQ(stroke.arrowHeadLength(), 10.0);

    stroke.setWidth(2);
    EXPECT_NEAR(stroke.arrowHeadWidth(), 10.2, 1e-12);
    EXPECT_NEAR(stroke.arrowHeadLength(), 10.2, 1e-12);
    stroke.standardArrowForStrokeWidth(1.9);
    // The length equals the head width once that exceeds 10 and is held at 10 below it. The
    // changeover lies between stroke widths 1.9 and 1.92.
    EXPECT_EQ(stroke.arrowHeadLength(), 10.0);
    stroke.standardArrowForStrokeWidth(1.92);
    EXPECT_EQ(stroke.arrowHeadLength(), stroke.arrowHeadWidth());
}

TEST(ArrowStroke, AHostedStrokeStartsBareAndSetsItsHost)
{
    auto host = std::make_shared<Annotation>();
    // These values are there to be overwritten: constructing a stroke on a host resets the host to
    // width 2 and opaque black.
    host->setStrokeWidth(7);
    host->setStrokeColor(platform::Color { 1.0, 0.0, 0.0, 1.0 });
    const DKArrowStroke stroke(host);
    EXPECT_EQ(host->strokeWidth(), 2);
    EXPECT_EQ(host->strokeColor(), (platform::Color { 0.0, 0.0, 0.0, 1.0 }));
    EXPECT_EQ(stroke.styles(), host);
    EXPECT_EQ(stroke.arrowHeadAtStart(), 0);
    EXPECT_EQ(stroke.arrowHeadAtEnd(), 0);
    // No length yet; the heads get their size when a width is set.
    EXPECT_EQ(stroke.arrowHeadLength(), 0);
    EXPECT_FALSE(stroke.outlineColour());
    EXPECT_FALSE(stroke.dash());
}

// --- Arrow paths by head kind ----------------------------------------------------------------

struct KindCase
{
    const char *name;
    qint32 endKind;
    // Bounds of body and head together. The left edge of −1 is the round cap at the bare start,
    // half the stroke width of 2.
    QRectF bounds;
    // How far along the centre line the arrow is filled without a gap.
    qreal reach;
};

using ArrowHeadKind = testsupport::CaseTest<KindCase>;

// A line from (0, 0) to (100, 0) with stroke width 2 and L = W = 10.2. The
// plain head is 14.425 long at ±22.5°: its sides end 13.327 back from the
// tip and 5.520 off the line.
TEST_P(ArrowHeadKind, TrimsTheBodyAndPutsTheHeadOnTheEndPoint)
{
    Arrow arrow(0, GetParam().endKind);
    // The result is empty when no arrow can be made, so it is asserted before use.
    const std::optional<BezierPath> path = arrow.stroke.arrowPathFromOriginalPath(kShaft);
    ASSERT_TRUE(path);
    // Head and body overlap in one path. Under the even-odd rule the overlap would turn into a
    // hole.
    EXPECT_EQ(path->windingRule(), platform::WindingRule::NonZero);
    expectRectNear(path->bounds(), GetParam().bounds, 2e-3);
    // Where head and body overlap, the fill covers both.
    for (qreal x = 0.0; x <= GetParam().reach; x += 0.25)
        ASSERT_TRUE(path->containsPoint({ x, 0.3 })) << x;
}

// A dot has its centre on the end point, so it reaches 100 + 5.1 = 105.1. The first of three
// feathers is also centred there and reaches 100 + 4.08. A plain tip stops at 100 exactly. Numbers
// that name no kind still trim the body by 0.9 L = 9.18, to 90.82, and its cap ends at 91.82.
INSTANTIATE_TEST_SUITE_P(Kinds, ArrowHeadKind,
                         testing::Values(KindCase { "none", 0, { -1, -1, 102, 2 }, 100.5 },
                                         KindCase { "plain", 1, { -1, -5.5202, 101, 11.0404 }, 99 },
                                         // Body trimmed by 0.67 L to 93.17, round cap to 94.17, inside the head.
                                         KindCase { "inflected", 2, { -1, -5.1, 101, 10.2 }, 99 }, KindCase { "dot", 3, { -1, -5.1, 106.1, 10.2 }, 105 },
                                         KindCase { "one feather", 4, { -1, -5.1, 106.1, 10.2 }, 101.5 },
                                         // Feathers 0.8 L long, centred 0, 0.48 L and 0.96 L inside.
                                         KindCase { "three feathers", 6, { -1, -5.1, 105.08, 10.2 }, 99.5 },
                                         KindCase { "dimension line", 7, { -1, -5.5202, 101, 11.0404 }, 99 },
                                         KindCase { "barred", 8, { -1, -7.65, 101.25, 15.3 }, 99 },
                                         // Trimmed by 0.9 L to 90.82, nothing drawn beyond its cap.
                                         KindCase { "unknown 9", 9, { -1, -1, 92.82, 2 }, 91.5 },
                                         KindCase { "unknown -1", -1, { -1, -1, 92.82, 2 }, 91.5 }),
                         testsupport::CaseName());

TEST(ArrowStroke, DotsAndFeathersSitWhereTheyShould)
{
    Arrow dot(0, 3);
    // This call returns the head alone, without the body.
    const BezierPath circle = dot.stroke.arrowHeadForPathEnd(kShaft);
    expectRectNear(circle.bounds(), { 94.9, -5.1, 10.2, 10.2 }, 1e-3);

    // Two feathers 0.9 L long, their centres 0.675 L apart.
    Arrow two(0, 5);
    // The centres are at 100 and 93.115, and each feather reaches 4.59 to either side, so the pair
    // covers 88.525 … 104.59.
    expectRectNear(
        two.stroke.arrowHeadForPathEnd(kShaft).bounds(), { 100 - 6.885 - 4.59, -5.1, 6.885 + 9.18, 10.2 }, 1e-3);
    // At the start the feathers run into the path from its first point.
    expectRectNear(two.stroke.arrowHeadForPath(kShaft, 5, 0).bounds(), { -4.59, -5.1, 6.885 + 9.18, 10.2 }, 1e-3);
}

TEST(ArrowStroke, DoubleEndedArrowsHaveAHeadOnEachEndPoint)
{
    Arrow arrow(1, 1);
    const std::optional<BezierPath> path = arrow.stroke.arrowPathFromOriginalPath(kShaft);
    ASSERT_TRUE(path);
    // The heads hide both body caps, so the bounds run from 0 to 100 with no extra unit at either
    // end.
    expectRectNear(path->bounds(), { 0, -5.5202, 100, 11.0404 }, 2e-3);
    // Both tips are filled, the body between them too.
    for (const QPointF &p : { QPointF(0.5, 0), QPointF(99.5, 0), QPointF(50, 0.9) })
        EXPECT_TRUE(path->containsPoint(p)) << p.x();
    // The body is 2 wide, so 1.1 off the centre line is just outside.
    EXPECT_FALSE(path->containsPoint({ 50, 1.1 }));
}

TEST(ArrowStroke, HeadsFollowACurvedPath)
{
    BezierPath arc;
    // A quarter circle of radius 100 from (100, 0) to (0, 100). It arrives heading in −x, so the
    // head has to lie at larger x than its tip and slightly below y = 100.
    arc.appendArc({ 0, 0 }, 100, 0, 90);
    Arrow arrow(0, 1);
    const BezierPath head = arrow.stroke.arrowHeadForPathEnd(arc);
    // The tip is the arc's end point, the head lies along the arc's last stretch.
    EXPECT_TRUE(head.bounds().adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(QPointF(0, 100)));
    EXPECT_GT(head.bounds().x(), -1e-6);
    // The plain head is 14.425 long, so it fits within 15 when it lies almost level.
    EXPECT_LT(head.bounds().width(), 15);
    EXPECT_LT(head.bounds().y(), 100);
}

TEST(ArrowStroke, ShortOrMissingBodiesGiveNoArrow)
{
    Arrow arrow(1, 1);
    BezierPath move;
    move.moveTo({ 1, 1 });
    // A path that is a single point has no direction and no body.
    EXPECT_FALSE(arrow.stroke.arrowPathFromOriginalPath(move));
    // Five units are less than the depth of either head, which leaves no body between them. The
    // path is refused rather than drawn as heads alone.
    EXPECT_FALSE(arrow.stroke.arrowPathFromOriginalPath(polyline({ { 0, 0 }, { 5, 0 } })));
    EXPECT_EQ(arrow.stroke.addExtraSpaceOccupiedForPath(move), QRectF());
}

TEST(ArrowStroke, OnlyTheBodyIsDashed)
{
    Arrow arrow(0, 1);
    // 4 on, 4 off in line widths: 8 and 8 at stroke width 2.
    arrow.stroke.setDash(DKLineDash::dashWithPattern(std::array<qreal, 2> { 4, 4 }.data(), 2));
    // Dashes cover 0 … 8 and 16 … 24 and so on, with a gap from 88 to 96. The points at 92 and 99
    // tell head from body: 92 falls into that gap and is filled only because the head is not
    // dashed.
    const std::optional<BezierPath> path = arrow.stroke.arrowPathFromOriginalPath(kShaft);
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->containsPoint({ 4, 0 }));
    EXPECT_FALSE(path->containsPoint({ 12, 0 }));
    EXPECT_TRUE(path->containsPoint({ 20, 0 }));
    // The head is whole.
    for (qreal x : { 88.0, 92.0, 96.0, 99.0 })
        EXPECT_TRUE(path->containsPoint({ x, 0 })) << x;
}

TEST(ArrowStroke, ExtraSpace)
{
    Arrow arrow(0, 0);
    // The space asked for is 100 each way even for a thin arrow without heads.
    EXPECT_EQ(arrow.stroke.extraSpaceNeeded(), QSizeF(100, 100));
    // The arrow path's outline, stroked with its own width of 1.
    expectRectNear(arrow.stroke.addExtraSpaceOccupiedForPath(kShaft), { -1.5, -1.5, 103, 3 }, 2e-3);
}

// --- Drawing and copies ---------------------------------------------------------------------------

TEST(ArrowStroke, DrawsInTheHostColourWithAnOutline)
{
    auto bitmap = platform::BitmapContext::create({ 120, 40 }, platform::BitmapFormat::PremultipliedARGB32);
    ASSERT_TRUE(bitmap);
    Arrow arrow(0, 1);
    // Set on the host and not through the stroke, so the body becomes 4 wide while the heads keep
    // the size they got for 2.
    arrow.host->setStrokeWidth(4);
    arrow.host->setStrokeColor(platform::Color { 1.0, 0.0, 0.0, 1.0 });
    arrow.stroke.setOutlineColour(QColor(Qt::blue), 2);
    {
        platform::GraphicsContext::Scope scope(*bitmap);
        arrow.stroke.drawPath(polyline({ { 10, 20 }, { 110, 20 } }));
    }
    const QImage image = bitmap->makeImage();
    // The body covers y 18 … 22 and the outline 17 … 19, so row 19 is clear of it and shows the
    // fill. With a width of 2 this row would be blue, which shows that the host's width is read
    // when drawing.
    EXPECT_EQ(image.pixelColor(50, 19), QColor(Qt::red));
    // The outline covers the body's edge, 2 units above the centre line.
    EXPECT_EQ(image.pixelColor(50, 17).blue(), 255);
    EXPECT_EQ(image.pixelColor(50, 10).alpha(), 0);
    // The fill colour set for drawing is still in the context afterwards.
    EXPECT_EQ(bitmap->fillColor(), QColor(Qt::red));
}

TEST(ArrowStroke, DrawsNothingWithoutAHostOrAContext)
{
    auto bitmap = platform::BitmapContext::create({ 120, 40 }, platform::BitmapFormat::PremultipliedARGB32);
    ASSERT_TRUE(bitmap);
    DKArrowStroke orphan;
    {
        platform::GraphicsContext::Scope scope(*bitmap);
        orphan.drawPath(polyline({ { 10, 20 }, { 110, 20 } }));
    }
    // (105, 20) lies inside the place where the head would be.
    EXPECT_EQ(bitmap->makeImage().pixelColor(105, 20).alpha(), 0);
    Arrow arrow(0, 1);
    // The scope has ended, so no context is current. The call only has to return.
    arrow.stroke.drawPath(kShaft);
}

TEST(ArrowStroke, ACopyDrawsTheSameArrowAndLeavesTheHostAlone)
{
    // Each property is set to something other than its starting value, so one that is not copied
    // fails its check.
    Arrow arrow(6, 8);
    arrow.host->setStrokeWidth(5);
    arrow.stroke.setArrowHeadLength(14);
    arrow.stroke.setDimensioningLineOptions(3);
    arrow.stroke.setFormatter(QStringLiteral("0.0"));
    // Replaces the pattern of the formatter set just before; the copy is expected to show 0.00.
    arrow.stroke.setFormat(QStringLiteral("0.00"));
    arrow.stroke.setOutlineColour(QColor(Qt::green), 1.5);
    arrow.stroke.setDash(DKLineDash::defaultDash());

    const std::unique_ptr<KLStroke> copied = arrow.stroke.copyWithZone();
    const auto *copy = dynamic_cast<const DKArrowStroke *>(copied.get());
    ASSERT_TRUE(copy);
    // Constructing a stroke on a host resets the host's width to 2. The copy shares this host, so
    // copying has to leave the 5 in place.
    EXPECT_EQ(arrow.host->strokeWidth(), 5);
    EXPECT_EQ(copy->styles(), arrow.host);
    EXPECT_EQ(copy->arrowHeadAtStart(), 6);
    EXPECT_EQ(copy->arrowHeadAtEnd(), 8);
    EXPECT_EQ(copy->arrowHeadLength(), 14);
    EXPECT_EQ(copy->dimensioningLineOptions(), 3);
    EXPECT_EQ(copy->formatter(), QStringLiteral("0.00"));
    EXPECT_EQ(copy->outlineColour(), QColor(Qt::green));
    EXPECT_EQ(copy->outlineWidth(), 1.5);
    EXPECT_EQ(copy->dash(), DKLineDash::defaultDash());
    // Comparing the finished paths also covers whatever the accessors above do not reach.
    EXPECT_EQ(copy->arrowPathFromOriginalPath(kShaft), arrow.stroke.arrowPathFromOriginalPath(kShaft));
}

TEST(ArrowStroke, FormatsNeedAFormatter)
{
    DKArrowStroke stroke;
    // With no formatter to change, the format is dropped and none is created.
    stroke.setFormat(QStringLiteral("0.0"));
    EXPECT_FALSE(stroke.formatter());
}

TEST(ArrowStroke, TheStandardDimensionLineAndItsTextAttributes)
{
    const DKArrowStroke &line = DKArrowStroke::standardDimensioningLine();
    // Every call returns the same object, not a new one.
    EXPECT_EQ(&line, &DKArrowStroke::standardDimensioningLine());
    EXPECT_EQ(line.arrowHeadAtStart(), 7);
    EXPECT_EQ(line.arrowHeadAtEnd(), 7);
    EXPECT_EQ(line.dimensioningLineOptions(), 1);
    EXPECT_EQ(line.arrowHeadLength(), 12);
    EXPECT_EQ(line.arrowHeadWidth(), 7);

    // The attributes are static, so the defaults have to be read before the setter below replaces
    // them.
    const platform::TextAttributes attributes = DKArrowStroke::dimensioningLineTextAttributes();
    ASSERT_TRUE(attributes.font);
    EXPECT_EQ(attributes.font->pointSizeF(), 11.0);
    EXPECT_EQ(attributes.foregroundColor, QColor(Qt::black));
    ASSERT_TRUE(attributes.paragraphStyle);
    EXPECT_EQ(attributes.paragraphStyle->alignment, platform::TextAlignment::Center);

    platform::TextAttributes red;
    red.foregroundColor = QColor(Qt::red);
    // Replaces the attributes as a whole: the set read back equals red, which has no font or
    // paragraph style set here. It stays in force for later code in this process.
    DKArrowStroke::setDimensioningLineTextAttributes(red);
    EXPECT_EQ(DKArrowStroke::dimensioningLineTextAttributes(), red);
}

} // namespace
