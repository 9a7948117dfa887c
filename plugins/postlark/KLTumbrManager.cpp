#include "KLTumbrManager.h"

#include "KLBlogFetcher.h"
#include "KLTumblrAuthenticator.h"
#include "KLTumblrPhotoUploader.h"

#include "siteclient/KLPrincipalSlot.h"
#include "siteclient/KLSiteRequestRoutes.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"

namespace {

const KLSiteRequestRoutes &siteRoutes()
{
    static const KLSiteRequestRoutes routes({
        KLSiteRequestRoutes::accountsTo<KLTumblrAuthenticator>("KLTumblrAuthenticator"),
        KLSiteRequestRoutes::to<KLBlogFetcher>("KLBlogFetcher", { kFetchDestinationsRequestType }),
        KLSiteRequestRoutes::to<KLTumblrPhotoUploader>("KLTumblrPhotoUploader", { kUploadRequestType }),
    });
    return routes;
}

} // namespace

KLTumbrManager::KLTumbrManager()
{
    KLPrincipalSlot<KLTumbrManager>::made(this);
}

KLTumbrManager &KLTumbrManager::sharedTumbrManager()
{
    return KLPrincipalSlot<KLTumbrManager>::shared();
}

QVariantMap KLTumbrManager::getSiteInfo() const
{
    return { { kPublishSiteIdKey, kTumblrSiteId }, { kSiteName, kTumblr }, { kSiteURL, kTumblrSiteId } };
}

bool KLTumbrManager::isRequestThreadSafe(qint64 requestType) const
{
    return requestType != kSignInRequestType;
}

QString KLTumbrManager::classForRequest(qint64 requestType) const
{
    return siteRoutes().classForRequest(requestType);
}

std::shared_ptr<KLSiteRequestBase> KLTumbrManager::createRequest(const QString &className) const
{
    return siteRoutes().createRequest(className);
}
