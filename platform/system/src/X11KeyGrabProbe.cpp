#include "platform/system/X11KeyGrabProbe.h"

#include "platform/system/KeyTranslation.h"

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace platform {

namespace {

struct ConnectionClose
{
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};
struct KeySymbolsFree
{
    void operator()(xcb_key_symbols_t *symbols) const { xcb_key_symbols_free(symbols); }
};
struct CFree
{
    void operator()(void *pointer) const { std::free(pointer); }
};
using ConnectionPtr = std::unique_ptr<xcb_connection_t, ConnectionClose>;

constexpr quint8 kBadAccess = 10;

Error probeError(qint64 code, const QString &description)
{
    return Error::make(kSystemShortcutErrorDomain, code, description);
}

// Whether another client holds the key with exactly these modifiers. The grab
// is checked, so the reply says whether it was refused, and released at once.
Result<bool> isGrabbedElsewhere(xcb_connection_t *connection, xcb_window_t root, xcb_keycode_t key, quint16 modifiers)
{
    const xcb_void_cookie_t grab
        = xcb_grab_key_checked(connection, 0, root, modifiers, key, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    const std::unique_ptr<xcb_generic_error_t, CFree> error(xcb_request_check(connection, grab));
    if (!error) {
        // Waits until the server has let it go, so that a client grabbing the
        // combination right after the question finds it free.
        free(xcb_request_check(connection, xcb_ungrab_key_checked(connection, key, root, modifiers)));
        return false;
    }
    if (error->error_code == kBadAccess)
        return true;
    return probeError(kSystemShortcutSourceUnreadable,
        QStringLiteral("The X server refused the key grab with error %1.").arg(error->error_code));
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
    const std::optional<quint32> keysym = KeyTranslation::keysymForKeyCode(keyCode);
    if (!keysym)
        return false;
    const ConnectionPtr connection(xcb_connect(mDisplayName.isEmpty() ? nullptr : mDisplayName.constData(), nullptr));
    if (xcb_connection_has_error(connection.get()))
        return probeError(kSystemShortcutSourceAbsent, QStringLiteral("No X display can be reached."));
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
    const std::unique_ptr<xcb_key_symbols_t, KeySymbolsFree> symbols(xcb_key_symbols_alloc(connection.get()));
    if (!screen || !symbols)
        return probeError(kSystemShortcutSourceUnreadable, QStringLiteral("The X server's keyboard cannot be read."));
    const std::unique_ptr<xcb_keycode_t, CFree> keys(xcb_key_symbols_get_keycode(symbols.get(), *keysym));
    const quint16 modifiers = KeyTranslation::x11ModifiersForModifierMask(modifierMask);
    for (const xcb_keycode_t *key = keys.get(); key && *key != XCB_NO_SYMBOL; ++key) {
        const Result<bool> grabbed = isGrabbedElsewhere(connection.get(), screen->root, *key, modifiers);
        if (!grabbed || *grabbed)
            return grabbed;
    }
    return false;
}

} // namespace platform
