/*
 * Checks, against a running Xvfb server, when a wait for windows to leave the screen ends and what
 * it answers. Tests map windows through TestDesktop, pass their ids to ScreenClearanceXcb::watch
 * and run the event loop until the whenCleared callback fills `result`. The desktop and the
 * clearance work on the same display, so what a test does to a window reaches the wait as server
 * events. The limit runs on a ManualClock that the tests move by hand. The suite runs with and
 * without a compositing manager, since an unmapped window stops showing at a different moment in
 * each.
 */
#include "platform/capture/ScreenClearanceXcb.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ManualClock.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <optional>

using platform::ScreenClearanceXcb;

namespace {

using namespace std::chrono_literals;

constexpr QRgb kLeavingColour = 0xffd02020;
constexpr QRgb kStayingColour = 0xff2040e0;
// Long enough never to end a wait that an event ends; only the clock ends it.
constexpr auto kLimit = 300ms;

TestDesktop::WindowSpec windowSpec(const QRect &rect, QRgb colour)
{
    TestDesktop::WindowSpec spec;
    spec.rect = rect;
    spec.colour = colour;
    spec.title = "Leaving";
    return spec;
}

// One wait for windows to leave, with the clock of its limit in the test's hand.
class ScreenClearanceXcbTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.isRunning());
        if (compositing()) {
            ASSERT_TRUE(desktop.startCompositor());
        }
    }

    bool compositing() const { return GetParam(); }

    void startWaiting(const QList<quint32> &windows)
    {
        // Held in the fixture because destroying the watch drops the wait without an answer.
        watch = clearance.watch(windows);
        watch->whenCleared(kLimit, [this](bool cleared) { result = cleared; });
    }

    // The events the server made so far have reached the watch, and the wait has not ended.
    bool stillWaits()
    {
        // The order matters: the server first handles the test's requests, then the events they
        // caused are read, and only then can an answer posted to the event loop arrive.
        desktop.sync();
        clearance.readEvents();
        QCoreApplication::processEvents();
        return !result.has_value();
    }

    // The clock stands still meanwhile, so an end seen here comes from the windows and not from
    // the limit.
    bool waitForEnd()
    {
        return testsupport::processEventsUntil([this] { return result.has_value(); });
    }

    // The window as the screen shows it: a compositing manager draws a new window a moment after it is mapped.
    bool shows(const QRect &place, QRgb colour)
    {
        return testsupport::processEventsUntil([&] { return desktop.screen(place).pixel(place.width() / 2, place.height() / 2) == colour; });
    }

    void hide(xcb_window_t window)
    {
        xcb_unmap_window(desktop.connection(), window);
        // Without the flush the request could stay in xcb's output buffer; nothing here waits for
        // the server to carry it out.
        xcb_flush(desktop.connection());
    }

    // Declared in the order of need: the display's name opens the desktop and the clearance, and
    // the clearance takes the clock. Destruction runs the other way, so the watch goes before the
    // clearance that made it.
    XvfbDisplay display;
    TestDesktop desktop { display.displayName() };
    testsupport::ManualClock clock;
    ScreenClearanceXcb clearance { display.displayName(), clock };
    std::unique_ptr<platform::ScreenClearance::Watch> watch;
    // Empty while the wait is open, then true when the windows left and false when the limit came
    // first.
    std::optional<bool> result;
};

} // namespace

TEST_P(ScreenClearanceXcbTest, AWindowHasLeftOnceUnmappedAndTheScreenShowsWhatLayBelow)
{
    const QRect place(100, 100, 300, 200);
    const xcb_window_t below = desktop.createWindow(windowSpec(place.adjusted(-50, -50, 50, 50), kStayingColour));
    const xcb_window_t leaving = desktop.createWindow(windowSpec(place, kLeavingColour));
    ASSERT_NE(below, 0u);
    ASSERT_TRUE(shows(place, kLeavingColour));
    // Shifts to the 50 × 50 pixels at (50, 50), a corner of the lower window that the leaving one
    // does not cover.
    ASSERT_TRUE(shows(place.adjusted(-50, -50, -300, -200), kStayingColour));
    startWaiting({ leaving });
    EXPECT_TRUE(stillWaits());

    hide(leaving);
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(*result);
    // Taken at once: whatever shows is what the screen was drawn again with.
    const QImage screen = desktop.screen(place);
    // First, middle and last pixel, so an area drawn again only in part fails.
    EXPECT_EQ(screen.pixel(0, 0), kStayingColour);
    EXPECT_EQ(screen.pixel(place.width() / 2, place.height() / 2), kStayingColour);
    EXPECT_EQ(screen.pixel(place.width() - 1, place.height() - 1), kStayingColour);
}

