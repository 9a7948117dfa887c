/*
 * Checks how points, rects and frames convert between views, windows and screens when most
 * coordinates have y pointing up and Qt's point down. The fixture shows two windows on two screens
 * with nested views of both orientations, and the tests compare conversions with numbers worked
 * out from those frames. Conversions build on each other: view to superview, up to the window,
 * then to the screen, and down again on the other side.
 */
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/WindowGeometry.h"

#include "UiTestSupport.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

using platform::Screen;
using platform::View;
using platform::WindowGeometry;

namespace {

// Its y runs down from the top edge, so its subviews' frames equal their Qt geometry.
class FlippedView : public View
{
public:
    using View::View;
    bool isFlipped() const override { return true; }
};

// Two windows: one 400 × 300 on the primary screen (scale 1), one 300 × 200
// on the second screen (scale 2), which lies right of the first and is 600
// points high, its top edge level with the primary's. Inside the first: an
// unflipped view, a flipped one inside it and an unflipped one inside that.
class TwoWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The numbers below hold only with two screens of the expected sizes. A failed assertion
        // in SetUp also keeps the test body from running.
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        outer = new View;
        first.addSubview(outer);
        // The frames are set before showAt gives the windows their sizes. The tests expect outer
        // to keep this frame, so its distance from the top edge has to follow the window's height.
        outer->setFrame(QRectF(50, 40, 200, 150));
        flipped = new FlippedView;
        outer->addSubview(flipped);
        flipped->setFrame(QRectF(10, 20, 100, 50));
        inner = new View;
        flipped->addSubview(inner);
        inner->setFrame(QRectF(5, 5, 20, 10));
        other = new View;
        second.addSubview(other);
        other->setFrame(QRectF(20, 30, 100, 80));
        // These rects are Qt's, with y down from the primary screen's top. The first window's
        // bottom edge is thus at 800 - 100 - 300 = 400 in y-up screen coordinates, the second's at
        // 800 - 50 - 200 = 550.
        ASSERT_TRUE(uitest::showAt(first, QRect(100, 100, 400, 300)));
        ASSERT_TRUE(uitest::showAt(second, QRect(1100, 50, 300, 200)));
    }

    View first;
    View second;
    // The windows delete these views along with themselves, so the fixture needs no TearDown.
    View *outer = nullptr;
    View *flipped = nullptr;
    View *inner = nullptr;
    View *other = nullptr;
};

} // namespace

TEST_F(TwoWindows, ScreensHaveYUpFramesAndTheirScaleFactors)
{
    const QList<Screen> screens = Screen::screens();
    ASSERT_EQ(screens.size(), 2);
    EXPECT_EQ(screens[0].name(), QStringLiteral("Primary"));
    EXPECT_EQ(screens[0].frame(), QRectF(0, 0, 1000, 800));
    EXPECT_EQ(screens[0].visibleFrame(), QRectF(0, 0, 1000, 800));
    EXPECT_EQ(screens[0].backingScaleFactor(), 1.0);
    // The second screen is 600 high with its top level with the primary's at 800, so its bottom
    // edge is at 800 - 600 = 200.
    EXPECT_EQ(screens[1].frame(), QRectF(1000, 200, 800, 600));
    EXPECT_EQ(screens[1].backingScaleFactor(), 2.0);

    EXPECT_EQ(Screen::screenAtPoint({ 500, 500 }), screens[0]);
    EXPECT_EQ(Screen::screenAtPoint({ 1500, 500 }), screens[1]);
    EXPECT_EQ(Screen::screenAtPoint({ 1500, 100 }), std::nullopt); // below the second screen
    // x = 1000 is already past the primary screen, whose right edge does not belong to it, and y =
    // 0 is below the second screen, which starts at 200.
    EXPECT_EQ(Screen::screenAtPoint({ 1000, 0 }), std::nullopt);

    EXPECT_EQ(first.backingScaleFactor(), 1.0);
    EXPECT_EQ(inner->backingScaleFactor(), 1.0);
    EXPECT_EQ(other->backingScaleFactor(), 2.0);
    // A view that is on no screen yet reports a scale of 1.
    View unshown;
    EXPECT_EQ(unshown.backingScaleFactor(), 1.0);
}

TEST_F(TwoWindows, FramesFollowTheSuperviewsOrientation)
{
    // Qt's y is the superview's height less the frame's top edge: 300 - (40 + 150) = 110 for
    // outer, and 150 - (20 + 50) = 80 for the flipped view.
    EXPECT_EQ(outer->geometry(), QRect(50, 110, 200, 150));
    EXPECT_EQ(flipped->geometry(), QRect(10, 80, 100, 50));
    // A flipped superview's coordinates are Qt's.
    EXPECT_EQ(inner->geometry(), QRect(5, 5, 20, 10));
    EXPECT_EQ(inner->frame(), QRectF(5, 5, 20, 10));
    EXPECT_EQ(flipped->frame(), QRectF(10, 20, 100, 50));
    EXPECT_EQ(first.frame(), QRectF(0, 0, 400, 300));
}

