#pragma once

#include "shared/appservices/KLService.h"

#include "platform/foundation/NotificationCenter.h"

#include <QObject>
#include <QString>
#include <memory>

class KLAppPairHandler;

namespace platform {
class ServiceDiscovery;
}

inline const QString kPhonePairingService = QStringLiteral("PhonePairingService");

// Publishes the computer for the phone application while the user has
// switched pairing on (kPhonePairingEnabled, off by default) and withdraws it,
// with the phone's connection, when the setting goes off. Kept in the service
// registry under kPhonePairingService for the life of the program. Main thread.
class KLPhonePairingService : public KLService
{
public:
    // Published through discovery; without one, through the loader's choice,
    // loaded when pairing is first switched on.
    explicit KLPhonePairingService(std::shared_ptr<platform::ServiceDiscovery> discovery = nullptr);
    ~KLPhonePairingService() override;

    // The handler while pairing is on; null otherwise.
    const std::shared_ptr<KLAppPairHandler> &pairHandler() const { return mPairHandler; }

private:
    void followSetting();
    void withdraw();

    std::shared_ptr<platform::ServiceDiscovery> mDiscovery;
    std::shared_ptr<KLAppPairHandler> mPairHandler;
    platform::ObserverToken mSettingObserver;
    QObject mContext;
};
