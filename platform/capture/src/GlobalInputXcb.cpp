/*
 * Reads and moves the pointer and watches the Escape key on an X11 display. Pointer calls share
 * mConnection and convert between the server's pixels and the program's points with a RandrLayout
 * read afresh each time, so a changed screen layout is taken up. Escape has a grabber of its own
 * that exists only while it is watched.
 */
#include "platform/capture/GlobalInputXcb.h"

#include "DesktopSession.h"
#include "RandrLayout.h"
#include "X11KeyGrabber.h"
#include "XcbConnection.h"
#include "platform/capture/CaptureError.h"

#include <cmath>

namespace platform {

namespace {

const QString kInputName = QStringLiteral("X11 global input");
// The stored key code of Escape.
constexpr int kEscapeKeyCode = 53;

} // namespace

GlobalInputXcb::GlobalInputXcb(const QByteArray &displayName)
    : mDisplayName(displayName), mConnection(XcbConnection::connect(displayName))
{
}

GlobalInputXcb::~GlobalInputXcb() = default;

QString GlobalInputXcb::name() const
{
    return kInputName;
}

QString GlobalInputXcb::unavailableReason()
{
    return DesktopSession::x11UnavailableReason();
}

Result<QPointF> GlobalInputXcb::pointerLocation()
{
    if (const Error error = mConnection->check(kInputName))
        return error;
    xcb_connection_t *c = mConnection->get();
    const XcbReply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, mConnection->root()), nullptr));
    // There may be no reply at all, and same_screen is false when the pointer is on another X
    // screen, where the coordinates would mean nothing here.
    if (!pointer || !pointer->same_screen)
        return captureError(kCaptureFailed, kInputName, QStringLiteral("The pointer is on no screen of this display."));
    return RandrLayout::read(*mConnection).pointFromNative(QPointF(pointer->root_x, pointer->root_y));
}

Error GlobalInputXcb::warpPointer(const QPointF &point)
{
    if (const Error error = mConnection->check(kInputName))
        return error;
    const QPointF pixel = RandrLayout::read(*mConnection).pointToNative(point);
    xcb_connection_t *c = mConnection->get();
    // The checked form waits for the server's verdict, so a refusal can be returned. Pixels are
    // rounded down, 10.7 to 10, and the protocol takes them as 16-bit numbers.
    const XcbReply<xcb_generic_error_t> refused(xcb_request_check(c,
                                                                  xcb_warp_pointer_checked(c, XCB_WINDOW_NONE, mConnection->root(), 0, 0, 0, 0,
                                                                                           int16_t(std::floor(pixel.x())), int16_t(std::floor(pixel.y())))));
    if (refused)
        return captureError(kCaptureFailed, kInputName,
                            QStringLiteral("The X server did not move the pointer (error %1).").arg(refused->error_code));
    return {};
}

Error GlobalInputXcb::watchEscape(std::function<void()> handler)
{
    // A second call keeps the open grabber and only replaces the handler.
    if (!mEscape) {
        Result<std::unique_ptr<X11KeyGrabber>> grabber = X11KeyGrabber::open(mDisplayName, kInputName);
        if (!grabber)
            return grabber.error();
        mEscape = std::move(grabber).value();
    }
    // Set before the grab, so that the first press already finds it.
    mEscape->setHandler([handler = std::move(handler)](int) { handler(); });
    // The key code serves as the id too, as this grabber has just one key. If the grab fails the
    // grabber goes, and a later call starts anew.
    const Error error = mEscape->grab(kEscapeKeyCode, kEscapeKeyCode, 0);
    if (error)
        mEscape.reset();
    return error;
}

void GlobalInputXcb::stopWatchingEscape()
{
    mEscape.reset();
}

} // namespace platform
