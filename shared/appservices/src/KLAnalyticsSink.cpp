#include "shared/appservices/KLAnalyticsSink.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"

void KLAnalyticsSink::post(const QString &name, const QVariantMap &properties)
{
    for (const auto &service : KLAppServices::appServices().serviceListForKey(kAnalyticsService)) {
        if (const auto sink = std::dynamic_pointer_cast<KLAnalyticsSink>(service))
            sink->postEvent(name, properties);
    }
}
