#include "shared/accounts/KLEvernoteAccount.h"

#include "QFRequest/QFRequestCallback.h"
#include "QFRequest/QFRequestProtocol.h"
#include "platform/foundation/Dispatch.h"
#include "shared/accounts/KLAppPublishDelegate.h"
#include "shared/accounts/KLPublishRequestProcessor.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorDomains.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"

#include <algorithm>

namespace {

// What a sign-in tells of the user, kept with the account (no secret among them).
const QStringList &userEntries()
{
    static const QStringList entries = { kEvernoteUserId, kEvernoteUserEmail, kEvernoteUserName, kEvernoteSharedUserId };
    return entries;
}

} // namespace

KLEvernoteAccount::KLEvernoteAccount(KLPublishRequestProcessor *host) : KLPluginSiteAccount(host) {}

KLEvernoteAccount::~KLEvernoteAccount()
{
    if (mSiteRequest && !isFinalRequestStatus(mSiteRequest->status()))
        mSiteRequest->cancelRequest();
}

QString KLEvernoteAccount::categoryListKey() const
{
    return kNotebookList;
}

QString KLEvernoteAccount::categoryKey() const
{
    return kNotebookName;
}

QString KLEvernoteAccount::categorIDKey() const
{
    return kNotebookGUID;
}

QStringList KLEvernoteAccount::storedKeys() const
{
    return KLPluginSiteAccount::storedKeys() + userEntries();
}

void KLEvernoteAccount::startRequest(qint64 type, const QVariantMap &info, const std::weak_ptr<KLAppPublishDelegate> &delegate)
{
    if (mSiteRequest && !isFinalRequestStatus(mSiteRequest->status()))
        mSiteRequest->cancelRequest();
    mRequestDelegate = delegate;
    mSiteRequestType = type;
    KLPublishRequestProcessor &processor = host();
    mSiteRequest = processor.request(type, siteId(), info, std::weak_ptr<QFRequestDelegate>(shared_from_this()));
    processor.processrequest(mSiteRequest);
}

bool KLEvernoteAccount::endRequest(const std::shared_ptr<QFRequestProtocol> &request, std::weak_ptr<KLAppPublishDelegate> *delegate)
{
    if (!request || request != mSiteRequest)
        return false;
    mSiteRequest.reset();
    *delegate = std::exchange(mRequestDelegate, {});
    return true;
}

void KLEvernoteAccount::readSecureData()
{
    KLPluginSiteAccount::readSecureData();
    if (!getAccountInfo().contains(kCopyURLToClipBoard))
        updateProperty(kCopyURLToClipBoard, false);
    QVariantMap info = getAccountInfo();
    info.insert(kRequestDelegateKey, getAccountId());
    info.insert(kPublishSiteIdKey, siteId());
    startRequest(kRestoreSignInRequestType, info, {});
}

void KLEvernoteAccount::authenticateWithDelegate(const std::weak_ptr<KLAppPublishDelegate> &delegate)
{
    QVariantMap info = getAccountInfo();
    info.insert(kRequestDelegateKey, getAccountId());
    startRequest(kSignInRequestType, info, delegate);
}

void KLEvernoteAccount::cancelAuthenticationRequest()
{
    if (mSiteRequestType == kSignInRequestType && mSiteRequest)
        mSiteRequest->cancelRequest();
}

bool KLEvernoteAccount::isAuthInProgress() const
{
    return mSiteRequest && mSiteRequestType == kSignInRequestType;
}

void KLEvernoteAccount::logoutAccount()
{
    getAccountInfo().remove(categoryListKey());
    for (const QString &entry : userEntries())
        getAccountInfo().remove(entry);
    setIsValidated(false);
    QVariantMap info = getAccountInfo();
    info.insert(kRequestDelegateKey, getAccountId());
    info.insert(kAccountIdKey, getAccountId());
    startRequest(kSignOutRequestType, info, {});
}

void KLEvernoteAccount::fetchNoteListWithDelegate(const std::weak_ptr<KLAppPublishDelegate> &delegate)
{
    const QVariantMap info { { kDisplayProxyAuthenticationchallenge, !delegate.expired() },
                             { kRequestDelegateKey, getAccountId() },
                             { kPublishSiteIdKey, siteId() },
                             { kAccountIdKey, getAccountId() } };
    startRequest(kFetchDestinationsRequestType, info, delegate);
}

