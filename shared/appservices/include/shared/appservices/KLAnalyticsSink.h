#pragma once

#include "shared/appservices/KLService.h"

#include <QString>
#include <QVariantMap>

// A receiver of the program's usage events, registered in the list under
// kAnalyticsService. Events never carry what names the user (account names,
// addresses, paths).
class KLAnalyticsSink : public KLService
{
public:
    virtual void postEvent(const QString &name, const QVariantMap &properties) = 0;

    // Hands the event to every receiver registered now; none is no failure.
    static void post(const QString &name, const QVariantMap &properties);
};
