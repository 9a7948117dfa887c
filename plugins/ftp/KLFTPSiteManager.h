#pragma once

#include "shared/sitecontract/KLSiteInterface.h"

#include <QObject>

// The FTP site's principal object: one request class serves sign-in (1),
// uploads (5), listings (7) and new folders (8), each on the host's queue.
class KLFTPSiteManager : public QObject, public KLSiteInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KLSiteInterface_iid)
    Q_INTERFACES(KLSiteInterface)
public:
    QVariantMap getSiteInfo() const override;
    bool isRequestThreadSafe(qint64) const override { return true; }
    QString classForRequest(qint64 requestType) const override;
    std::shared_ptr<KLSiteRequestBase> createRequest(const QString &className) const override;
    QString siteServicesClass() const override { return {}; }
};
