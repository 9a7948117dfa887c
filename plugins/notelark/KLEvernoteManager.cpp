#include "KLEvernoteManager.h"

#include "KLEvernoteAuthenticator.h"
#include "KLEvernoteNoteCreator.h"
#include "KLEvernoteVideoUploader.h"
#include "KLNoteFetcher.h"

#include "siteclient/KLPrincipalSlot.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"

namespace {

const QString kAuthenticatorClass = QStringLiteral("KLEvernoteAuthenticator");
const QString kNoteFetcherClass = QStringLiteral("KLNoteFetcher");
const QString kNoteCreatorClass = QStringLiteral("KLEvernoteNoteCreator");
const QString kUploaderClass = QStringLiteral("KLEvernoteVideoUploader");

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
    switch (requestType) {
    case kSignInRequestType:
    case kSignOutRequestType:
    case kRestoreSignInRequestType:
        return kAuthenticatorClass;
    case kFetchDestinationsRequestType:
        return kNoteFetcherClass;
    case kCreateFolderRequestType:
        return kNoteCreatorClass;
    case kUploadRequestType:
        return kUploaderClass;
    default:
        return {};
    }
}

std::shared_ptr<KLSiteRequestBase> KLEvernoteManager::createRequest(const QString &className) const
{
    if (className == kAuthenticatorClass)
        return std::make_shared<KLEvernoteAuthenticator>();
    if (className == kNoteFetcherClass)
        return std::make_shared<KLNoteFetcher>();
    if (className == kNoteCreatorClass)
        return std::make_shared<KLEvernoteNoteCreator>();
    if (className == kUploaderClass)
        return std::make_shared<KLEvernoteVideoUploader>();
    return nullptr;
}
