#pragma once

#include "shared/analytics/KLAnalytics.h"
#include "shared/analytics/KLStatisticsClient.h"

// The analytics manager's back end: a statistics client configured from the
// app values (its key, the server's address, the session period, the send
// threshold) and this install's identifier.
class KLCountlyService : public KLAnalytics
{
public:
    // The app values' configuration, or another one (tests).
    explicit KLCountlyService(std::optional<KLStatisticsClient::Config> config = std::nullopt);

    static KLStatisticsClient::Config defaultConfig();

    void initialize() override;
    void stop() override;
    void track(const QString &name, const QVariantMap &properties) override;
    void track(const QString &name, const QVariantMap &properties, qint64 count) override;

private:
    KLStatisticsClient::Config mConfig;
    KLStatisticsClient mClient;
};
