#pragma once

#include "siteclient/KLSiteRequestRoutes.h"

#include "shared/sitecontract/KLSiteInterface.h"

#include <QObject>

#include <memory>

class KLEvernoteSession;

// The notes site's principal object: sign-in, sign-out and restore (1, 9,
// 11) by KLEvernoteAuthenticator, the notebooks (2) by KLNoteFetcher, a new
// notebook (10) by KLEvernoteNoteCreator, an upload (5) by
// KLEvernoteVideoUploader. Only sign-in runs on the asking thread.
class KLEvernoteManager : public QObject, public KLSiteInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KLSiteInterface_iid)
    Q_INTERFACES(KLSiteInterface)
public:
    KLEvernoteManager();
    ~KLEvernoteManager() override;

    QVariantMap getSiteInfo() const override;
    bool isRequestThreadSafe(qint64 requestType) const override;
    QString classForRequest(qint64 requestType) const override;
    std::shared_ptr<KLSiteRequestBase> createRequest(const QString &className) const override;
    QString siteServicesClass() const override { return {}; }

private:
    // The sign-in its requests share.
    std::shared_ptr<KLEvernoteSession> mSession;
    KLSiteRequestRoutes mRoutes;
};
