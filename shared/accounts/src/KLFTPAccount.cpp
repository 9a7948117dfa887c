#include "shared/accounts/KLFTPAccount.h"

#include "QFReachability/QFReachability.h"
#include "QFRequest/QFRequestCallback.h"
#include "QFRequest/QFRequestProtocol.h"
#include "shared/accounts/KLFTPBrowserDelegate.h"
#include "shared/accounts/KLFtpSftpUtility.h"
#include "shared/accounts/KLPublishRequestProcessor.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/sitecontract/KLSiteErrorDomains.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"

KLFTPAccount::KLFTPAccount(KLPublishRequestProcessor *host)
    : mHost(host)
{
}

KLFTPAccount::~KLFTPAccount()
{
    cancelRequestInFlight();
}

KLPublishRequestProcessor &KLFTPAccount::host() const
{
    return mHost ? *mHost : KLPublishRequestProcessor::sharedRequestProcessor();
}

void KLFTPAccount::send(qint64 type, const QVariantMap &extra)
{
    QVariantMap info = getAccountInfo();
    info.insert(kRequestDelegateKey, getAccountId());
    info.insert(kRequestIdKey, type);
    info.insert(kUserPassword, QString::fromUtf8(secret()));
    info.insert(extra);
    mRequestType = type;
    mRequestInfo = info;
    mSiteRequest = host().request(type, siteId(), info, std::weak_ptr<QFRequestDelegate>(shared_from_this()));
    host().processrequest(mSiteRequest);
}

void KLFTPAccount::cancelRequestInFlight()
{
    const std::shared_ptr<QFRequestProtocol> request = std::exchange(mSiteRequest, nullptr);
    mRequestDelegate.reset();
    mRequestInfo.clear();
    mRequestType = 0;
    if (request && !isFinalRequestStatus(request->status()))
        request->cancelRequest();
}

std::optional<KLFTPAccount::Finished> KLFTPAccount::finish(const std::shared_ptr<QFRequestProtocol> &request)
{
    if (!request || request != mSiteRequest)
        return std::nullopt; // a cancelled request's late word
    mSiteRequest.reset();
    return Finished { std::exchange(mRequestType, 0), std::exchange(mRequestInfo, {}), std::exchange(mRequestDelegate, {}).lock() };
}

void KLFTPAccount::authenticateWithDelegate(const std::weak_ptr<KLAppPublishDelegate> &delegate)
{
    cancelRequestInFlight();
    mRequestDelegate = delegate;
    send(kSignInRequestType, {});
}

bool KLFTPAccount::isAuthInProgress() const
{
    return mSiteRequest && mRequestType == kSignInRequestType;
}

void KLFTPAccount::publishItems(const QVariantList &items, const QVariantMap &info,
                                const std::weak_ptr<KLAppPublishDelegate> &delegate)
{
    cancelRequestInFlight();
    const std::optional<QString> folder = getConvertedPath(info.value(kFilePath).toString());
    if (!folder) {
        if (const auto told = delegate.lock())
            told->didErrorOccured(platform::Error::make(kOutsideHomeFolderErrorDomain, kOutsideHomeFolderErrorCode, kOutsideHomeFolderErrorDomain), *this);
        return;
    }
    mRequestDelegate = delegate;
    QVariantMap extra = info;
    extra.insert(kUploadItems, items);
    extra.insert(kFilePath, *folder);
    send(kUploadRequestType, extra);
    // The links name the folder as the user chose it.
    mRequestInfo.insert(kFilePath, info.value(kFilePath));
}

double KLFTPAccount::progress() const
{
    return mSiteRequest ? mSiteRequest->progress() * 100 : 0;
}

void KLFTPAccount::changeRemoteDirectory(const QString &folder)
{
    cancelRequestInFlight();
    send(kChangeDirectoryRequestType, { { kFilePath, folder } });
}

void KLFTPAccount::createFolder(const QString &name, const QString &parent)
{
    cancelRequestInFlight();
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) {
        if (const auto browser = mFileOperationDelegate.lock())
            browser->didErrorOccured(platform::Error(kRemoteFolderNameErrorDomain, kRemoteFolderNameErrorCode), *this);
        return;
    }
    send(kCreateRemoteFolderRequestType, { { kFilePath, parent }, { kDirectoryName, name } });
}

void KLFTPAccount::flushFileFetchRequests()
{
    mNetworkObserver.reset();
    mPendingFileFetchPath.clear();
    cancelRequestInFlight();
}

