/*
 * Keeps a pairing handler only while the user's setting is on. The constructor and later changes
 * of the user defaults lead to followSetting(), which makes and publishes a handler or withdraws
 * it.
 */
#include "app/pairing/KLPhonePairingService.h"

#include "KLPairingLogging.h"

#include "app/pairing/KLAppPairHandler.h"

#include "shared/defaults/KLPhonePairingSetting.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/network/ServiceDiscovery.h"

#include <QCoreApplication>

KLPhonePairingService::KLPhonePairingService(std::shared_ptr<platform::ServiceDiscovery> discovery)
    : mDiscovery(std::move(discovery))
{
    mSettingObserver = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kUserDefaultsDidChangeNotification, &KLUserDefaults::standardUserDefaults(),
        [this](const platform::Notification &) { platform::dispatchMain([this] { followSetting(); }); });
    // The phone's connection ends with the program's event loop, while that still runs.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &mContext, [this] {
        // The observer goes first, so that a defaults change during the quit does not ask for a
        // new handler.
        mSettingObserver.reset();
        withdraw();
    });
    followSetting();
}

KLPhonePairingService::~KLPhonePairingService()
{
    withdraw();
}

void KLPhonePairingService::withdraw()
{
    // Runs at quit and again on destruction; the second time there is no handler left to stop.
    if (mPairHandler)
        mPairHandler->stopPublish();
    mPairHandler.reset();
}

void KLPhonePairingService::followSetting()
{
    const bool enabled = KLUserDefaults::boolForKey(kPhonePairingEnabled);
    // The notification is not tied to one key: with pairing on and a handler present both sides
    // are true, and the running handler is left alone.
    if (enabled == bool(mPairHandler))
        return;
    if (enabled) {
        qCInfo(lcPairing) << "phone pairing is switched on";
        // A discovery given to the constructor is used as is; otherwise it is loaded at the first
        // switch-on.
        if (!mDiscovery)
            mDiscovery = platform::ServiceDiscovery::load();
        mPairHandler = KLAppPairHandler::make(mDiscovery);
        mPairHandler->publishService();
    } else {
        qCInfo(lcPairing) << "phone pairing is switched off";
        withdraw();
    }
}
