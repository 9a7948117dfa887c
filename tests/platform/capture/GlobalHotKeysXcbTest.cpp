#include "platform/capture/GlobalHotKeysXcb.h"

#include "TestServer.h"

#include "platform/capture/CaptureError.h"
#include "platform/system/KeyTranslation.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/XKeysyms.h"
#include "testsupport/XvfbDisplay.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>
#include <xcb/xcb.h>

using platform::GlobalHotKeysXcb;
using platform::KeyTranslation;

namespace {

// Stored key codes and the keysyms they type.
constexpr int kThreeKey = 20;
constexpr int kFourKey = 21;

// ⇧⌘ in the stored form is Shift+Control on X11.
constexpr quint32 kShiftCommand = KeyTranslation::kShiftKeyMask | KeyTranslation::kCommandKeyMask;

class HotKeysOnOwnServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.isRunning());
        ASSERT_TRUE(desktop.isConnected());
        hotKeys.setHandler([this](int id) { pressed.append(id); });
    }

    // Presses the combination and waits until the handler has heard of
    // count presses in all.
    bool pressAndHear(quint32 keysym, const QList<quint32> &modifiers, qsizetype count)
    {
        desktop.pressKey(keysym, modifiers);
        return testsupport::processEventsUntil([&] { return pressed.size() >= count; });
    }

    XvfbDisplay display;
    TestDesktop desktop { display.displayName() };
    GlobalHotKeysXcb hotKeys { display.displayName() };
    QList<int> pressed;
};

} // namespace

TEST_F(HotKeysOnOwnServer, ARealKeyPressFiresTheHotKeyWhicheverLocksAreOn)
{
    ASSERT_FALSE(hotKeys.registerHotKey(7, kThreeKey, kShiftCommand, {}));
    ASSERT_FALSE(hotKeys.registerHotKey(9, kFourKey, KeyTranslation::kCommandKeyMask, {}));

    ASSERT_TRUE(pressAndHear(kXk3, { kXkControlL, kXkShiftL }, 1));
    ASSERT_TRUE(pressAndHear(kXk4, { kXkControlL }, 2));
    desktop.pressKey(kXkCapsLock);
    ASSERT_TRUE(pressAndHear(kXk3, { kXkControlL, kXkShiftL }, 3));
    desktop.pressKey(kXkNumLock);
    ASSERT_TRUE(pressAndHear(kXk3, { kXkControlL, kXkShiftL }, 4));
    desktop.pressKey(kXkCapsLock);
    ASSERT_TRUE(pressAndHear(kXk4, { kXkControlL }, 5));
    desktop.pressKey(kXkNumLock);

    // Other modifiers than the combination's never fire it: the next press
    // heard is the one of the exact combination.
    desktop.pressKey(kXk3, { kXkControlL });
    desktop.pressKey(kXk3, { kXkControlL, kXkShiftL, kXkAltL });
    desktop.pressKey(kXk4, { kXkControlL, kXkShiftL });
    ASSERT_TRUE(pressAndHear(kXk3, { kXkControlL, kXkShiftL }, 6));
    EXPECT_EQ(pressed, (QList<int> { 7, 9, 7, 7, 9, 7 }));
}

TEST_F(HotKeysOnOwnServer, ACombinationAnotherProgramHoldsIsRefusedAndLeftWhole)
{
    ASSERT_TRUE(desktop.grabKey(kXk3, kX11ShiftControl));
    const platform::Error taken = hotKeys.registerHotKey(7, kThreeKey, kShiftCommand, {});
    EXPECT_EQ(taken.code(), platform::kCaptureKeyHeldElsewhere);

    // Another program holding only the Caps Lock variant: the hot key is
    // refused, and none of the variants it got first stays held.
    TestDesktop other(display.displayName());
    ASSERT_TRUE(other.grabKey(kXk4, kX11ShiftControl | XCB_MOD_MASK_LOCK));
    EXPECT_EQ(hotKeys.registerHotKey(8, kFourKey, kShiftCommand, {}).code(), platform::kCaptureKeyHeldElsewhere);
    EXPECT_TRUE(other.grabKey(kXk4, kX11ShiftControl));
    EXPECT_TRUE(other.grabKey(kXk4, kX11ShiftControl | XCB_MOD_MASK_2));
}

TEST_F(HotKeysOnOwnServer, LetsGoWhenUnregisteredAndWhenTheApplicationQuits)
{
    ASSERT_FALSE(hotKeys.registerHotKey(7, kThreeKey, kShiftCommand, {}));
    ASSERT_FALSE(hotKeys.registerHotKey(8, kFourKey, kShiftCommand, {}));
    EXPECT_FALSE(desktop.grabKey(kXk3, kX11ShiftControl));
    hotKeys.unregisterHotKey(7);
    EXPECT_TRUE(desktop.grabKey(kXk3, kX11ShiftControl));
    EXPECT_FALSE(desktop.grabKey(kXk4, kX11ShiftControl | XCB_MOD_MASK_LOCK));

    // Registering an id again replaces its combination.
    ASSERT_FALSE(hotKeys.registerHotKey(8, kFourKey, KeyTranslation::kCommandKeyMask, {}));
    EXPECT_TRUE(desktop.grabKey(kXk4, kX11ShiftControl));

    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_TRUE(desktop.grabKey(kXk4, XCB_MOD_MASK_CONTROL));
}

// Another program that tries all along to take the combination: it never
// gets it while the keyboard changes and the keys are grabbed anew, and every
// press in between fires the hot key.
TEST_F(HotKeysOnOwnServer, TheKeysStayHeldWhileTheyAreGrabbedAnewForAChangedKeyboard)
{
    ASSERT_FALSE(hotKeys.registerHotKey(7, kThreeKey, kShiftCommand, {}));
    std::atomic<bool> done { false };
    std::atomic<int> taken { 0 };
    std::thread other([&] {
        TestDesktop prober(display.displayName());
        while (!done)
            taken += prober.isKeyHeldElsewhere(kXk3, kX11ShiftControl) ? 0 : 1;
    });
    // The keyboard's first key mapped again as it is: the server tells every
    // client the keyboard changed.
    xcb_connection_t *c = desktop.connection();
    const xcb_keycode_t first = xcb_get_setup(c)->min_keycode;
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, first, 1), nullptr), &std::free);
    ASSERT_TRUE(mapping);
    constexpr int kChanges = 30;
    for (int change = 0; change < kChanges; ++change) {
        xcb_change_keyboard_mapping(c, 1, first, mapping->keysyms_per_keycode, xcb_get_keyboard_mapping_keysyms(mapping.get()));
        // Pressed while the grabber hears of the change and grabs anew.
        ASSERT_TRUE(pressAndHear(kXk3, { kXkControlL, kXkShiftL }, change + 1)) << "press " << change + 1;
    }
    done = true;
    other.join();
    EXPECT_EQ(taken, 0) << "the other program got the combination in between";
    EXPECT_EQ(pressed, QList<int>(kChanges, 7));
}

TEST(GlobalHotKeysXcb, WithoutADisplayEveryRegistrationFails)
{
    GlobalHotKeysXcb hotKeys(":4999");
    EXPECT_EQ(hotKeys.registerHotKey(1, kThreeKey, kShiftCommand, {}).code(), platform::kCaptureFailed);
}
