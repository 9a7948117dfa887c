#pragma once

#include <QString>
#include <QVariantMap>

// One back end of the analytics manager: a statistics service that records
// events. Started once; stopped when consent is withdrawn, dropping what it
// has not sent.
class KLAnalytics
{
public:
    virtual ~KLAnalytics() = default;
    virtual void initialize() = 0;
    virtual void stop() = 0;
    virtual void track(const QString &name, const QVariantMap &properties) = 0;
    virtual void track(const QString &name, const QVariantMap &properties, qint64 count) = 0;
};
