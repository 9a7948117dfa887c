/*
 * Gives the application one entry to the notes site and routes each request type to the class that
 * performs it. The requests it creates work on the same session, so a sign-in by one serves those
 * that follow.
 */
#include "KLEvernoteManager.h"

#include "KLEvernoteAuthenticator.h"
#include "KLEvernoteNoteCreator.h"
#include "KLEvernoteSession.h"
#include "KLEvernoteVideoUploader.h"
#include "KLNoteFetcher.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"

// The routes take the session pointer, so mSession has to be declared, and thereby initialised,
// before mRoutes.
KLEvernoteManager::KLEvernoteManager()
    : mSession(std::make_shared<KLEvernoteSession>()),
      mRoutes({
          KLSiteRequestRoutes::accountsTo<KLEvernoteAuthenticator>("KLEvernoteAuthenticator", mSession),
          KLSiteRequestRoutes::to<KLNoteFetcher>("KLNoteFetcher", { kFetchDestinationsRequestType }, mSession),
          KLSiteRequestRoutes::to<KLEvernoteNoteCreator>("KLEvernoteNoteCreator", { kCreateFolderRequestType }, mSession),
          KLSiteRequestRoutes::to<KLEvernoteVideoUploader>("KLEvernoteVideoUploader", { kUploadRequestType }, mSession),
      })
{
}

KLEvernoteManager::~KLEvernoteManager() = default;

QVariantMap KLEvernoteManager::getSiteInfo() const
{
    return { { kPublishSiteIdKey, kEverNoteSiteid }, { kSiteName, kEvernote }, { kSiteURL, kEverNoteSiteid } };
}

bool KLEvernoteManager::isRequestThreadSafe(qint64 requestType) const
{
    // Sign-in returns while its listener and flow still wait for callbacks, unlike sign-out and
    // restore, which finish within performRequest.
    return requestType != kSignInRequestType;
}

QString KLEvernoteManager::classForRequest(qint64 requestType) const
{
    return mRoutes.classForRequest(requestType);
}

std::shared_ptr<KLSiteRequestBase> KLEvernoteManager::createRequest(const QString &className) const
{
    return mRoutes.createRequest(className);
}
