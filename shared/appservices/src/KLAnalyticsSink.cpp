#include "shared/appservices/KLAnalyticsSink.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"

void KLAnalyticsSink::forEachSink(const std::function<void(KLAnalyticsSink &)> &call)
{
    for (const auto &service : KLAppServices::appServices().serviceListForKey(kAnalyticsService)) {
        if (const auto sink = std::dynamic_pointer_cast<KLAnalyticsSink>(service))
            call(*sink);
    }
}

void KLAnalyticsSink::post(const QString &name, const QVariantMap &properties)
{
    forEachSink([&](KLAnalyticsSink &sink) { sink.postEvent(name, properties); });
}

void KLAnalyticsSink::post(const QString &name, const QVariantMap &properties, qint64 count)
{
    forEachSink([&](KLAnalyticsSink &sink) { sink.postEvent(name, properties, count); });
}
