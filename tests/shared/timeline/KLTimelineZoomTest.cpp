/*
 * Covers the arithmetic that links zoom, widths and times, and the decisions on when a view
 * scrolls. The zoom functions are static and keep nothing, so their cases are independent tables.
 * KLPlayHeadPaging does keep state: a scroll by the user switches its paging off until the needle
 * is visible again, which makes the order of updates matter.
 */
#include "shared/timeline/KLTimelineZoom.h"
#include "shared/timeline/KLPlayHeadPaging.h"

#include <gtest/gtest.h>

// A 10 s movie in a 1000-point scroll view: 976 points of visible content.
TEST(TimelineZoom, WidthsAndTheRulersSpanFollowTheSliderValue)
{
    const double visible = KLTimelineZoom::visibleContentWidth(1000);
    const double duration = 10;
    // The zoom counts points per second over the end time, here 12.5 s for a 10 s movie: 976 /
    // 12.5 = 78.08. The cast to float rounds it, hence the tolerances below.
    const float fit = float(KLTimelineZoom::zoomToFit(visible, duration));
    EXPECT_FLOAT_EQ(fit, 78.08f);
    EXPECT_EQ(KLTimelineZoom::label(fit), QStringLiteral("78.1%"));
    const struct
    {
        double zoom;
        double actual;
        double content;
        double spanned;
    } cases[] = { { fit, 976, 976, 12.5 }, { 156.16, 1952, 1952, 12.5 }, { 39.04, 488, 976, 25 } };
    // At half the fitting zoom the movie needs only 488 points, but the content still fills the
    // 976 visible ones and so spans 976 / 39.04 = 25 s.
    for (const auto &c : cases) {
        EXPECT_NEAR(KLTimelineZoom::actualWidth(c.zoom, duration), c.actual, 1e-3) << c.zoom;
        EXPECT_NEAR(KLTimelineZoom::contentWidth(c.zoom, visible, duration), c.content, 1e-3) << c.zoom;
        EXPECT_NEAR(KLTimelineZoom::spannedDuration(c.zoom, visible, duration), c.spanned, 1e-5) << c.zoom;
    }
    EXPECT_DOUBLE_EQ(KLTimelineZoom::mirrored(10, 10, 200), 200);
}

TEST(TimelineZoom, WithoutAMovieOrAWidthNothingDividesByZero)
{
    EXPECT_EQ(KLTimelineZoom::zoomToFit(976, 0), 0);
    // A scroll view of width 0 less the 24 points of margins gives -24.
    EXPECT_EQ(KLTimelineZoom::zoomToFit(-24, 10), 0) << "no scroll view yet";
    EXPECT_EQ(KLTimelineZoom::actualWidth(78, 0), 0);
    // With no duration to scale, the content falls back to the visible width.
    EXPECT_EQ(KLTimelineZoom::contentWidth(78, 976, 0), 976);
    EXPECT_EQ(KLTimelineZoom::spannedDuration(78, 976, 0), 0);
    EXPECT_EQ(KLTimelineZoom::spannedDuration(0, 976, 10), 0);
}

// Outside the view a pointer names no time: the player stays where it is.
TEST(TimelineZoom, APointerGivesATimeWithinTheMovie)
{
    const struct
    {
        double x;
        double timeAtX;
        std::optional<double> time;
    } cases[] = { { 0, 0, std::nullopt }, { 1000, 12, std::nullopt }, { 1200, 14, std::nullopt }, { -3, -0.5, std::nullopt }, { 5, -0.1, 0.0 }, { 300, 4, 4.0 }, { 900, 11, 10.0 } };
    // Both edges, 0 and 1000, already count as outside. Inside, the time is clamped to the movie:
    // -0.1 becomes 0 and 11 becomes 10.
    for (const auto &c : cases)
        EXPECT_EQ(KLTimelineZoom::timeForPointer(c.x, 1000, c.timeAtX, 10), c.time) << c.x;
}

TEST(TimelineZoom, AutoScrollingMovesTowardsTheEdgesNearThePointer)
{
    const QRectF visible(0, 0, 800, 120);
    const struct
    {
        QPointF pointer;
        QPointF offset;
    } cases[] = { { { 790, 60 }, { 2, 0 } }, { { 810, 60 }, { 2, 0 } }, { { 5, 5 }, { -2, -2 } }, { { 400, 60 }, { 0, 0 } }, { { 400, 100 }, { 0, 2 } }, { { 400, -3 }, { 0, -2 } } };
    // The step is 2 points however near or far the pointer is, even beyond the edge, and each axis
    // is decided by itself.
    for (const auto &c : cases)
        EXPECT_EQ(KLTimelineZoom::autoScrollOffset(c.pointer, visible), c.offset) << c.pointer.x() << "," << c.pointer.y();
}

namespace {

// A 22-point needle in a 3000-point track of which 800 points show from x = 1000.
KLPlayHeadPaging::Update needleAt(double x, bool interactive = false)
{
    KLPlayHeadPaging::Update update;
    update.needle = QRectF(x, 0, 22, 100);
    update.documentVisible = QRectF(1000, 0, 800, 100);
    update.trackVisible = update.documentVisible;
    update.trackViewWidth = 3000;
    update.interactiveScroll = interactive;
    return update;
}

} // namespace

TEST(PlayHeadPaging, TheNeedlePagesAtTheEdgesAndNoFurtherThanTheTrack)
{
    const struct
    {
        double needleX;
        double visibleX;
        std::optional<double> scrolled;
    } cases[] = { { 1400, 1000, std::nullopt }, { 1790, 1000, 1012 }, { 990, 1000, 990 }, { -10.5, 1000, 0 }, { 2980, 2100, 2200 } };
    // Paging right brings the needle's far edge into view: 1790 + 22 - 800 = 1012. Paging left
    // puts its near edge at the view's start. The result is held between 0 and 3000 - 800 = 2200.
    for (const auto &c : cases) {
        // A fresh object, so that no case inherits a hold from the one before.
        KLPlayHeadPaging paging;
        KLPlayHeadPaging::Update update = needleAt(c.needleX);
        update.documentVisible.moveLeft(c.visibleX);
        update.trackVisible.moveLeft(c.visibleX);
        EXPECT_EQ(paging.scrollPositionForUpdate(update), c.scrolled) << c.needleX;
    }
}

TEST(PlayHeadPaging, AUserScrollHoldsPagingUntilTheNeedleIsSeenAgain)
{
    KLPlayHeadPaging paging;
    KLPlayHeadPaging::Update dragging = needleAt(1790);
    dragging.dragAndDropSession = true;
    EXPECT_EQ(paging.scrollPositionForUpdate(dragging), std::nullopt) << "no paging during a drag and drop";
    // Unlike a user scroll, a drag only skips its own update and leaves no hold behind.
    EXPECT_FALSE(paging.disableAutoScroll());

    EXPECT_EQ(paging.scrollPositionForUpdate(needleAt(1790, true)), std::nullopt);
    EXPECT_TRUE(paging.disableAutoScroll()) << "the user scrolls";
    EXPECT_EQ(paging.scrollPositionForUpdate(needleAt(2500)), std::nullopt) << "scrolled away: stays off";
    EXPECT_TRUE(paging.disableAutoScroll());
    // The needle 1790…1812 shows only in part before the edge at 1800, and that is enough to end
    // the hold.
    EXPECT_EQ(paging.scrollPositionForUpdate(needleAt(1790)), std::nullopt) << "seen again: on, but this update does not page";
    EXPECT_FALSE(paging.disableAutoScroll());
    EXPECT_EQ(paging.scrollPositionForUpdate(needleAt(1790)), 1012);
}
