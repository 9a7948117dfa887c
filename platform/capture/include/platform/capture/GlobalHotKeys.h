#pragma once

#include "platform/foundation/Error.h"

#include <QMap>
#include <QString>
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
// Where the desktop binds the keys itself (the GlobalShortcuts portal, KDE's
// shortcut service), the combination is the one asked for, which the desktop
// may bind to another trigger or to none, now or later (the user changes it
// in the desktop's settings): bindings() tells what holds the keys and what
// is bound, and the bindings handler is told when that changed.
//
// Back-ends, chosen by platform::loadBackend() under the name "hotkeys":
// GlobalHotKeysXcb ("x11", X11 key grabs), on Wayland GlobalHotKeysPortal
// ("portal") and GlobalHotKeysKGlobalAccel ("kglobalaccel"), else
// NullGlobalHotKeys ("null"); a portal that refuses the keys later hands
// them on in that order (GlobalHotKeysFallback). Main thread only.
class GlobalHotKeys
{
public:
    // What holds the keys and what the desktop bound.
    struct Bindings
    {
        // The back-end's name; empty where nothing can hold them.
        QString heldBy;
        // By id, each bound key's trigger in the desktop's words, for
        // back-ends whose desktop chooses it; empty where the key pressed is
        // the combination asked for (X11).
        QMap<int, QString> triggers;
        // Why keys asked for are not bound (yet); empty when all are.
        QString problem;
    };

    virtual ~GlobalHotKeys() = default;

    virtual QString name() const = 0;
    virtual void setHandler(std::function<void(int id)> handler) = 0;
    // Holds the combination under the id, replacing what the id held; the
    // description names its action in the desktop's shortcut settings.
    virtual Error registerHotKey(int id, int keyCode, quint32 modifierMask, const QString &description) = 0;
    virtual void unregisterHotKey(int id) = 0;
    virtual void unregisterAll() = 0;

    virtual Bindings bindings() const { return { name(), {}, {} }; }
    // Told, on the main thread, when bindings() changed after the calls above returned.
    virtual void setBindingsHandler(std::function<void()> changed) { (void)changed; }
    // Told, on the main thread, when the desktop refused the keys after the
    // calls above returned (the user declined, the service failed), with
    // why: another back-end may hold them in its place.
    virtual void setRefusalHandler(std::function<void(const QString &refusal)> refused) { (void)refused; }

    static GlobalHotKeys &shared();
    static void setShared(std::unique_ptr<GlobalHotKeys> hotKeys);
};

} // namespace platform
