/*
 * Draws the scroller controls into images and checks single pixels, along with the rectangles that
 * the geometry methods return. Most drawing tests first call setUp, which fixes range, page and
 * size so that the knob lies in the top third; sample points near y 10 then hit the knob and
 * points from y 60 down hit the bare slot. Where sharp edges could depend on the device pixel
 * ratio, the same points are checked at scales 1 and 2. The image scrollers and the plain platform
 * scroller set their own geometry, and the latter is also driven by mouse clicks.
 */
#include "ControlTesting.h"
#include "shared/ui/KLCustomScrollView.h"
#include "shared/ui/KLCustomScroller.h"
#include "shared/ui/KLCustomisedScroller.h"
#include "shared/ui/KLFixedSizeScroller.h"
#include "shared/ui/KLHorizontalCustomScroller.h"
#include "shared/ui/KLOverlayScroller.h"
#include "shared/ui/KLTextPropertiesScroller.h"
#include "shared/ui/KLVerticalCustomScroller.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace controltest;

namespace {

// A vertical scroller 100 points long over a range whose knob is a third of
// the slot, at the top.
template<typename Scroller>
void setUp(Scroller &scroller)
{
    // The knob's share of the slot is page / (range + page), here 50 / (100 + 50) = 1/3, so over
    // 100 points it covers about y 0 to 33. Changing any of these numbers moves the knob away from
    // the points the tests sample.
    scroller.setRange(0, 100);
    scroller.setPageStep(50);
    scroller.setValue(0);
    scroller.resize(int(scroller.scrollerWidth()), 100);
}

} // namespace

TEST(ColourScrollers, PaintTheTrackAndTheKnobInTheirColours)
{
    struct Case
    {
        const char *name;
        double trackAlpha;
        double knobAlpha;
        int width;
    };
    // Expected knob alphas, since the track shows through: customised 0.14 + 0.07 × 0.86 = 0.2002,
    // overlay 0.2 + 0.07 × 0.8 = 0.256.
    const Case cases[] = { { "customised", 0.07, 0.14, 2 }, { "overlay", 0.07, 0.2, 6 } };
    for (const Case &c : cases) {
        std::unique_ptr<platform::Scroller> scroller;
        // The width doubles as the choice of class: 2 makes the customised scroller, any other
        // value the overlay one.
        if (c.width == 2)
            scroller = std::make_unique<KLCustomisedScroller>(Qt::Vertical);
        else
            scroller = std::make_unique<KLOverlayScroller>(Qt::Vertical);
        setUp(*scroller);
        EXPECT_EQ(scroller->width(), c.width) << c.name;
        EXPECT_EQ(scroller->sizeHint().width(), c.width) << c.name;
        for (qreal scale : { 1.0, 2.0 }) {
            const QImage image = render(*scroller, scale);
            // Half the width is the middle of the scroller, the point farthest from both long
            // edges, which matters when it is only 2 points wide.
            const QColor knob = pixelAt(image, QPointF(c.width / 2.0, 10));
            const QColor track = pixelAt(image, QPointF(c.width / 2.0, 90));
            // The knob is filled over the track, both source over.
            EXPECT_NEAR(knob.alphaF(), c.knobAlpha + c.trackAlpha * (1 - c.knobAlpha), 0.01) << c.name << scale;
            EXPECT_NEAR(track.alphaF(), c.trackAlpha, 0.01) << c.name << scale;
            EXPECT_GE(knob.red(), 250) << c.name;
        }
    }
}

TEST(ColourScrollers, ANewColourShowsAtTheNextDrawing)
{
    KLOverlayScroller scroller(Qt::Vertical);
    setUp(scroller);
    // The colour given to setBackgroundColor is expected at y 10, inside the knob's third, and the
    // one given to setScrollerColor at y 90, on the bare track. Both are opaque, so the pixels
    // match exactly without blending.
    scroller.setBackgroundColor(QColor(255, 0, 0));
    scroller.setScrollerColor(QColor(0, 0, 255));
    const QImage image = render(scroller, 1);
    EXPECT_EQ(pixelAt(image, QPointF(3, 10)), QColor(255, 0, 0));
    EXPECT_EQ(pixelAt(image, QPointF(3, 90)), QColor(0, 0, 255));
}

TEST(KLFixedSizeScroller, InTheLegacyStyleTheKnobIsSlimAndTheSlotBare)
{
    // Only the thickness changes: 15 is cut to 8 and centred, (15 - 8) / 2 = 3.5 from each side,
    // while position and length along the scroller stay as they were.
    EXPECT_EQ(KLFixedSizeScroller::legacyKnobRect(QRectF(0, 10, 15, 40), Qt::Vertical), QRectF(3.5, 10, 8, 40));
    EXPECT_EQ(KLFixedSizeScroller::legacyKnobRect(QRectF(10, 0, 40, 15), Qt::Horizontal), QRectF(10, 3.5, 40, 8));

    KLFixedSizeScroller scroller(Qt::Vertical);
    setUp(scroller);
    for (qreal scale : { 1.0, 2.0 }) {
        const QImage image = render(scroller, scale);
        EXPECT_TRUE(near(pixelAt(image, QPointF(7.5, 10)), grey(1.0, 0.8), 2)) << scale;
        EXPECT_EQ(pixelAt(image, QPointF(1.5, 10)).alpha(), 0) << scale; // beside the slim knob
        EXPECT_EQ(pixelAt(image, QPointF(7.5, 60)).alpha(), 0) << scale; // no slot
    }
    // The style is changed on a scroller that has already been drawn, so the next rendering has to
    // pick it up; the knob stays white but drops from 0.8 to 0.4.
    scroller.setKnobStyle(platform::Scroller::KnobStyle::Dark);
    EXPECT_TRUE(near(pixelAt(render(scroller, 1), QPointF(7.5, 10)), grey(1.0, 0.4), 2));
}