TEST_P(ScreenClearanceXcbTest, AnUnmappedWindowStillShowsUntilTheCompositorHasDrawnAgain)
{
    if (!compositing())
        GTEST_SKIP() << "without a compositor the server draws the screen again as it unmaps";
    const QRect place(100, 100, 300, 200);
    const xcb_window_t leaving = desktop.createWindow(windowSpec(place, kLeavingColour));
    ASSERT_TRUE(shows(place, kLeavingColour));
    startWaiting({ leaving });
    // Paused before the unmap, so the compositor cannot draw between the two.
    desktop.pauseCompositor(true);
    hide(leaving);
    EXPECT_TRUE(stillWaits());

    desktop.pauseCompositor(false);
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(*result);
    EXPECT_NE(desktop.screen(place).pixel(10, 10), kLeavingColour);
}

TEST_P(ScreenClearanceXcbTest, AWindowThatStaysEndsTheWaitAtItsLimit)
{
    const xcb_window_t staying = desktop.createWindow(windowSpec({ 100, 100, 300, 200 }, kStayingColour));
    const xcb_window_t leaving = desktop.createWindow(windowSpec({ 600, 100, 300, 200 }, kLeavingColour));
    startWaiting({ staying, leaving });
    hide(leaving);
    EXPECT_TRUE(stillWaits());

    // At 299 ms the wait is still open, at 300 ms it ends. One window of the two has left by then,
    // which is not enough.
    clock.advance(kLimit - 1ms);
    EXPECT_TRUE(stillWaits());
    clock.advance(1ms);
    // Read without running the event loop: the limit answers inside advance().
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
}

TEST_P(ScreenClearanceXcbTest, NothingIsWaitedForWhatIsNotOnTheScreen)
{
    const xcb_window_t shown = desktop.createWindow(windowSpec({ 100, 100, 300, 200 }, kStayingColour));
    const xcb_window_t covered = desktop.createWindow(windowSpec({ 150, 150, 100, 100 }, kLeavingColour));
    // Once raised, this window spans (100, 100) to (399, 299) and hides all of the other, which
    // ends at (249, 249).
    desktop.raise(shown);
    const xcb_window_t hidden = desktop.createWindow(windowSpec({ 600, 100, 300, 200 }, kLeavingColour));
    hide(hidden);
    desktop.sync();
    const xcb_window_t destroyed = desktop.createWindow(windowSpec({ 600, 400, 300, 200 }, kLeavingColour));
    xcb_destroy_window(desktop.connection(), destroyed);
    desktop.sync();

    struct Case
    {
        const char *what;
        QList<quint32> windows;
        std::optional<quint32> kept;
    };
    const Case cases[] = {
        { "no window", {}, std::nullopt },
        { "a window hidden before", { hidden }, std::nullopt },
        { "a window destroyed before", { destroyed }, std::nullopt },
        { "a window wholly covered by one that stays", { covered }, std::nullopt },
        { "a window kept on the screen", { shown }, shown },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        result.reset();
        watch = clearance.watch(c.windows);
        // Without keep() this window would hold the wait open, as it stays on the screen.
        if (c.kept)
            watch->keep(*c.kept);
        watch->whenCleared(kLimit, [this](bool cleared) { result = cleared; });
        EXPECT_FALSE(result.has_value()) << "told from the event loop, not within the call";
        ASSERT_TRUE(waitForEnd());
        EXPECT_TRUE(*result);
    }
}

TEST_P(ScreenClearanceXcbTest, AProgramsWindowHasLeftWithItsWindowManagersFrame)
{
    ASSERT_TRUE(desktop.startWindowManager());
    const xcb_window_t client = desktop.createWindow(windowSpec({ 200, 200, 400, 300 }, kLeavingColour));
    // The window manager places it below its title bar.
    const QRect place = desktop.rootRect(client);
    const QRect titleBar(place.center().x(), place.top() - 5, 1, 1);
    const QRgb root = desktop.screen(QRect(1200, 1000, 1, 1)).pixel(0, 0);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return desktop.screen(titleBar).pixel(0, 0) != root; }))
        << "the frame's title bar shows";
    // Only the client's id is passed, yet the wait has to last until the frame is gone too.
    startWaiting({ client });
    hide(client);
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(*result);
    // Neither the window nor its frame: the bare root where they were.
    EXPECT_EQ(desktop.screen(titleBar).pixel(0, 0), root);
    EXPECT_EQ(desktop.screen(place).pixel(place.width() / 2, place.height() / 2), root);
}

TEST_P(ScreenClearanceXcbTest, AWatchThatGoesTellsNothing)
{
    const xcb_window_t leaving = desktop.createWindow(windowSpec({ 100, 100, 300, 200 }, kLeavingColour));
    startWaiting({ leaving });
    watch.reset();
    hide(leaving);
    // The unmap and the full limit would each end a live wait; here `result` has to stay empty
    // after both.
    clock.advance(kLimit);
    EXPECT_TRUE(stillWaits());
}

INSTANTIATE_TEST_SUITE_P(Compositing, ScreenClearanceXcbTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &param) {
                             return param.param ? "WithCompositor" : "WithoutCompositor";
                         });
