/*
 * Grabs and releases key combinations on an X11 root window. A stored key code is turned into a
 * keysym and then into the keycodes that carry it on the current keyboard, which grab() and
 * ungrab() take one at a time. Both wait for the server's answer.
 */
#include "platform/system/X11KeyGrab.h"

#include "platform/system/KeyTranslation.h"

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace platform {

namespace {

// The X protocol's BadAccess, sent when another client already holds the grab.
constexpr quint8 kBadAccess = 10;

struct KeySymbolsFree
{
    void operator()(xcb_key_symbols_t *symbols) const { xcb_key_symbols_free(symbols); }
};
struct CFree
{
    void operator()(void *pointer) const { std::free(pointer); }
};

} // namespace

QList<quint8> X11KeyGrab::keycodes(xcb_connection_t *connection, int storedKeyCode)
{
    const std::optional<quint32> keysym = KeyTranslation::keysymForKeyCode(storedKeyCode);
    return keysym ? keycodesForKeysym(connection, *keysym) : QList<quint8>();
}

QList<quint8> X11KeyGrab::keycodesForKeysym(xcb_connection_t *connection, quint32 keysym)
{
    const std::unique_ptr<xcb_key_symbols_t, KeySymbolsFree> symbols(xcb_key_symbols_alloc(connection));
    if (!symbols)
        return {};
    const std::unique_ptr<xcb_keycode_t, CFree> keys(xcb_key_symbols_get_keycode(symbols.get(), keysym));
    QList<quint8> found;
    // The list ends with XCB_NO_SYMBOL, and is null when no key has the keysym. A keycode can
    // appear more than once: 38, 38, end gives just 38, so callers do not grab it twice.
    for (const xcb_keycode_t *key = keys.get(); key && *key != XCB_NO_SYMBOL; ++key)
        if (!found.contains(*key))
            found.append(*key);
    return found;
}

X11KeyGrab::Outcome X11KeyGrab::grab(xcb_connection_t *connection, quint32 root, quint8 keycode, quint16 modifiers)
{
    const xcb_void_cookie_t cookie
        = xcb_grab_key_checked(connection, 0, root, modifiers, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    // Waits for the server; null means that the grab was made.
    const std::unique_ptr<xcb_generic_error_t, CFree> error(xcb_request_check(connection, cookie));
    if (!error)
        return { Answer::Granted, 0 };
    if (error->error_code == kBadAccess)
        return { Answer::HeldElsewhere, kBadAccess };
    return { Answer::Failed, error->error_code };
}

void X11KeyGrab::ungrab(xcb_connection_t *connection, quint32 root, quint8 keycode, quint16 modifiers)
{
    // An error is freed and otherwise ignored, and freeing null does nothing. A grab belongs to
    // its client, so this needs the connection that made it.
    std::free(xcb_request_check(connection, xcb_ungrab_key_checked(connection, keycode, root, modifiers)));
}

} // namespace platform
