#include "platform/capture/GlobalHotKeys.h"

#include "platform/capture/GlobalHotKeysFallback.h"
#include "platform/capture/GlobalHotKeysKGlobalAccel.h"
#include "platform/capture/GlobalHotKeysPortal.h"
#include "platform/capture/GlobalHotKeysXcb.h"
#include "platform/capture/NullGlobalHotKeys.h"

#include "DesktopSession.h"
#include "platform/foundation/BackendLoader.h"
#include "platform/foundation/SharedBackend.h"

namespace platform {

namespace {

// A Wayland back-end serves only in a Wayland session (on X11 the key grabs
// come first), and then only where its service answers.
std::function<QString()> onWayland(std::function<QString()> serviceReason)
{
    return [serviceReason = std::move(serviceReason)] {
        const QString session = DesktopSession::waylandUnavailableReason();
        return session.isEmpty() ? serviceReason() : session;
    };
}

// Without the portal's global shortcuts and KDE's service, the keys can
// only be set in the desktop's own shortcut settings.
std::unique_ptr<GlobalHotKeys> makeNullHotKeys(const QString &reason)
{
    const QString why = DesktopSession::isWayland()
        ? QStringLiteral("in this Wayland session global hot keys need the desktop's own keyboard shortcut settings (%1)").arg(reason)
        : reason;
    return std::make_unique<NullGlobalHotKeys>(why);
}

// The portal, handing the keys to KDE's service where it is on the bus when
// the portal refuses them, else to none.
std::unique_ptr<GlobalHotKeys> makePortalHotKeys()
{
    return std::make_unique<GlobalHotKeysFallback>(std::make_unique<GlobalHotKeysPortal>(), [](const QString &refusal) {
        if (const QString reason = GlobalHotKeysKGlobalAccel::unavailableReason(); !reason.isEmpty())
            return makeNullHotKeys(QStringLiteral("%1; %2").arg(refusal, reason));
        return std::unique_ptr<GlobalHotKeys>(std::make_unique<GlobalHotKeysKGlobalAccel>());
    });
}

std::unique_ptr<GlobalHotKeys> makeHotKeys()
{
    const QList<Backend<GlobalHotKeys>> backends = {
        { { QStringLiteral("x11"), &GlobalHotKeysXcb::unavailableReason },
          [] { return std::make_unique<GlobalHotKeysXcb>(); } },
        { { QStringLiteral("portal"), onWayland([] { return GlobalHotKeysPortal::unavailableReason(); }) },
          &makePortalHotKeys },
        { { QStringLiteral("kglobalaccel"), onWayland([] { return GlobalHotKeysKGlobalAccel::unavailableReason(); }) },
          [] { return std::make_unique<GlobalHotKeysKGlobalAccel>(); } },
    };
    return loadBackend<GlobalHotKeys>(QStringLiteral("hotkeys"), backends, &makeNullHotKeys);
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
