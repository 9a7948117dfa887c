#include "KLEvernoteManager.h"

#include "KLEvernoteAuthenticator.h"
#include "KLEvernoteNoteCreator.h"
#include "KLEvernoteVideoUploader.h"
#include "KLNoteFetcher.h"

#include "siteclient/KLPrincipalSlot.h"
#include "siteclient/KLSiteRequestRoutes.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"

namespace {

const KLSiteRequestRoutes &siteRoutes()
{
    static const KLSiteRequestRoutes routes({
        KLSiteRequestRoutes::accountsTo<KLEvernoteAuthenticator>("KLEvernoteAuthenticator"),
        KLSiteRequestRoutes::to<KLNoteFetcher>("KLNoteFetcher", { kFetchDestinationsRequestType }),
        KLSiteRequestRoutes::to<KLEvernoteNoteCreator>("KLEvernoteNoteCreator", { kCreateFolderRequestType }),
        KLSiteRequestRoutes::to<KLEvernoteVideoUploader>("KLEvernoteVideoUploader", { kUploadRequestType }),
    });
    return routes;
}

} // namespace

KLEvernoteManager::KLEvernoteManager()
{
    KLPrincipalSlot<KLEvernoteManager>::made(this);
}

KLEvernoteManager &KLEvernoteManager::sharedEvernoteManager()
{
    return KLPrincipalSlot<KLEvernoteManager>::shared();
}

QVariantMap KLEvernoteManager::getSiteInfo() const
{
    return { { kPublishSiteIdKey, kEverNoteSiteid }, { kSiteName, kEvernote }, { kSiteURL, kEverNoteSiteid } };
}

bool KLEvernoteManager::isRequestThreadSafe(qint64 requestType) const
{
    return requestType != kSignInRequestType;
}

QString KLEvernoteManager::classForRequest(qint64 requestType) const
{
    return siteRoutes().classForRequest(requestType);
}

std::shared_ptr<KLSiteRequestBase> KLEvernoteManager::createRequest(const QString &className) const
{
    return siteRoutes().createRequest(className);
}
