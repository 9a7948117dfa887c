/*
 * Answers the host's questions about the blog site from one route table and makes its requests
 * from the same table. The routes are built once in the constructor and capture the shared sign-in
 * object, so each request made later holds the same one.
 */
#include "KLTumbrManager.h"

#include "KLBlogFetcher.h"
#include "KLTumblrAuthenticator.h"
#include "KLTumblrPhotoUploader.h"
#include "KLTumblrSignIn.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"

// mSignIn must be initialised before mRoutes, because each route captures a copy of the pointer;
// the order of the member declarations ensures it.
KLTumbrManager::KLTumbrManager()
    : mSignIn(std::make_shared<KLTumblrSignIn>()),
      mRoutes({
          KLSiteRequestRoutes::accountsTo<KLTumblrAuthenticator>("KLTumblrAuthenticator", mSignIn),
          KLSiteRequestRoutes::to<KLBlogFetcher>("KLBlogFetcher", { kFetchDestinationsRequestType }, mSignIn),
          KLSiteRequestRoutes::to<KLTumblrPhotoUploader>("KLTumblrPhotoUploader", { kUploadRequestType }, mSignIn),
      })
{
}

KLTumbrManager::~KLTumbrManager() = default;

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
    return mRoutes.classForRequest(requestType);
}

std::shared_ptr<KLSiteRequestBase> KLTumbrManager::createRequest(const QString &className) const
{
    return mRoutes.createRequest(className);
}