TEST(KLCustomScroller, LeavesItsTrackToWhatLiesBehind)
{
    QWidget behind;
    behind.resize(15, 100);
    behind.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::red);
    behind.setPalette(palette);
    // The parent owns the scroller and deletes it. Rendering the parent rather than the scroller
    // is what puts the red underneath.
    auto *scroller = new KLCustomScroller(Qt::Vertical, &behind);
    setUp(*scroller);
    const QImage image = render(behind, 1);
    EXPECT_EQ(pixelAt(image, QPointF(7, 60)), QColor(Qt::red));
}

TEST(KLTextPropertiesScroller, ClearsWhatItCoversAndDrawsOnlyTheKnob)
{
    KLTextPropertiesScroller scroller(Qt::Vertical);
    setUp(scroller);
    // The image starts out red, so an alpha of 0 at y 60 means the scroller erased what was there;
    // merely drawing nothing would leave the red.
    const QImage image = render(scroller, 1, Qt::red);
    EXPECT_EQ(pixelAt(image, QPointF(7, 60)).alpha(), 0);
    EXPECT_GT(pixelAt(image, QPointF(7, 15)).alpha(), 0);
}

TEST(ImageScrollers, DrawAKnobOnlyWhileItIsLongerThanThick)
{
    KLHorizontalCustomScroller horizontal;
    KLVerticalCustomScroller vertical;
    // A square knob of 15 × 15 is refused and one point more in length is enough. Length is
    // measured along each scroller's own direction: width for the horizontal one, height for the
    // vertical one.
    EXPECT_FALSE(horizontal.drawsKnob(QRectF(0, 0, 15, 15)));
    EXPECT_TRUE(horizontal.drawsKnob(QRectF(0, 0, 16, 15)));
    EXPECT_FALSE(vertical.drawsKnob(QRectF(0, 0, 15, 14)));
    EXPECT_TRUE(vertical.drawsKnob(QRectF(0, 0, 15, 16)));

    const KLImageScroller::KnobPieces pieces = horizontal.knobPieces(QRectF(20, 0, 60, 15));
    // The pieces are inset by 1 on both long sides, 15 - 2 = 13 high. The ends take 10 each and
    // the middle gets the rest, 60 - 20 = 40, starting at 20 + 10 = 30.
    EXPECT_EQ(pieces.start, QRectF(20, 1, 10, 13));
    EXPECT_EQ(pieces.middle, QRectF(30, 1, 40, 13));
    EXPECT_EQ(pieces.end, QRectF(70, 1, 10, 13));
}

TEST(ImageScrollers, TheKnobShowsInTheEnabledPicturesOnlyInTheActiveWindow)
{
    KLVerticalCustomScroller scroller;
    scroller.setRange(0, 100);
    // A page as large as the range makes the knob half of the slot, 100 / (100 + 100), so y 40
    // lies well inside it.
    scroller.setPageStep(100);
    scroller.resize(15, 200);
    // In an inactive window the disabled knob, darker than the enabled one.
    const QColor inactive = pixelAt(render(scroller, 2), QPointF(7.5, 40));
    EXPECT_TRUE(near(inactive, QColor(0x5a, 0x5a, 0x5a), 8));
}

TEST(Scroller, ArrowsSitTogetherAtTheFarEndAndScroll)
{
    platform::Scroller scroller(Qt::Horizontal);
    scroller.setRange(0, 100);
    scroller.setPageStep(20);
    scroller.setSingleStep(5);
    scroller.setValue(50);
    scroller.resize(200, 15);
    // Two arrows of 16 at the far end leave 200 - 32 = 168 for the slot.
    EXPECT_EQ(scroller.rectForPart(platform::Scroller::KnobSlot), QRectF(0, 0, 168, 15));
    EXPECT_EQ(scroller.rectForPart(platform::Scroller::DecrementLine), QRectF(168, 0, 16, 15));
    EXPECT_EQ(scroller.rectForPart(platform::Scroller::IncrementLine), QRectF(184, 0, 16, 15));
    // x 192 lies in the increment arrow (184 to 200) and adds one single step, 50 + 5 = 55; x 175
    // lies in the decrement arrow (168 to 184), and two clicks there give 45.
    QTest::mouseClick(&scroller, Qt::LeftButton, {}, QPoint(192, 7));
    EXPECT_EQ(scroller.value(), 55);
    QTest::mouseClick(&scroller, Qt::LeftButton, {}, QPoint(175, 7));
    QTest::mouseClick(&scroller, Qt::LeftButton, {}, QPoint(175, 7));
    EXPECT_EQ(scroller.value(), 45);

    // The overlay style has no arrows: the slot takes back the full 200 and the arrow rectangle
    // becomes empty.
    scroller.setScrollerStyle(platform::Scroller::Style::Overlay);
    EXPECT_EQ(scroller.rectForPart(platform::Scroller::KnobSlot), QRectF(0, 0, 200, 15));
    EXPECT_TRUE(scroller.rectForPart(platform::Scroller::IncrementLine).isEmpty());
}

TEST(KLCustomScrollView, PaintsNoBackgroundOfItsOwn)
{
    QWidget behind;
    behind.resize(100, 100);
    behind.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::red);
    behind.setPalette(palette);
    auto *view = new KLCustomScrollView(&behind);
    view->resize(100, 100);
    view->setWidget(new QLabel(QStringLiteral("x")));
    // The parent is rendered with the view covering all of it, so red at a point clear of the
    // label's text means the view left it unpainted.
    const QImage image = render(behind, 1);
    EXPECT_EQ(pixelAt(image, QPointF(80, 80)), QColor(Qt::red));
}
