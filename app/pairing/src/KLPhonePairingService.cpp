#include "app/pairing/KLPhonePairingService.h"

#include "KLPairingLogging.h"

#include "app/pairing/KLAppPairHandler.h"

#include "shared/defaults/KLPhonePairingSetting.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/UserDefaults.h"

#include <QCoreApplication>

KLPhonePairingService::KLPhonePairingService()
{
    mSettingObserver = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kUserDefaultsDidChangeNotification, &KLUserDefaults::standardUserDefaults(),
        [this](const platform::Notification &) { platform::dispatchMain([this] { followSetting(); }); });
    // The phone's connection ends with the program's event loop, while that still runs.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &mContext, [this] {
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
    if (mPairHandler)
        mPairHandler->stopPublish();
    mPairHandler.reset();
}

void KLPhonePairingService::followSetting()
{
    const bool enabled = KLUserDefaults::boolForKey(kPhonePairingEnabled);
    if (enabled == bool(mPairHandler))
        return;
    if (enabled) {
        qCInfo(lcPairing) << "phone pairing is switched on";
        mPairHandler = KLAppPairHandler::make();
        mPairHandler->publishService();
    } else {
        qCInfo(lcPairing) << "phone pairing is switched off";
        withdraw();
    }
}
