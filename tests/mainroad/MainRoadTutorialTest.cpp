// The first start's tour of the library, with the real programs: the window
// dims but for the part a step explains, the arrow keys move through the
// steps, the window keeps its size meanwhile and the helper's hot keys start
// nothing; Escape gives the window, its size and the hot keys back.

#include "MainRoadSession.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/XKeysyms.h"

#include <QImage>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace {

using namespace mainroad;

// The smallest and largest sizes the window asks the window manager for;
// empty where it names none.
struct SizeHints
{
    QSize smallest;
    QSize largest;
};

SizeHints sizeHints(TestDesktop &windows, xcb_window_t window)
{
    constexpr quint32 kMinSize = 1u << 4;
    constexpr quint32 kMaxSize = 1u << 5;
    SizeHints hints;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        windows.connection(),
        xcb_get_property(windows.connection(), 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18),
        nullptr);
    if (reply && xcb_get_property_value_length(reply) >= int(18 * sizeof(quint32))) {
        const auto *fields = static_cast<const quint32 *>(xcb_get_property_value(reply));
        if (fields[0] & kMinSize)
            hints.smallest = QSize(int(fields[5]), int(fields[6]));
        if (fields[0] & kMaxSize)
            hints.largest = QSize(int(fields[7]), int(fields[8]));
    }
    free(reply);
    return hints;
}

QImage settledPicture(MainRoadSession &session, const QRect &frame)
{
    const QImage settled = session.windows().shownScreen(frame);
    return settled.isNull() ? session.windows().screen(frame) : settled;
}

int lightnessAt(const QImage &picture, const QPoint &at)
{
    return picture.pixelColor(at).lightness();
}

} // namespace

TEST(MainRoadTutorial, TheFirstStartsTourDimsTheWindowButForEachStepsPartAndEscapeGivesEverythingBack)
{
    MainRoadSession session;
    ASSERT_TRUE(session.isReady());
    session.beginStep(QStringLiteral("tour-start"));
    ASSERT_TRUE(session.startMainUntilTheFirstTour()) << qPrintable(session.mainOutput());
    const xcb_window_t window = session.windows().viewableWindowTitled("Pixmosa");
    ASSERT_NE(window, 0u);
    const QRect frame = session.mainWindowRect();
    if (session.windows().focusWindow() != window)
        session.windows().click(frame.center()); // the overlay swallows the click
    session.saveScreenshot(QStringLiteral("tutorial-step-0"), frame);

    const SizeHints held = sizeHints(session.windows(), window);
    EXPECT_EQ(held.smallest, frame.size());
    EXPECT_EQ(held.largest, frame.size()) << "the window keeps its size while the tour runs";

    // Right moves on; the helper's area key meanwhile starts no capture.
    const auto showsStep = [&](int step) {
        return session.main().waitForOutput(QStringLiteral("the tutorial shows step %1").arg(step), 15000);
    };
    session.beginStep(QStringLiteral("tour-steps"));
    session.press(kAreaCaptureHotKey);
    for (int step = 1; step <= 3; ++step) {
        session.windows().pressKey(kXkRight);
        ASSERT_TRUE(showsStep(step)) << qPrintable(session.mainOutput());
    }
    EXPECT_FALSE(session.overlayShows()) << "no capture while the tour runs";
    session.saveScreenshot(QStringLiteral("tutorial-step-3"), frame);
    // The information panel's step shows only while the panel does.
    const auto shown = [&](int step) {
        return session.main().output().contains(QStringLiteral("the tutorial shows step %1").arg(step));
    };
    session.windows().pressKey(kXkRight);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return shown(4) || shown(5); }));
    if (!shown(5)) {
        session.windows().pressKey(kXkRight);
        ASSERT_TRUE(showsStep(5));
    }
    session.windows().pressKey(kXkRight);
    ASSERT_TRUE(showsStep(6));
    const QImage organizerStep = settledPicture(session, frame);
    session.saveScreenshot(QStringLiteral("tutorial-step-6"), frame);

    session.beginStep(QStringLiteral("tour-escape"));
    session.windows().pressKey(kXkEscape);
    ASSERT_TRUE(session.main().waitForOutput(QStringLiteral("the tutorial ended at step 6 on Escape"), 15000));
    ASSERT_TRUE(session.main().waitForOutput(QStringLiteral("menus are on")));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return sizeHints(session.windows(), window).largest != frame.size(); }))
        << "the window may take another size again";
    const QImage after = settledPicture(session, frame);
    session.saveScreenshot(QStringLiteral("tutorial-after-escape"), frame);

    // The organizer, at the window's left, shows through its hole; the
    // browser beside it is dimmed.
    const QPoint organizer(60, frame.height() / 2);
    const QPoint browser(frame.width() / 2, frame.height() / 2);
    EXPECT_NEAR(lightnessAt(organizerStep, organizer), lightnessAt(after, organizer), 12);
    EXPECT_LT(lightnessAt(organizerStep, browser), lightnessAt(after, browser) / 2 + 1);

    // The hot keys act again.
    session.beginStep(QStringLiteral("hot-key-after-tour"));
    EXPECT_TRUE(session.pressUntil(kAreaCaptureHotKey, [&] { return session.overlayShows(); }));
    session.windows().pressKey(kXkEscape);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !session.overlayShows(); }));
    EXPECT_TRUE(session.quitMain()) << qPrintable(session.mainOutput());
}
