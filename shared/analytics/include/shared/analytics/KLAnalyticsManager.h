#pragma once

#include "shared/analytics/GDPRServices.h"
#include "shared/analytics/KLAnalytics.h"
#include "shared/appservices/KLAnalyticsSink.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

// Where the program's usage events go: to the manager's back end, but only in
// a build made with usage statistics and only while the user consents
// ("AnalyticsServiceOptState"). Otherwise nothing starts and an event goes
// nowhere. The program's manager is in the registry's "KLAnalyticsService"
// list, so consent reaches it and events posted to that list pass through it.
// Events never carry what names the user. Back ends live on the main thread;
// events posted from other threads are handed to it.
class KLAnalyticsManager : public KLAnalyticsSink, public GDPRServices
{
public:
    using BackEndFactory = std::function<std::unique_ptr<KLAnalytics>()>;

    // The program's manager, with the build's switch, registered on first use.
    static KLAnalyticsManager &sharedAnalyticsManager();
    // The build switch: off unless the build was configured with
    // PIXMOSA_ANALYTICS_ENABLED.
    static bool isAnalyticsEnabled();

    // A manager with the switch given and a back end made by factory (the
    // statistics service of the app values when none is given).
    explicit KLAnalyticsManager(bool analyticsEnabled, BackEndFactory factory = BackEndFactory());
    ~KLAnalyticsManager() override;

    // Whether events reach the back end now.
    bool isPosting() const;
    int backEndCount() const { return int(mServices.size()); }

    // Starts the back end once, with the switch and the consent; a second
    // start while it runs adds nothing.
    void startServices();
    // Stops the back end: what it has not sent is dropped.
    void stopSession();
    // Starts or stops the back end as the stored consent says: for a program
    // whose consent may have changed while it was away (the helper when the
    // main application links again).
    void applyStoredConsent();

    void postEvent(const QString &name, const QVariantMap &properties = {}) override;
    void postEvent(const QString &name, const QVariantMap &properties, qint64 count) override;

    void optIn() override;
    void optOut() override;

private:
    void post(const QString &name, const QVariantMap &properties, std::optional<qint64> count);

    bool mAnalyticsEnabled;
    BackEndFactory mFactory;
    std::vector<std::unique_ptr<KLAnalytics>> mServices;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
