#pragma once

#include "siteclient/KLSiteRequestRoutes.h"

#include "shared/sitecontract/KLSiteInterface.h"

#include <QObject>

#include <memory>

class KLTumblrSignIn;

// The blog site's principal object: sign-in, sign-out and restore (1, 9,
// 11) by KLTumblrAuthenticator, the blog list (2) by KLBlogFetcher, a post
// (5) by KLTumblrPhotoUploader. Only sign-in runs on the asking thread.
class KLTumbrManager : public QObject, public KLSiteInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KLSiteInterface_iid)
    Q_INTERFACES(KLSiteInterface)
public:
    KLTumbrManager();
    ~KLTumbrManager() override;

    QVariantMap getSiteInfo() const override;
    bool isRequestThreadSafe(qint64 requestType) const override;
    QString classForRequest(qint64 requestType) const override;
    std::shared_ptr<KLSiteRequestBase> createRequest(const QString &className) const override;
    QString siteServicesClass() const override { return {}; }

private:
    // The sign-in its requests share.
    std::shared_ptr<KLTumblrSignIn> mSignIn;
    KLSiteRequestRoutes mRoutes;
};
