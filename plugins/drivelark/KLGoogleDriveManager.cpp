#include "KLGoogleDriveManager.h"

#include "KLDrivelark.h"
#include "KLGoogleDriveAuthenticator.h"
#include "KLGoogleDriveFolderCreator.h"
#include "KLGoogleDriveFolderFetcher.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"

#include <mutex>

namespace {

std::mutex gInstanceMutex;
KLGoogleDriveManager *gInstance = nullptr;

const QString kAuthenticator = QStringLiteral("KLGoogleDriveAuthenticator");
const QString kFolderFetcher = QStringLiteral("KLGoogleDriveFolderFetcher");
const QString kFolderCreator = QStringLiteral("KLGoogleDriveFolderCreator");
const QString kUploader = QStringLiteral("KLDrivelark");

} // namespace

KLGoogleDriveManager::KLGoogleDriveManager()
{
    const std::lock_guard lock(gInstanceMutex);
    if (!gInstance)
        gInstance = this;
}

KLGoogleDriveManager::~KLGoogleDriveManager()
{
    const std::lock_guard lock(gInstanceMutex);
    if (gInstance == this)
        gInstance = nullptr;
}

KLGoogleDriveManager &KLGoogleDriveManager::sharedGoogleDriveManager()
{
    {
        const std::lock_guard lock(gInstanceMutex);
        if (gInstance)
            return *gInstance;
    }
    static KLGoogleDriveManager *made = new KLGoogleDriveManager;
    return *made;
}

QVariantMap KLGoogleDriveManager::getSiteInfo() const
{
    return { { kPublishSiteIdKey, kGoogleDriveSiteId }, { kSiteName, kGoogleDrive }, { kSiteURL, kGoogleDriveSiteId } };
}

bool KLGoogleDriveManager::isRequestThreadSafe(qint64 requestType) const
{
    return requestType != kSignInRequestType;
}

QString KLGoogleDriveManager::classForRequest(qint64 requestType) const
{
    switch (requestType) {
    case kSignInRequestType:
    case kSignOutRequestType:
    case kRestoreSignInRequestType:
        return kAuthenticator;
    case kFetchDestinationsRequestType:
        return kFolderFetcher;
    case kCreateFolderRequestType:
        return kFolderCreator;
    case kUploadRequestType:
        return kUploader;
    default:
        return {};
    }
}

std::shared_ptr<KLSiteRequestBase> KLGoogleDriveManager::createRequest(const QString &className) const
{
    if (className == kAuthenticator)
        return std::make_shared<KLGoogleDriveAuthenticator>();
    if (className == kFolderFetcher)
        return std::make_shared<KLGoogleDriveFolderFetcher>();
    if (className == kFolderCreator)
        return std::make_shared<KLGoogleDriveFolderCreator>();
    if (className == kUploader)
        return std::make_shared<KLDrivelark>();
    return nullptr;
}
