#include "platform/capture/KeyStrokeSender.h"
#include "platform/capture/CaptureError.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/XvfbDisplay.h"

#include <gtest/gtest.h>

using platform::KeyStrokeSender;

namespace {

constexpr quint32 kKeysymC = 0x0063;
constexpr quint32 kKeysymShift = 0xffe1;

TestDesktop::WindowSpec keyWindow(const QRect &rect, const QByteArray &title)
{
    TestDesktop::WindowSpec description;
    description.rect = rect;
    description.title = title;
    return description;
}

} // namespace

TEST(KeyStrokeSender, KeysGoOnlyToTheActiveWindowAndWaitForHeldModifiers)
{
    XvfbDisplay display;
    ASSERT_TRUE(display.isRunning());
    TestDesktop desktop(display.displayName());
    ASSERT_TRUE(desktop.startWindowManager());
    KeyStrokeSender keys(display.displayName());
    ASSERT_TRUE(keys.availability().isNull());

    const xcb_window_t browser = desktop.createWindow(keyWindow({ 100, 100, 300, 200 }, "Browser"));
    const xcb_window_t other = desktop.createWindow(keyWindow({ 500, 100, 300, 200 }, "Other"));
    desktop.raise(other);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return keys.isActive(other); }));
    // The user moved on to another window: nothing is typed.
    EXPECT_EQ(keys.typeControlKey(browser, kKeysymC).code(), platform::kCaptureRefused);

    ASSERT_TRUE(keys.activate(browser).isNull());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return keys.isActive(browser); }));
    EXPECT_TRUE(keys.typeControlKey(browser, kKeysymC).isNull());
    EXPECT_FALSE(keys.modifiersHeld()) << "the combination let its keys go";

    desktop.setKeyDown(kKeysymShift, true);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return keys.modifiersHeld(); }));
    desktop.setKeyDown(kKeysymShift, false);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !keys.modifiersHeld(); }));
}

TEST(KeyStrokeSender, WithoutAnXServerNoKeysAreSent)
{
    KeyStrokeSender keys(QByteArrayLiteral(":4711"));
    EXPECT_EQ(keys.availability().code(), platform::kCaptureUnavailable);
    EXPECT_EQ(keys.typeControlKey(1, kKeysymC).code(), platform::kCaptureUnavailable);
    EXPECT_FALSE(keys.isActive(1));
    EXPECT_FALSE(keys.modifiersHeld());
}
