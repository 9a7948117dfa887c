#pragma once

#include "shared/analytics/GDPRServices.h"
#include "shared/analytics/KLStatisticsClient.h"
#include "shared/appservices/KLService.h"

#include <QString>
#include <QVariantMap>

#include <memory>

// A recorder of usage events beside the analytics manager, with a statistics
// client of its own and a tracking version on every event: events of a
// version that is opted out are dropped. Like the manager it records nothing
// in a build without usage statistics, nor while the user withholds consent;
// withdrawing consent stops its client, which drops what it has not sent.
// Its owner lists it in the registry's "KLAnalyticsService" list. Main
// thread only.
class KLAnalyticsHandler : public KLService, public GDPRServices
{
public:
    // The client configuration of the app values (the app key of the
    // production or the development server, the server's address).
    static KLStatisticsClient::Config defaultConfig();

    // A handler with the build switch (KLAnalyticsManager::isAnalyticsEnabled())
    // and configuration given.
    KLAnalyticsHandler(bool analyticsEnabled, KLStatisticsClient::Config config);

    bool isRecording() const { return mClient.isStarted(); }

    // Starts the client, unless the switch, the consent or the current
    // tracking version forbid it.
    void startRecording();
    // As tracking version 1, which is opted out: nothing is recorded.
    void recordEvent(const QString &name, const QVariantMap &properties);
    void recordEvent(const QString &name, const QVariantMap &properties, qint64 version);

    void optIn() override;
    void optOut() override;

private:
    bool mayRecord(qint64 version) const;

    bool mAnalyticsEnabled;
    KLStatisticsClient::Config mConfig;
    KLStatisticsClient mClient;
};
