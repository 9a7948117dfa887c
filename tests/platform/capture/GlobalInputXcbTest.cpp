#include "platform/capture/GlobalInputXcb.h"

#include "TestServer.h"

#include "platform/capture/CaptureError.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/XKeysyms.h"
#include "testsupport/XvfbDisplay.h"

#include <gtest/gtest.h>

using platform::GlobalInputXcb;

TEST(GlobalInputXcb, TellsAndMovesThePointerInYUpPoints)
{
    XvfbDisplay display;
    ASSERT_TRUE(display.isRunning());
    TestDesktop desktop(display.displayName());
    GlobalInputXcb input(display.displayName());
    desktop.movePointer({ 300, 200 });
    EXPECT_EQ(input.pointerLocation().valueOr({}), QPointF(300, kScreenHeight - 200));
    ASSERT_FALSE(input.warpPointer({ 40, 1000 }));
    EXPECT_EQ(input.pointerLocation().valueOr({}), QPointF(40, 1000));
}

TEST(GlobalInputXcb, HearsEscapeInAnyProgramWhileItWatches)
{
    XvfbDisplay display;
    ASSERT_TRUE(display.isRunning());
    TestDesktop desktop(display.displayName());
    GlobalInputXcb input(display.displayName());
    int heard = 0;
    ASSERT_FALSE(input.watchEscape([&] { ++heard; }));
    EXPECT_FALSE(desktop.grabKey(kXkEscape, 0));
    desktop.pressKey(kXkEscape);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return heard == 1; }));
    desktop.pressKey(kXkCapsLock);
    desktop.pressKey(kXkEscape);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return heard == 2; }));
    desktop.pressKey(kXkCapsLock);

    input.stopWatchingEscape();
    EXPECT_TRUE(desktop.grabKey(kXkEscape, 0));
    EXPECT_TRUE(desktop.grabKey(kXkEscape, XCB_MOD_MASK_LOCK));
}

TEST(GlobalInputXcb, EscapeAnotherProgramHoldsIsRefused)
{
    XvfbDisplay display;
    ASSERT_TRUE(display.isRunning());
    TestDesktop desktop(display.displayName());
    ASSERT_TRUE(desktop.grabKey(kXkEscape, 0));
    GlobalInputXcb input(display.displayName());
    EXPECT_EQ(input.watchEscape([] {}).code(), platform::kCaptureKeyHeldElsewhere);
    // Shift+Escape is another combination, held by nobody.
    EXPECT_TRUE(desktop.grabKey(kXkEscape, XCB_MOD_MASK_SHIFT));
}
