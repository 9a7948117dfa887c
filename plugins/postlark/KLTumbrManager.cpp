#include "KLTumbrManager.h"

#include "KLBlogFetcher.h"
#include "KLTumblrAuthenticator.h"
#include "KLTumblrPhotoUploader.h"

#include "siteclient/KLPrincipalSlot.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"

namespace {

const QString kAuthenticatorClass = QStringLiteral("KLTumblrAuthenticator");
const QString kBlogFetcherClass = QStringLiteral("KLBlogFetcher");
const QString kPhotoUploaderClass = QStringLiteral("KLTumblrPhotoUploader");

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
    switch (requestType) {
    case kSignInRequestType:
    case kSignOutRequestType:
    case kRestoreSignInRequestType:
        return kAuthenticatorClass;
    case kFetchDestinationsRequestType:
        return kBlogFetcherClass;
    case kUploadRequestType:
        return kPhotoUploaderClass;
    default:
        return {};
    }
}

std::shared_ptr<KLSiteRequestBase> KLTumbrManager::createRequest(const QString &className) const
{
    if (className == kAuthenticatorClass)
        return std::make_shared<KLTumblrAuthenticator>();
    if (className == kBlogFetcherClass)
        return std::make_shared<KLBlogFetcher>();
    if (className == kPhotoUploaderClass)
        return std::make_shared<KLTumblrPhotoUploader>();
    return nullptr;
}
