/*
 * Wraps an XCB connection and turns its request and reply pairs into blocking calls that return Qt
 * values. Opening always yields an object: a failure is stored in it and reported later by
 * check(), which also notices a connection that broke afterwards. Callers therefore check first,
 * because the root window is read through a screen pointer that stays null when opening failed.
 * Queries whose reply does not arrive give an empty or "none" result instead of an error.
 */
#include "XcbConnection.h"

#include "platform/capture/CaptureError.h"

#include <cstring>

namespace platform {

namespace {

// More than any property this layer reads holds (in 32-bit units).
constexpr uint32_t kLongestProperty = 1 << 20;

// XCB offers the screens only as an iterator, so the number is reached by counting. A number past
// the last screen gives null.
xcb_screen_t *screenOfNumber(xcb_connection_t *connection, int number)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; it.rem; xcb_screen_next(&it), ++i)
        if (i == number)
            return it.data;
    return nullptr;
}

} // namespace

std::unique_ptr<XcbConnection> XcbConnection::connect(const QByteArray &displayName)
{
    int screenNumber = 0;
    // A null name makes XCB read $DISPLAY itself. The screen number comes from the name, so ":0.1"
    // gives 1. xcb_connect() returns an object even on failure, which is why the constructor asks
    // for the error.
    xcb_connection_t *connection = xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screenNumber);
    return std::unique_ptr<XcbConnection>(new XcbConnection(connection, screenNumber, displayName));
}

XcbConnection::XcbConnection(xcb_connection_t *connection, int screenNumber, const QByteArray &displayName)
    : mConnection(connection), mScreenNumber(screenNumber)
{
    // Not logged here: the back-end that asked reports it when it refuses.
    if (const int problem = xcb_connection_has_error(connection)) {
        mOpenError = Error::make(kCaptureErrorDomain, kCaptureUnavailable,
                                 QStringLiteral("The X display %1 cannot be reached (error %2).")
                                     .arg(QString::fromLocal8Bit(displayName.isEmpty() ? qgetenv("DISPLAY") : displayName))
                                     .arg(problem));
        // Stops before the setup data is touched, since a failed connection has none to read
        // screens from.
        return;
    }
    mScreen = screenOfNumber(connection, screenNumber);
    if (!mScreen)
        mOpenError = Error::make(kCaptureErrorDomain, kCaptureUnavailable, QStringLiteral("The X display has no screen."));
}

Error XcbConnection::check(const QString &backend) const
{
    // The opening failure goes first because it carries the more exact text. A connection that
    // never opened would also pass the test below.
    if (mOpenError)
        return captureError(kCaptureFailed, backend, mOpenError.localizedDescription());
    if (hasError())
        return captureError(kCaptureFailed, backend, QStringLiteral("The connection to the X server is broken."));
    return {};
}

XcbConnection::~XcbConnection()
{
    // Also due for a connection that failed to open, as XCB requires.
    xcb_disconnect(mConnection);
}

xcb_atom_t XcbConnection::atom(const char *name)
{
    const QByteArray key(name);
    // A name found here costs no round trip to the server.
    if (const auto found = mAtoms.constFind(key); found != mAtoms.constEnd())
        return *found;
    // The 0 asks the server to create the atom when it does not exist yet.
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        mConnection, xcb_intern_atom(mConnection, 0, uint16_t(key.size()), key.constData()), nullptr));
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    mAtoms.insert(key, atom);
    return atom;
}

QByteArray XcbConnection::atomName(xcb_atom_t atom)
{
    const XcbReply<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(mConnection, xcb_get_atom_name(mConnection, atom), nullptr));
    if (!reply)
        return {};
    // The name in the reply has no terminating zero, so its length is passed along. The bytes are
    // copied before the reply is freed.
    return { xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()) };
}

QByteArray XcbConnection::property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    // The first 0 leaves the property in place after reading. The second is the offset, and the
    // limit of 1 << 20 units of four bytes comes to 4 MiB.
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        mConnection, xcb_get_property(mConnection, 0, window, property, type, 0, kLongestProperty), nullptr));
    // No reply means the request failed, for example for a window that is gone. Type NONE means
    // the window lacks the property.
    if (!reply || reply->type == XCB_ATOM_NONE)
        return {};
    const int length = xcb_get_property_value_length(reply.get());
    return { static_cast<const char *>(xcb_get_property_value(reply.get())), length };
}

QList<quint32> XcbConnection::property32(xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const QByteArray bytes = this->property(window, property, type);
    // Rounds down to whole items: 10 bytes give 2 items, and the last 2 bytes are left out.
    QList<quint32> items(bytes.size() / 4);
    // An empty list has no storage to copy into.
    if (!items.isEmpty())
        std::memcpy(items.data(), bytes.constData(), size_t(items.size()) * 4);
    return items;
}

bool XcbConnection::selectionHasOwner(const char *selection)
{
    const XcbReply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(mConnection, xcb_get_selection_owner(mConnection, atom(selection)), nullptr));
    return reply && reply->owner != XCB_WINDOW_NONE;
}

bool XcbConnection::compositorRuns()
{
    // The selection's name ends in the screen number, so screen 0 asks for "_NET_WM_CM_S0".
    return selectionHasOwner(QByteArrayLiteral("_NET_WM_CM_S").append(QByteArray::number(mScreenNumber)).constData());
}

} // namespace platform
