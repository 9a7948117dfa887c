#include "platform/capture/GlobalHotKeys.h"

#include "platform/capture/GlobalHotKeysXcb.h"
#include "platform/capture/NullGlobalHotKeys.h"

#include "DesktopSession.h"
#include "platform/foundation/BackendLoader.h"
#include "platform/foundation/SharedBackend.h"

namespace platform {

namespace {

std::unique_ptr<GlobalHotKeys> makeHotKeys()
{
    const QList<Backend<GlobalHotKeys>> backends = {
        { { QStringLiteral("x11"), &GlobalHotKeysXcb::unavailableReason },
          [] { return std::make_unique<GlobalHotKeysXcb>(); } },
    };
    return loadBackend<GlobalHotKeys>(QStringLiteral("hotkeys"), backends, [](const QString &reason) {
        // The portal for global shortcuts is newer than this system's, so a
        // Wayland session has only the desktop's own shortcut settings.
        const QString why = DesktopSession::isWayland()
            ? QStringLiteral("in a Wayland session global hot keys need the desktop's own keyboard shortcut "
                             "settings (%1)")
                  .arg(reason)
            : reason;
        return std::make_unique<NullGlobalHotKeys>(why);
    });
}

SharedBackend<GlobalHotKeys> gSharedHotKeys(&makeHotKeys);

} // namespace

GlobalHotKeys &GlobalHotKeys::shared()
{
    return gSharedHotKeys.get();
}

void GlobalHotKeys::setShared(std::unique_ptr<GlobalHotKeys> hotKeys)
{
    gSharedHotKeys.set(std::move(hotKeys));
}

} // namespace platform
