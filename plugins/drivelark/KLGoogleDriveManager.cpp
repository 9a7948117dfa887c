#include "KLGoogleDriveManager.h"

#include "KLDrivelark.h"
#include "KLGoogleDriveAuthenticator.h"
#include "KLGoogleDriveFolderCreator.h"
#include "KLGoogleDriveFolderFetcher.h"

#include "siteclient/KLSiteRequestRoutes.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"

namespace {

const KLSiteRequestRoutes &siteRoutes()
{
    static const KLSiteRequestRoutes routes({
        KLSiteRequestRoutes::accountsTo<KLGoogleDriveAuthenticator>("KLGoogleDriveAuthenticator"),
        KLSiteRequestRoutes::to<KLGoogleDriveFolderFetcher>("KLGoogleDriveFolderFetcher", { kFetchDestinationsRequestType }),
        KLSiteRequestRoutes::to<KLGoogleDriveFolderCreator>("KLGoogleDriveFolderCreator", { kCreateFolderRequestType }),
        KLSiteRequestRoutes::to<KLDrivelark>("KLDrivelark", { kUploadRequestType }),
    });
    return routes;
}

} // namespace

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
    return siteRoutes().classForRequest(requestType);
}

std::shared_ptr<KLSiteRequestBase> KLGoogleDriveManager::createRequest(const QString &className) const
{
    return siteRoutes().createRequest(className);
}
