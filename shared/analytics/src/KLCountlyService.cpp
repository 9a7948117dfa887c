/*
 * Wraps a KLStatisticsClient without any consent check of its own: callers decide when to
 * initialize, track and stop. Events tracked before initialize or after stop are dropped by the
 * client.
 */
#include "shared/analytics/KLCountlyService.h"

#include "QFDeviceKit/QFDeviceInfo.h"
#include "shared/values/KLValue.h"

KLCountlyService::KLCountlyService(std::optional<KLStatisticsClient::Config> config)
    : mConfig(config ? *config : defaultConfig())
{
}

KLStatisticsClient::Config KLCountlyService::defaultConfig()
{
    KLStatisticsClient::Config config;
    config.appKey = KLValue::countlyAPIKey();
    config.host = QUrl(KLValue::countlyHost());
    config.deviceID = QFDeviceInfo::deviceIdentifier();
    config.updateSessionPeriod = KLValue::countlySessionDurationEventInterval();
    config.eventSendThreshold = int(KLValue::countlyEventsThreshold());
    return config;
}

// Calling this again while the client runs has no effect, since the client ignores a second start.
void KLCountlyService::initialize() { mClient.startWithConfig(mConfig); }

void KLCountlyService::stop() { mClient.stop(); }

void KLCountlyService::track(const QString &name, const QVariantMap &properties)
{
    mClient.recordEvent(name, properties);
}

void KLCountlyService::track(const QString &name, const QVariantMap &properties, qint64 count)
{
    mClient.recordEvent(name, properties, count);
}