TEST_F(TwoWindows, PointsConvertBetweenViewsWindowsAndScreens)
{
    struct Case
    {
        const char *name;
        View *from;
        QPointF point;
        View *to; // nullptr: the window
        QPointF expected;
    };
    // In the flipped view, (5, 5) is 5 points below its top, so in outer it is (10 + 5, 20 + 50 -
    // 5) = (15, 65), and in the window (65, 105). Across windows it goes on to the screen point
    // (165, 505), less the second window's origin (1100, 550) and other's origin (20, 30), which
    // gives (-955, -75). Negative results are valid: the point just lies outside the target.
    const Case cases[] = {
        { "outer origin to window", outer, { 0, 0 }, nullptr, { 50, 40 } },
        { "flipped to outer", flipped, { 5, 5 }, outer, { 15, 65 } },
        { "outer to flipped", outer, { 15, 65 }, flipped, { 5, 5 } },
        { "flipped to window", flipped, { 5, 5 }, nullptr, { 65, 105 } },
        { "flipped to the window's view", flipped, { 5, 5 }, &first, { 65, 105 } },
        { "inner origin to flipped", inner, { 0, 0 }, flipped, { 5, 15 } },
        { "inner top-left to window", inner, { 0, 10 }, nullptr, { 65, 105 } },
        { "window to inner", nullptr, { 65, 105 }, inner, { 0, 10 } },
        { "second screen view to window", other, { 10, 10 }, nullptr, { 30, 40 } },
        { "across windows and screens", flipped, { 5, 5 }, other, { -955, -75 } },
        { "back across", other, { -955, -75 }, flipped, { 5, 5 } },
    };
    for (const Case &c : cases) {
        // A null from means window coordinates, so the target does the conversion. Each case
        // therefore needs a view on at least one side.
        const QPointF converted = c.from ? c.from->convertPointToView(c.point, c.to)
                                         : c.to->convertPointFromView(c.point, nullptr);
        EXPECT_EQ(converted, c.expected) << c.name;
    }
}

TEST_F(TwoWindows, WindowPointsConvertToYUpScreenPoints)
{
    struct Case
    {
        const char *name;
        QWidget *window;
        QPointF windowPoint;
        QPointF screenPoint;
    };
    const Case cases[] = {
        { "primary window origin", &first, { 0, 0 }, { 100, 400 } },
        { "primary window point", &first, { 65, 105 }, { 165, 505 } },
        { "primary window top", &first, { 0, 300 }, { 100, 700 } },
        { "second screen window point", &second, { 30, 40 }, { 1130, 590 } },
        { "second screen window top", &second, { 0, 200 }, { 1100, 750 } },
    };
    // Both directions are checked against the same pair, so an error that cancels out in a round
    // trip still shows.
    for (const Case &c : cases) {
        EXPECT_EQ(WindowGeometry::convertPointToScreen(*c.window, c.windowPoint), c.screenPoint) << c.name;
        EXPECT_EQ(WindowGeometry::convertPointFromScreen(*c.window, c.screenPoint), c.windowPoint) << c.name;
    }
    // A widget stands for its window.
    EXPECT_EQ(WindowGeometry::convertPointToScreen(*inner, { 65, 105 }), QPointF(165, 505));
}

TEST_F(TwoWindows, RectsConvertWithTheirOriginAtTheSmallerCorner)
{
    // The flipped rect's origin is its top-left corner, which lands at y = 70 in outer. The
    // result's origin must be the lower corner, so y is 70 - 10 = 60; converting the origin alone
    // would be off by the height.
    EXPECT_EQ(flipped->convertRectToView(QRectF(0, 0, 10, 10), outer), QRectF(10, 60, 10, 10));
    EXPECT_EQ(flipped->convertRectToView(QRectF(0, 0, 10, 10), nullptr), QRectF(60, 100, 10, 10));
    EXPECT_EQ(outer->convertRectFromView(QRectF(60, 100, 10, 10), nullptr), QRectF(10, 60, 10, 10));
    EXPECT_EQ(flipped->convertRectFromView(QRectF(10, 60, 10, 10), outer), QRectF(0, 0, 10, 10));
    const QRectF onScreen = WindowGeometry::convertRectToScreen(first, QRectF(60, 100, 10, 10));
    EXPECT_EQ(onScreen, QRectF(160, 500, 10, 10));
    EXPECT_EQ(WindowGeometry::convertRectFromScreen(first, onScreen), QRectF(60, 100, 10, 10));
    EXPECT_EQ(other->convertRectToView(QRectF(0, 0, 100, 80), nullptr), QRectF(20, 30, 100, 80));
}

TEST_F(TwoWindows, VisibleRectIsWhatTheSuperviewsLeave)
{
    // The flipped view reaches 10 points beyond its superview's right edge
    // once it is moved there.
    flipped->setFrame(QRectF(110, 20, 100, 50));
    // outer is 200 wide and the view starts at x = 110, which leaves 200 - 110 = 90 of its 100
    // points.
    EXPECT_EQ(flipped->visibleRect(), QRectF(0, 0, 90, 50));
    EXPECT_EQ(outer->visibleRect(), outer->bounds());
}
