#pragma once

#include "shared/sitecontract/KLSiteInterface.h"

#include <QObject>

// The test site's principal object: one request class answers every type
// but the preparatory step before an upload (14) from a table; sign-in runs on
// the main thread, the rest may run on a worker.
class KLTestSitePlugin : public QObject, public KLSiteInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KLSiteInterface_iid)
    Q_INTERFACES(KLSiteInterface)
public:
    QVariantMap getSiteInfo() const override;
    bool isRequestThreadSafe(qint64 requestType) const override;
    QString classForRequest(qint64 requestType) const override;
    std::shared_ptr<KLSiteRequestBase> createRequest(const QString &className) const override;
    QString siteServicesClass() const override { return {}; }
    std::optional<bool> isEmailVerified(const QVariantMap &accountInfo) const override;
};
