/*
 * Prepares Qt windows as X11 overlays, panels and desktop covers by mixing Qt's window flags with
 * properties set directly on the native window. The prepare methods first check the host's own
 * connection and that Qt itself runs on X11, then create the native window, because its id is
 * needed for the properties. Those requests go over mConnection, while takeKeyboard() uses Qt's
 * connection.
 */
#include "platform/capture/OverlayHostXcb.h"

#include "DesktopSession.h"
#include "XcbConnection.h"
#include "platform/capture/CaptureError.h"

#include <QGuiApplication>
#include <QSurfaceFormat>
#include <QWindow>

namespace platform {

namespace {

const QString kOverlaysName = QStringLiteral("X11 overlays");
// _NET_WM_BYPASS_COMPOSITOR's value that asks to stay composited.
constexpr quint32 kKeepComposited = 2;
// _NET_WM_DESKTOP's value for every desktop.
constexpr quint32 kAllDesktops = 0xFFFFFFFF;

} // namespace

OverlayHostXcb::OverlayHostXcb(const QByteArray &displayName)
    : mConnection(XcbConnection::connect(displayName))
{
}

OverlayHostXcb::~OverlayHostXcb() = default;

QString OverlayHostXcb::name() const
{
    return kOverlaysName;
}

QString OverlayHostXcb::unavailableReason()
{
    return DesktopSession::x11UnavailableReason();
}

bool OverlayHostXcb::compositorRuns()
{
    // The connection is checked first, so a broken one counts as no compositor.
    return !mConnection->check(kOverlaysName) && mConnection->compositorRuns();
}

Error OverlayHostXcb::prepareOverlay(QWindow &window)
{
    if (const Error error = mConnection->check(kOverlaysName))
        return error;
    // The connection alone does not prove this: under XWayland it can work while Qt's windows are
    // Wayland surfaces, whose winId() is no X11 window.
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return captureError(kCaptureUnsupported, kOverlaysName,
                            QStringLiteral("The program's windows are not X11 windows (Qt's platform is %1).")
                                .arg(QGuiApplication::platformName()));
    // Bypassing the window manager makes the window override-redirect, so the manager neither
    // places, decorates nor focuses it. That is why the keyboard has to be taken separately in
    // takeKeyboard().
    window.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint
                    | Qt::NoDropShadowWindowHint);
    // Alpha is asked for only with a compositor, as nothing else would blend the window with what
    // lies below. The format must be set before create(), since an X11 window's visual is fixed
    // when it is made.
    if (compositorRuns()) {
        QSurfaceFormat format = window.format();
        format.setAlphaBufferSize(8);
        window.setFormat(format);
    }
    window.create();
    xcb_connection_t *c = mConnection->get();
    const xcb_window_t native = xcb_window_t(window.winId());
    // The checked request waits for the server's answer, so a refusal is reported here and not
    // lost among later events.
    const XcbReply<xcb_generic_error_t> refused(xcb_request_check(c,
                                                                  xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, native, mConnection->atom("_NET_WM_BYPASS_COMPOSITOR"),
                                                                                              XCB_ATOM_CARDINAL, 32, 1, &kKeepComposited)));
    if (refused)
        return captureError(kCaptureFailed, kOverlaysName,
                            QStringLiteral("The overlay's window cannot be set up (error %1).").arg(refused->error_code));
    return {};
}

Error OverlayHostXcb::takeKeyboard(QWindow &window)
{
    // Qt's own connection is used so that these requests follow whatever Qt has already sent for
    // the window. The interface is null when Qt does not run on X11.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return captureError(kCaptureUnsupported, kOverlaysName, QStringLiteral("The program's windows are not X11 windows."));
    xcb_connection_t *c = x11->connection();
    const xcb_window_t native = xcb_window_t(window.winId());
    // This request is unchecked, so a refused focus does not show in the result. The grab below is
    // what decides it.
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, native, XCB_CURRENT_TIME);
    // With owner events off, key events go to this window alone, and the asynchronous modes keep
    // pointer and keyboard events flowing during the grab.
    const XcbReply<xcb_grab_keyboard_reply_t> grab(xcb_grab_keyboard_reply(
        c, xcb_grab_keyboard(c, 0, native, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr));
    // A missing reply is reported as status -1; a keyboard grabbed elsewhere gives the server's
    // status, such as 1 for already grabbed. The focus request has been sent in either case.
    if (!grab || grab->status != XCB_GRAB_STATUS_SUCCESS)
        return captureError(kCaptureFailed, kOverlaysName,
                            QStringLiteral("The keyboard is held by another program (grab status %1); the overlay has the focus only.")
                                .arg(grab ? grab->status : -1));
    return {};
}

Error OverlayHostXcb::preparePanel(QWindow &window)
{
    if (const Error error = mConnection->check(kOverlaysName))
        return error;
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return captureError(kCaptureUnsupported, kOverlaysName, QStringLiteral("The program's windows are not X11 windows."));
    // A window that already has its native counterpart keeps its flags, so a panel on screen can
    // be prepared again without changing them.
    if (!window.handle())
        window.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.create();
    xcb_connection_t *c = mConnection->get();
    const xcb_window_t native = xcb_window_t(window.winId());
    const xcb_atom_t desktop = mConnection->atom("_NET_WM_DESKTOP");
    // Before mapping, the property is enough: a window manager reads it when the window appears.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, native, desktop, XCB_ATOM_CARDINAL, 32, 1, &kAllDesktops);
    if (window.isVisible()) {
        // A mapped window's desktop is the window manager's: it is asked.
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = native;
        message.type = desktop;
        message.data.data32[0] = kAllDesktops;
        message.data.data32[1] = 2; // the request of a pager, which window managers follow
        // The message goes to the root window with both substructure masks, which is how it
        // reaches the window manager.
        xcb_send_event(c, 0, mConnection->root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&message));
    }
    // Nothing here waits for a reply, so without the flush the requests could stay in this
    // connection's buffer.
    xcb_flush(c);
    return {};
}

Error OverlayHostXcb::prepareDesktopCover(QWindow &window)
{
    if (const Error error = mConnection->check(kOverlaysName))
        return error;
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return captureError(kCaptureUnsupported, kOverlaysName, QStringLiteral("The program's windows are not X11 windows."));
    // The cover takes neither focus nor input, so clicks pass through to the desktop beneath it.
    window.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint | Qt::WindowDoesNotAcceptFocus
                    | Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint);
    window.create();
    xcb_connection_t *c = mConnection->get();
    const xcb_window_t native = xcb_window_t(window.winId());
    // Qt keeps the states it finds when it maps the window and adds its own.
    const QList<xcb_atom_t> states { mConnection->atom("_NET_WM_STATE_BELOW"), mConnection->atom("_NET_WM_STATE_STICKY"),
                                     mConnection->atom("_NET_WM_STATE_SKIP_TASKBAR"),
                                     mConnection->atom("_NET_WM_STATE_SKIP_PAGER") };
    // Replacing the property drops any states set earlier; the four atoms here become the whole
    // list.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, native, mConnection->atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        uint32_t(states.size()), states.constData());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, native, mConnection->atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32, 1,
                        &kAllDesktops);
    // A round trip, so that the states are the server's before Qt maps the window on its own connection.
    const XcbReply<xcb_get_input_focus_reply_t> done(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return {};
}

} // namespace platform
