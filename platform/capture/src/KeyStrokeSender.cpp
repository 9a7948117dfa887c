/*
 * Sends Control with a key to the active X11 window through the XTest extension. Operations first
 * ask availability(), which covers the connection and the extension. A caller activates the
 * window, can check that it is active and that no modifier is held, and then types. Fake keys go
 * to whatever has the focus, not to a named window, which is why the active window is checked
 * before sending.
 */
#include "platform/capture/KeyStrokeSender.h"

#include "XcbConnection.h"

#include "platform/capture/ActiveWindow.h"
#include "platform/capture/CaptureError.h"
#include "platform/system/X11KeyGrab.h"

#include <xcb/xtest.h>

namespace platform {

namespace {

const QString kKeyStrokesName = QStringLiteral("key strokes");
constexpr quint32 kControlKeysym = 0xffe3; // Control_L
// Lock, Mod2 and Mod3 are left out, so a Caps Lock that is switched on does not count as a held
// key.
constexpr quint16 kHeldModifiers
    = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4 | XCB_MOD_MASK_5;

} // namespace

KeyStrokeSender::KeyStrokeSender(const QByteArray &displayName)
    : mConnection(XcbConnection::connect(displayName)), mActiveWindow(std::make_unique<ActiveWindow>(displayName))
{
    // The extension is asked for only on an open connection; otherwise mHasXTest is left alone and
    // availability() stops at the open error.
    if (!mConnection->openError()) {
        const xcb_query_extension_reply_t *extension = xcb_get_extension_data(mConnection->get(), &xcb_test_id);
        mHasXTest = extension && extension->present;
    }
}

KeyStrokeSender::~KeyStrokeSender() = default;

Error KeyStrokeSender::availability() const
{
    if (mConnection->openError())
        return captureError(kCaptureUnavailable, kKeyStrokesName, QStringLiteral("keys cannot be sent to other programs without an X server"));
    if (const Error error = mConnection->check(kKeyStrokesName))
        return error;
    if (!mHasXTest)
        return captureError(kCaptureUnavailable, kKeyStrokesName, QStringLiteral("the X server has no XTest extension"));
    return {};
}

Error KeyStrokeSender::activate(quint32 window)
{
    if (const Error error = availability())
        return error;
    return mActiveWindow->activate(window);
}

// Window 0 is never active, even if no window is and the id found is 0.
bool KeyStrokeSender::isActive(quint32 window)
{
    return !availability() && window != 0 && mActiveWindow->active().id == window;
}

// False also when the state cannot be read, so it does not prove that no modifier is down.
bool KeyStrokeSender::modifiersHeld()
{
    if (availability())
        return false;
    const XcbReply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(mConnection->get(), xcb_query_pointer(mConnection->get(), mConnection->root()), nullptr));
    return pointer && (pointer->mask & kHeldModifiers) != 0;
}

// Only queues the event; the round trip at the end of typeControlKey sends it off and waits.
void KeyStrokeSender::fakeKey(quint8 keycode, bool press)
{
    xcb_test_fake_input(mConnection->get(), press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME,
                        XCB_NONE, 0, 0, 0);
}

Error KeyStrokeSender::typeControlKey(quint32 window, quint32 keysym)
{
    if (const Error error = availability())
        return error;
    // A keysym can sit on several keys; the first keycode of each is used. Both are looked up
    // before anything is sent, so a missing key leaves no Control pressed.
    const QList<quint8> control = X11KeyGrab::keycodesForKeysym(mConnection->get(), kControlKeysym);
    const QList<quint8> key = X11KeyGrab::keycodesForKeysym(mConnection->get(), keysym);
    if (control.isEmpty() || key.isEmpty())
        return captureError(kCaptureUnsupported, kKeyStrokesName, QStringLiteral("no key of the keyboard types the key 0x%1").arg(keysym, 0, 16));
    if (!isActive(window))
        return captureError(kCaptureRefused, kKeyStrokesName, QStringLiteral("the window 0x%1 is not the active one").arg(window, 0, 16));
    // Control encloses the key, and each press has its release; without the last one the server
    // would go on treating Control as held.
    fakeKey(control.first(), true);
    fakeKey(key.first(), true);
    fakeKey(key.first(), false);
    fakeKey(control.first(), false);
    // Waits until the server has taken them, so that nothing of them is left
    // when the caller goes on.
    xcb_get_input_focus_reply_t *focus
        = xcb_get_input_focus_reply(mConnection->get(), xcb_get_input_focus(mConnection->get()), nullptr);
    std::free(focus);
    return {};
}

} // namespace platform
