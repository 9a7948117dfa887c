#pragma once

#include "shared/appservices/KLService.h"

#include <QString>
#include <QVariantMap>

#include <functional>

// A receiver of the program's usage events, registered in the list under
// kAnalyticsService. Events never carry what names the user (account names,
// addresses, paths).
class KLAnalyticsSink : public KLService
{
public:
    virtual void postEvent(const QString &name, const QVariantMap &properties) = 0;
    // An event that counts something (how many edits of a kind); a receiver
    // that does not count takes it as the event alone.
    virtual void postEvent(const QString &name, const QVariantMap &properties, qint64 count)
    {
        Q_UNUSED(count);
        postEvent(name, properties);
    }

    // Hands the event to every receiver registered now; none is no failure.
    static void post(const QString &name, const QVariantMap &properties);
    static void post(const QString &name, const QVariantMap &properties, qint64 count);

private:
    static void forEachSink(const std::function<void(KLAnalyticsSink &)> &call);
};