QVariantList KLEvernoteAccount::sortNoteBookArray(const QVariantList &list) const
{
    QVariantList sorted = list;
    const auto key = [](const QVariant &entry, const QString &name) { return entry.toMap().value(name).toString(); };
    std::stable_sort(sorted.begin(), sorted.end(), [&](const QVariant &a, const QVariant &b) {
        const int byName = QString::compare(key(a, kNotebookName), key(b, kNotebookName), Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        return QString::compare(key(a, kNotebookGUID), key(b, kNotebookGUID), Qt::CaseInsensitive) < 0;
    });
    return sorted;
}

QVariantList KLEvernoteAccount::getCategories() const
{
    return getAccountInfo().value(categoryListKey()).toList();
}

QString KLEvernoteAccount::getCategoryNameAtIndex(qsizetype index) const
{
    return getCategories().value(index).toMap().value(categoryKey()).toString();
}

void KLEvernoteAccount::publishItems(const QVariantList &items, const QVariantMap &info, const std::weak_ptr<KLAppPublishDelegate> &delegate)
{
    QVariantMap request;
    if (getAccountInfo().contains(kEvernoteSharedUserId))
        request.insert(kEvernoteSharedUserId, getAccountInfo().value(kEvernoteSharedUserId));
    request.insert(kShareURLAfterUpload, getAccountInfo().value(kCopyURLToClipBoard).toBool());
    request.insert(kOpenURLAfterPublishing, getAccountInfo().value(kOpenURLAfterPublishing).toBool());
    for (auto entry = info.begin(); entry != info.end(); ++entry)
        request.insert(entry.key(), entry.value());
    if (request.value(kAlbumFetchType).toInt() != 0) {
        uploadInto(request, items, delegate);
        return;
    }
    // A destination of that name is made first; the upload goes into it.
    mReqInfo = request;
    mPendingItems = items;
    request.insert(kUploadItems, items);
    request.insert(kRequestDelegateKey, getAccountId());
    request.insert(kPublishSiteIdKey, siteId());
    startRequest(kCreateFolderRequestType, request, delegate);
}

void KLEvernoteAccount::cancelUpload()
{
    const bool publishStep = mSiteRequestType == kCreateFolderRequestType || mSiteRequestType == kPrepareUploadRequestType;
    if (publishStep && mSiteRequest && !isFinalRequestStatus(mSiteRequest->status()))
        mSiteRequest->cancelRequest();
    KLPluginSiteAccount::cancelUpload();
}

void KLEvernoteAccount::authenticated(const QVariantMap &result, const std::shared_ptr<KLAppPublishDelegate> &delegate)
{
    setIsValidated(true);
    updateAccountWithInfo(result);
    if (delegate)
        delegate->didEndWithInfo(getAccountInfo(), *this);
    // In a later turn, once this sign-in has ended.
    const std::weak_ptr<KLAccount> account = weak_from_this();
    platform::dispatchMain([account] {
        if (const auto alive = std::static_pointer_cast<KLEvernoteAccount>(account.lock()))
            alive->fetchNoteListWithDelegate({});
    });
}

void KLEvernoteAccount::updateAlbumInfo(const QVariantMap &result, const std::shared_ptr<KLAppPublishDelegate> &delegate)
{
    if (!getAccountInfo().contains(categoryListKey()))
        updateProperty(categoryListKey(), QVariantList {});
    if (result.contains(categoryListKey()))
        updateProperty(categoryListKey(), sortNoteBookArray(result.value(categoryListKey()).toList()));
    if (delegate)
        delegate->didEndWithInfo(getAccountInfo(), *this);
}

void KLEvernoteAccount::destinationCreated(const QVariantMap &created, const std::weak_ptr<KLAppPublishDelegate> &delegate)
{
    updateProperty(categoryListKey(), sortNoteBookArray(getCategories() + QVariantList { created }));
    if (mReqInfo.isEmpty())
        return;
    QVariantMap request = std::exchange(mReqInfo, {});
    for (const QString &key : { kNotebookGUID, kGoogleDriveObjectId }) {
        if (created.contains(key))
            request.insert(key, created.value(key));
    }
    request.insert(kAlbumFetchType, 1);
    uploadInto(request, std::exchange(mPendingItems, {}), delegate);
}

void KLEvernoteAccount::uploadInto(const QVariantMap &request, const QVariantList &items, const std::weak_ptr<KLAppPublishDelegate> &delegate)
{
    if (!linksBeforeUpload()) {
        KLPluginSiteAccount::publishItems(items, request, delegate);
        return;
    }
    mReqInfo = request;
    mPendingItems = items;
    QVariantMap linkStep = request;
    linkStep.insert(kUploadItems, items);
    linkStep.insert(kRequestDelegateKey, getAccountId());
    linkStep.insert(kPublishSiteIdKey, siteId());
    startRequest(kPrepareUploadRequestType, linkStep, delegate);
}

void KLEvernoteAccount::uploadAfterLinkStep(const std::weak_ptr<KLAppPublishDelegate> &delegate)
{
    if (mReqInfo.isEmpty())
        return;
    KLPluginSiteAccount::publishItems(std::exchange(mPendingItems, {}), std::exchange(mReqInfo, {}), delegate);
}

void KLEvernoteAccount::didPerformWithInfo(const std::shared_ptr<QFRequestCallback> &callback, const std::shared_ptr<QFRequestProtocol> &request)
{
    std::weak_ptr<KLAppPublishDelegate> delegate;
    if (!endRequest(request, &delegate)) {
        KLPluginSiteAccount::didPerformWithInfo(callback, request);
        return;
    }
    const QVariantMap result = callback ? callback->successInfo.value_or(QVariantMap {}) : QVariantMap {};
    switch (mSiteRequestType) {
    case kSignInRequestType:
    case kRestoreSignInRequestType:
        authenticated(result, delegate.lock());
        break;
    case kFetchDestinationsRequestType:
        updateAlbumInfo(result, delegate.lock());
        break;
    case kCreateFolderRequestType:
        destinationCreated(result, delegate);
        break;
    case kPrepareUploadRequestType:
        uploadAfterLinkStep(delegate);
        break;
    default:
        break;
    }
}

void KLEvernoteAccount::didErrorOccurred(const std::shared_ptr<QFRequestCallback> &callback, const std::shared_ptr<QFRequestProtocol> &request)
{
    std::weak_ptr<KLAppPublishDelegate> delegate;
    if (!endRequest(request, &delegate)) {
        KLPluginSiteAccount::didErrorOccurred(callback, request);
        return;
    }
    platform::Error error = callback ? callback->error : platform::Error();
    if (mSiteRequestType == kSignInRequestType && error.isNull())
        error = platform::Error::make(kLoginCanceledErrorDomain, kLoginCanceledErrorCode, kLoginCanceledErrorDomain);
    // A sign-in that failed, or a stored one the site no longer has, is no sign-in.
    if (mSiteRequestType == kSignInRequestType || mSiteRequestType == kRestoreSignInRequestType)
        setIsValidated(false);
    if (mSiteRequestType == kCreateFolderRequestType || mSiteRequestType == kPrepareUploadRequestType) {
        mReqInfo.clear();
        mPendingItems.clear();
    }
    const auto told = delegate.lock();
    if (told && mSiteRequestType != kRestoreSignInRequestType && mSiteRequestType != kSignOutRequestType)
        told->didErrorOccured(error, *this);
}

void KLEvernoteAccount::didCancel(const std::shared_ptr<QFRequestCallback> &callback, const std::shared_ptr<QFRequestProtocol> &request)
{
    std::weak_ptr<KLAppPublishDelegate> delegate;
    if (!endRequest(request, &delegate)) {
        KLPluginSiteAccount::didCancel(callback, request);
        return;
    }
    if (mSiteRequestType != kPrepareUploadRequestType && mSiteRequestType != kCreateFolderRequestType)
        return;
    // The publish this step held back will not come.
    mReqInfo.clear();
    mPendingItems.clear();
    if (mSiteRequestType == kPrepareUploadRequestType && KLAppStatus::isPublishInProgress())
        KLAppStatus::sharedAppStatus().resetAppStatus(KLAppStatus::PublishingContinues | KLAppStatus::Publishing);
}
