#pragma once

#include "shared/sitecontract/KLSiteInterface.h"

#include <QObject>

// The cloud drive's principal object: sign-in (1) on the
// main thread, folders (2), uploads (5), sign-out (9), new folders (10) and
// restore (11) on the host's queue.
class KLGoogleDriveManager : public QObject, public KLSiteInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KLSiteInterface_iid)
    Q_INTERFACES(KLSiteInterface)
public:
    KLGoogleDriveManager() = default;

    // A fresh map on every call.
    QVariantMap getSiteInfo() const override;
    bool isRequestThreadSafe(qint64 requestType) const override;
    QString classForRequest(qint64 requestType) const override;
    std::shared_ptr<KLSiteRequestBase> createRequest(const QString &className) const override;
    QString siteServicesClass() const override { return {}; }
};
