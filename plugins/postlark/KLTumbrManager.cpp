#include "KLTumbrManager.h"

#include "KLBlogFetcher.h"
#include "KLTumblrAuthenticator.h"
#include "KLTumblrPhotoUploader.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"

#include <atomic>

namespace {

const QString kAuthenticatorClass = QStringLiteral("KLTumblrAuthenticator");
const QString kBlogFetcherClass = QStringLiteral("KLBlogFetcher");
const QString kPhotoUploaderClass = QStringLiteral("KLTumblrPhotoUploader");

std::atomic<KLTumbrManager *> gShared { nullptr };

} // namespace

KLTumbrManager::KLTumbrManager()
{
    KLTumbrManager *none = nullptr;
    gShared.compare_exchange_strong(none, this);
}

KLTumbrManager &KLTumbrManager::sharedTumbrManager()
{
    if (KLTumbrManager *made = gShared.load())
        return *made;
    static KLTumbrManager fallback;
    return *gShared.load();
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
