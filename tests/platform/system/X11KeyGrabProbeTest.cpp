/*
 * Runs X11KeyGrabProbe against a private Xvfb server on which a second client may hold a key grab.
 * OtherClientGrab takes the grab in its constructor and keeps it until it is destroyed, so the
 * order of construction decides what the probe finds. The last test has no server to reach and
 * checks which error the probe reports then.
 */
#include "platform/system/X11KeyGrabProbe.h"

#include "platform/system/KeyTranslation.h"
#include "testsupport/ScopedGlobals.h"
#include "testsupport/XvfbDisplay.h"

#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

using namespace platform;

namespace {

constexpr quint32 kShiftCommand = KeyTranslation::kShiftKeyMask | KeyTranslation::kCommandKeyMask;
constexpr quint32 kControlCommand = KeyTranslation::kControlKeyMask | KeyTranslation::kCommandKeyMask;
// The stored key code that the probe matches to the key OtherClientGrab finds through the
// character '3'.
constexpr int kThreeKey = 20;

// Another X client that grabs Control+Shift+3 (⇧⌘3 in the stored form) on
// the root window and holds it while it lives.
class OtherClientGrab
{
public:
    explicit OtherClientGrab(const QByteArray &display)
        : mConnection(xcb_connect(display.constData(), nullptr), &xcb_disconnect)
    {
        // xcb_connect does not return null on failure; it returns a connection in an error state,
        // which has to be asked for and still has to be disconnected.
        if (xcb_connection_has_error(mConnection.get())) {
            mProblem = "cannot connect to " + display.toStdString() + ": "
                + std::to_string(xcb_connection_has_error(mConnection.get()));
            // mHolds stays false here, so the test stops at its assertion and prints the problem.
            return;
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(mConnection.get())).data->root;
        xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(mConnection.get());
        xcb_keycode_t *keys = xcb_key_symbols_get_keycode(symbols, '3');
        const quint16 modifiers = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT;
        // xcb_request_check waits for the server's answer, so the grab is in place, or known to be
        // refused, when the constructor returns. Without that wait the probe could ask before the
        // server had seen the grab.
        xcb_generic_error_t *error = xcb_request_check(mConnection.get(),
                                                       xcb_grab_key_checked(
                                                           mConnection.get(), 0, root, modifiers, keys[0], XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        mHolds = error == nullptr;
        if (error)
            mProblem = "grab refused with error " + std::to_string(error->error_code) + " on " + display.toStdString();
        free(error);
        free(keys);
        xcb_key_symbols_free(symbols);
    }

    bool holds() const { return mHolds; }
    const std::string &problem() const { return mProblem; }

private:
    // Closing the connection is what ends the grab: the X server drops a client's grabs when it
    // disconnects.
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> mConnection;
    bool mHolds = false;
    std::string mProblem;
};

} // namespace

TEST(X11KeyGrabProbe, FindsTheCombinationAnotherClientHolds)
{
    XvfbDisplay display;
    ASSERT_TRUE(display.isRunning());
    const X11KeyGrabProbe probe(display.displayName());
    // The fallback is the opposite of the expected answer, here and below, so a probe that fails
    // cannot pass for one that answered.
    EXPECT_EQ(probe.usesCombination(kThreeKey, kShiftCommand).valueOr(true), false);

    const OtherClientGrab grab(display.displayName());
    ASSERT_TRUE(grab.holds()) << grab.problem();
    // The probe was built before the grab, so it has to ask the server at each question.
    EXPECT_EQ(probe.usesCombination(kThreeKey, kShiftCommand).valueOr(false), true);
    // Other modifiers on the same key, and the same modifiers on another key, are free.
    EXPECT_EQ(probe.usesCombination(kThreeKey, kControlCommand).valueOr(true), false);
    EXPECT_EQ(probe.usesCombination(21, kShiftCommand).valueOr(true), false);
    // The probe lets its own grabs go: asking twice gives the same answers.
    EXPECT_EQ(probe.usesCombination(21, kShiftCommand).valueOr(true), false);
}

TEST(X11KeyGrabProbe, ReadsTheDisplayOfTheEnvironment)
{
    XvfbDisplay display;
    ASSERT_TRUE(display.isRunning());
    display.useAsDisplay();
    const OtherClientGrab grab(display.displayName());
    ASSERT_TRUE(grab.holds()) << grab.problem();
    EXPECT_EQ(X11KeyGrabProbe().usesCombination(kThreeKey, kShiftCommand).valueOr(false), true);
}

TEST(X11KeyGrabProbe, NoDisplayIsAnAbsentSource)
{
    testsupport::ScopedGlobals globals;
    globals.setEnvironment("DISPLAY", ":4999");
    const Result<bool> taken = X11KeyGrabProbe().usesCombination(kThreeKey, kShiftCommand);
    ASSERT_FALSE(taken.ok());
    // The code matters as well as the failure: absent is a different case from unreadable.
    EXPECT_EQ(taken.error().code(), kSystemShortcutSourceAbsent);
    // A key code without a key needs no display to answer.
    EXPECT_EQ(X11KeyGrabProbe().usesCombination(-1, 0).valueOr(true), false);
}