std::optional<QString> KLFTPAccount::getConvertedPath(const QString &path) const
{
    const QString home = remoteHome();
    if (home.isEmpty())
        return std::nullopt;
    const QStringList homeComponents = home.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList components = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (!path.startsWith(QLatin1Char('/')) || components.mid(0, homeComponents.size()) != homeComponents)
        return std::nullopt;
    return QStringLiteral("/") + components.mid(homeComponents.size()).join(QLatin1Char('/'));
}

QVariantMap KLFTPAccount::uploadResult(const std::shared_ptr<QFRequestCallback> &callback, const QVariantMap &info)
{
    QVariantMap result;
    if (!callback->success_List)
        return result;
    for (const QVariant &entry : *callback->success_List) {
        const QVariantMap uploaded = entry.toMap();
        const QString key = uploaded.value(kPublishDocumentKey).toString();
        if (!key.isEmpty())
            result.insert(key, uploaded.value(key));
    }
    if (!result.isEmpty())
        result.insert(kFilePath, info.value(kFilePath));
    return result;
}

void KLFTPAccount::uploadCompleted(const std::shared_ptr<QFRequestCallback> &callback, const QVariantMap &info,
                                   const std::shared_ptr<KLAppPublishDelegate> &delegate)
{
    const QVariantMap result = uploadResult(callback, info);
    const bool someFailed = callback->errorList && !callback->errorList->isEmpty();
    if (!result.isEmpty() || !someFailed)
        delegate->didEndWithInfo(KLFtpSftpUtility::successInfoModifiedWithWebAddress(result, getAccountInfo()), *this);
    if (someFailed)
        delegate->didErrorOccuredWhileUpload(*callback->errorList, *this);
}

void KLFTPAccount::didPerformWithInfo(const std::shared_ptr<QFRequestCallback> &callback,
                                      const std::shared_ptr<QFRequestProtocol> &request)
{
    const std::optional<Finished> finished = finish(request);
    if (!finished)
        return;
    const auto &[type, info, delegate] = *finished;
    const auto browser = mFileOperationDelegate.lock();
    const QVariantMap answer = callback->successInfo.value_or(QVariantMap());
    if (type == kSignInRequestType) {
        const QString home = answer.value(kHomeDirectory).toString();
        if (!home.isEmpty())
            updateProperty(kHomeDirectory, home);
        if (delegate)
            delegate->didEndWithInfo(answer, *this);
    } else if (type == kUploadRequestType) {
        if (delegate)
            uploadCompleted(callback, info, delegate);
    } else if (type == kChangeDirectoryRequestType) {
        if (browser)
            browser->serverDidLoadContentsOfDirectry(answer.value(kFileList).toList(), info.value(kFilePath).toString());
    } else if (type == kCreateRemoteFolderRequestType) {
        changeRemoteDirectory(info.value(kFilePath).toString());
    }
}

void KLFTPAccount::didErrorOccurred(const std::shared_ptr<QFRequestCallback> &callback,
                                    const std::shared_ptr<QFRequestProtocol> &request)
{
    const std::optional<Finished> finished = finish(request);
    if (!finished)
        return;
    const auto &[type, info, delegate] = *finished;
    if (type == kUploadRequestType && delegate && callback->errorList && !callback->errorList->isEmpty()) {
        uploadCompleted(callback, info, delegate);
    } else if (type == kSignInRequestType || type == kUploadRequestType) {
        if (delegate)
            delegate->didErrorOccured(callback->error, *this);
    } else {
        if (type == kChangeDirectoryRequestType)
            mPendingFileFetchPath = info.value(kFilePath).toString();
        fileOperationFailed(callback->error);
    }
}

void KLFTPAccount::didCancel(const std::shared_ptr<QFRequestCallback> &, const std::shared_ptr<QFRequestProtocol> &request)
{
    finish(request);
}

void KLFTPAccount::fileOperationFailed(const platform::Error &error)
{
    if (const auto browser = mFileOperationDelegate.lock())
        browser->didErrorOccured(error, *this);
    if (!mNetworkObserver.isActive()) {
        mNetworkObserver = platform::NotificationCenter::defaultCenter().addObserver(
            kQFReachability_NetworkStatusChangedNotification, &QFReachability::sharedReachability(),
            [this](const platform::Notification &) { networkStatusChanged(); });
    }
}

void KLFTPAccount::networkStatusChanged()
{
    if (mPendingFileFetchPath.isEmpty() || !QFReachability::sharedReachability().isInternetReachable())
        return;
    const QString folder = mPendingFileFetchPath;
    flushFileFetchRequests();
    changeRemoteDirectory(folder);
}
