// The hot keys over more than one day: the first start of the version in a
// fresh home (with its license agreement), then two starts more, each after
// both programs quit. On every start the helper holds the same keys, the
// factory Shift+Ctrl+3 and Shift+Ctrl+4 that the README names, and they
// capture while another program's window has the keyboard.

#include "MainRoadSession.h"

#include "testsupport/EventLoopWait.h"

#include <gtest/gtest.h>

namespace {

using namespace mainroad;

const QRect kOtherProgramsWindow(200, 200, 600, 400);
const QRect kHotKeyArea(260, 260, 300, 200);

// A window of another program (this test) that has the keyboard: brought
// forward as a task bar does and clicked once it is seen in front, as a user
// does, and still holding the keyboard a moment later. A window of ours that
// a capture has just brought forward takes the keyboard once more; then the
// user clicks again.
void focusOtherProgram(MainRoadSession &session, xcb_window_t window)
{
    const QPoint target = kOtherProgramsWindow.center();
    const auto hasKeyboard = [&] { return session.windows().focusWindow() == window; };
    bool focused = false;
    for (int attempt = 0; attempt < 5 && !focused; ++attempt) {
        session.windows().raise(window);
        testsupport::processEventsUntil([&] { return session.windows().isUppermostAt(window, target); },
                                        std::chrono::seconds(2));
        session.windows().click(target);
        focused = testsupport::processEventsUntil(hasKeyboard, std::chrono::seconds(2))
            && !testsupport::processEventsUntil([&] { return !hasKeyboard(); }, std::chrono::milliseconds(500));
    }
    EXPECT_TRUE(focused) << "the other program's window has the keyboard: "
                         << session.windows().describeInput().constData() << '\n'
                         << qPrintable(session.mainOutput());
}

void expectTheSameKeysHeld(MainRoadSession &session)
{
    EXPECT_TRUE(session.waitUntilHeld(kFullScreenCaptureHotKey)) << "the full-screen capture holds Shift+Ctrl+3";
    EXPECT_TRUE(session.isHeld(kAreaCaptureHotKey)) << "the area capture holds Shift+Ctrl+4";
    EXPECT_FALSE(session.isHeld(kAlternativeFullScreenCaptureHotKey)) << "nothing moved to Super+Ctrl+3";
    EXPECT_FALSE(session.isHeld(kAlternativeAreaCaptureHotKey)) << "nothing moved to Super+Ctrl+4";
}

// Both hot keys capture from the other program: the full screen, then an area.
void expectBothHotKeysCapture(MainRoadSession &session, xcb_window_t other)
{
    const qsizetype before = session.documentRows().size();
    focusOtherProgram(session, other);
    // A key is pressed again only when its capture has not come in a while: on
    // a loaded machine one capture can take seconds, and a second would count.
    ASSERT_TRUE(session.pressUntil(
        kFullScreenCaptureHotKey, [&] { return session.holdsDocuments(before + 1); }, std::chrono::seconds(15)))
        << "Shift+Ctrl+3 takes the screen\n"
        << qPrintable(session.mainOutput());

    focusOtherProgram(session, other);
    ASSERT_TRUE(session.pressUntil(
        kAreaCaptureHotKey, [&] { return session.overlayTakesKeys(); }, std::chrono::seconds(5)))
        << "Shift+Ctrl+4 opens the overlay\n"
        << qPrintable(session.mainOutput());
    session.drag(kHotKeyArea.topLeft(), kHotKeyArea.bottomRight());
    session.windows().pressKey(kXkReturn);
    EXPECT_TRUE(session.waitForDocuments(before + 2)) << "the area is in the library\n"
                                                      << qPrintable(session.mainOutput());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !session.overlayShows(); }));
}

bool quitBoth(MainRoadSession &session)
{
    return session.quitMain()
        && testsupport::processEventsUntil([] { return !programtest::helperRuns(); }, std::chrono::seconds(20));
}

} // namespace

TEST(MainRoadHotKeys, TheFirstSecondAndThirdStartHoldTheSameKeysAndTheyCaptureFromAnotherProgram)
{
    MainRoadSession session;
    ASSERT_TRUE(session.isReady());
    TestDesktop::WindowSpec description;
    description.rect = kOtherProgramsWindow;
    description.colour = 0xff3070e0;
    description.title = "Another program";
    const xcb_window_t other = session.windows().createWindow(description);

    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        session.beginStep(QStringLiteral("hot-keys-start-%1").arg(start));
        const bool started = start == 1 ? session.startMainForTheFirstTime() : session.startMain();
        ASSERT_TRUE(started) << qPrintable(session.mainOutput());
        if (start == 1) {
            // A fresh installation opens its welcome page in the browser.
            EXPECT_TRUE(testsupport::processEventsUntil([&] { return !session.desktop().openedAddresses().isEmpty(); }));
        }
        expectTheSameKeysHeld(session);
        expectBothHotKeysCapture(session, other);
        ASSERT_FALSE(::testing::Test::HasFailure());
        ASSERT_TRUE(quitBoth(session)) << qPrintable(session.mainOutput());
    }
    EXPECT_EQ(session.documentRows().size(), 6) << "two captures on each of the three starts";
    EXPECT_EQ(session.desktop().openedAddresses().size(), 1) << "the welcome page on the first start only";
}
