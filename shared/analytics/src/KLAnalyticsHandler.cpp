/*
 * Puts three conditions in front of a KLStatisticsClient: the flag given at construction, the opt
 * state in the user defaults, and the opt-out of a tracking version. Starting and recording both
 * pass through mayRecord, and recording also needs a started client. Both run on the main thread.
 */
#include "shared/analytics/KLAnalyticsHandler.h"

#include "QFDeviceKit/QFDeviceInfo.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/Dispatch.h"

KLStatisticsClient::Config KLAnalyticsHandler::defaultConfig()
{
    KLStatisticsClient::Config config;
    config.appKey = KLValue::countlyAppKey();
    config.host = QUrl(KLValue::countlyHost());
    config.deviceID = QFDeviceInfo::deviceIdentifier();
    config.updateSessionPeriod = 28800;
    // With a threshold of 1 the client's queue is full after one event, so each event is sent as
    // it is recorded.
    config.eventSendThreshold = 1;
    return config;
}

KLAnalyticsHandler::KLAnalyticsHandler(bool analyticsEnabled, KLStatisticsClient::Config config)
    : mAnalyticsEnabled(analyticsEnabled), mConfig(std::move(config))
{
}

bool KLAnalyticsHandler::mayRecord(qint64 version) const
{
    // Asked again for each event, so a changed opt state silences events even while the client is
    // still started.
    return mAnalyticsEnabled && KLUserDefaults::isAnalyticsServiceOptSate()
        && !KLValue::isCountlyAnalyticsServiceOptedOut(version);
}

void KLAnalyticsHandler::startRecording()
{
    PLATFORM_ASSERT_MAIN_THREAD();
    if (!mayRecord(KLValue::trackingVersion()) || mClient.isStarted())
        return;
    mClient.startWithConfig(mConfig);
}

void KLAnalyticsHandler::recordEvent(const QString &name, const QVariantMap &properties)
{
    recordEvent(name, properties, 1);
}

void KLAnalyticsHandler::recordEvent(const QString &name, const QVariantMap &properties, qint64 version)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    if (!mayRecord(version) || !mClient.isStarted())
        return;
    mClient.recordEvent(name, properties);
}

// The stored opt state must already be on, because startRecording reads it and otherwise returns
// without starting.
void KLAnalyticsHandler::optIn() { startRecording(); }

void KLAnalyticsHandler::optOut() { mClient.stop(); }
