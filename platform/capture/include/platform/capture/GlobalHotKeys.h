#pragma once

#include "platform/foundation/Error.h"

#include <functional>
#include <memory>

namespace platform {

// Key combinations held for the program system-wide, whichever program has
// the keyboard: the global hot keys. A combination is a stored key code and
// modifier mask of KeyTranslation; a press of exactly that combination (lock
// keys aside) calls the handler with its id, on the main thread. A
// combination another program holds already is refused with
// kCaptureKeyHeldElsewhere. Everything is let go when the application quits.
//
// Back-ends: GlobalHotKeysXcb (X11 key grabs) and NullGlobalHotKeys (a
// Wayland session gives global keys only through the desktop's own shortcut
// settings), chosen by platform::loadBackend() under the name "hotkeys"
// ("x11", "null"). Main thread only.
class GlobalHotKeys
{
public:
    virtual ~GlobalHotKeys() = default;

    virtual QString name() const = 0;
    virtual void setHandler(std::function<void(int id)> handler) = 0;
    // Holds the combination under the id, replacing what the id held.
    virtual Error registerHotKey(int id, int keyCode, quint32 modifierMask) = 0;
    virtual void unregisterHotKey(int id) = 0;
    virtual void unregisterAll() = 0;

    static GlobalHotKeys &shared();
    static void setShared(std::unique_ptr<GlobalHotKeys> hotKeys);
};

} // namespace platform
