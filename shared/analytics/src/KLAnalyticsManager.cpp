#include "shared/analytics/KLAnalyticsManager.h"

#include "shared/analytics/KLCountlyService.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/Dispatch.h"

KLAnalyticsManager &KLAnalyticsManager::sharedAnalyticsManager()
{
    static const std::shared_ptr<KLAnalyticsManager> manager = [] {
        auto made = std::make_shared<KLAnalyticsManager>(isAnalyticsEnabled());
        KLAppServices::appServices().registerAnalyticsService(made, kAnalyticsService);
        return made;
    }();
    return *manager;
}

bool KLAnalyticsManager::isAnalyticsEnabled() { return PIXMOSA_ANALYTICS_ENABLED != 0; }

KLAnalyticsManager::KLAnalyticsManager(bool analyticsEnabled, BackEndFactory factory)
    : mAnalyticsEnabled(analyticsEnabled), mFactory(std::move(factory))
{
    if (!mFactory)
        mFactory = [] { return std::make_unique<KLCountlyService>(); };
}

KLAnalyticsManager::~KLAnalyticsManager() { *mAlive = false; }

bool KLAnalyticsManager::isPosting() const
{
    return mAnalyticsEnabled && KLUserDefaults::isAnalyticsServiceOptSate() && !mServices.empty();
}

void KLAnalyticsManager::startServices()
{
    PLATFORM_ASSERT_MAIN_THREAD();
    if (!mAnalyticsEnabled || !KLUserDefaults::isAnalyticsServiceOptSate() || !mServices.empty())
        return;
    std::unique_ptr<KLAnalytics> service = mFactory();
    service->initialize();
    mServices.push_back(std::move(service));
}

void KLAnalyticsManager::stopSession()
{
    PLATFORM_ASSERT_MAIN_THREAD();
    for (const std::unique_ptr<KLAnalytics> &service : mServices)
        service->stop();
    mServices.clear();
}

void KLAnalyticsManager::applyStoredConsent()
{
    if (KLUserDefaults::isAnalyticsServiceOptSate())
        startServices();
    else
        stopSession();
}

void KLAnalyticsManager::postEvent(const QString &name, const QVariantMap &properties)
{
    post(name, properties, std::nullopt);
}

void KLAnalyticsManager::postEvent(const QString &name, const QVariantMap &properties, qint64 count)
{
    post(name, properties, count);
}

void KLAnalyticsManager::post(const QString &name, const QVariantMap &properties, std::optional<qint64> count)
{
    if (!mAnalyticsEnabled)
        return;
    if (!platform::isMainThread()) {
        platform::dispatchMain([this, alive = std::weak_ptr<bool>(mAlive), name, properties, count] {
            if (!alive.expired())
                post(name, properties, count);
        });
        return;
    }
    // Consent is asked at the moment of the event: one withdrawn in the
    // other program reaches this one through its settings first.
    if (!KLUserDefaults::isAnalyticsServiceOptSate())
        return;
    for (const std::unique_ptr<KLAnalytics> &service : mServices) {
        if (count)
            service->track(name, properties, *count);
        else
            service->track(name, properties);
    }
}

void KLAnalyticsManager::optIn() { startServices(); }

void KLAnalyticsManager::optOut() { stopSession(); }
