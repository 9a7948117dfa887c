/*
 * Finds out whether another X client already holds a key combination by trying to grab it, on a
 * connection opened for that one question. usesCombination turns the key and modifiers into X
 * terms and walks the keycodes; isGrabbedElsewhere makes one attempt per keycode and sorts the
 * outcome into free, held or error.
 */
#include "platform/system/X11KeyGrabProbe.h"

#include "platform/system/KeyTranslation.h"
#include "platform/system/X11KeyGrab.h"

#include <memory>
#include <xcb/xcb.h>

namespace platform {

namespace {

struct ConnectionClose
{
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};
using ConnectionPtr = std::unique_ptr<xcb_connection_t, ConnectionClose>;

Error probeError(qint64 code, const QString &description)
{
    return Error::make(kSystemShortcutErrorDomain, code, description);
}

// Whether another client holds the key with exactly these modifiers. A grab
// that succeeds is let go at once.
Result<bool> isGrabbedElsewhere(xcb_connection_t *connection, xcb_window_t root, xcb_keycode_t key, quint16 modifiers)
{
    const X11KeyGrab::Outcome outcome = X11KeyGrab::grab(connection, root, key, modifiers);
    switch (outcome.answer) {
    case X11KeyGrab::Answer::Granted:
        X11KeyGrab::ungrab(connection, root, key, modifiers);
        return false;
    case X11KeyGrab::Answer::HeldElsewhere:
        return true;
    case X11KeyGrab::Answer::Failed:
        break;
    }
    return probeError(kSystemShortcutSourceUnreadable,
                      QStringLiteral("The X server refused the key grab with error %1.").arg(outcome.errorCode));
}

} // namespace

X11KeyGrabProbe::X11KeyGrabProbe(QByteArray displayName)
    : mDisplayName(std::move(displayName))
{
}

QString X11KeyGrabProbe::name() const
{
    return QStringLiteral("X11 key grabs");
}

Result<bool> X11KeyGrabProbe::usesCombination(int keyCode, quint32 modifierMask) const
{
    // A key code without a keysym counts as unused, and no connection is opened for it.
    if (!KeyTranslation::keysymForKeyCode(keyCode))
        return false;
    // xcb_connect returns an object even when it fails, and that object must be disconnected too,
    // so it gets its owner before the error check. A null name makes xcb read DISPLAY.
    const ConnectionPtr connection(xcb_connect(mDisplayName.isEmpty() ? nullptr : mDisplayName.constData(), nullptr));
    if (xcb_connection_has_error(connection.get()))
        return probeError(kSystemShortcutSourceAbsent, QStringLiteral("No X display can be reached."));
    // The screen data belongs to the connection and is valid only while that stays open.
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
    if (!screen)
        return probeError(kSystemShortcutSourceUnreadable, QStringLiteral("The X server's keyboard cannot be read."));
    const quint16 modifiers = KeyTranslation::x11ModifiersForModifierMask(modifierMask);
    for (const quint8 key : X11KeyGrab::keycodes(connection.get(), keyCode)) {
        const Result<bool> grabbed = isGrabbedElsewhere(connection.get(), screen->root, key, modifiers);
        // The first held keycode or error ends the search. With two keycodes, the first free and
        // the second held, the loop passes the first and returns true at the second.
        if (!grabbed || *grabbed)
            return grabbed;
    }
    return false;
}

} // namespace platform
