#include "shared/accounts/KLPluginSiteAccount.h"

#include "QFRequest/QFRequestCallback.h"
#include "QFRequest/QFRequestProtocol.h"
#include "shared/accounts/KLAppPublishDelegate.h"
#include "shared/accounts/KLPublishRequestProcessor.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"

KLPluginSiteAccount::KLPluginSiteAccount(KLPublishRequestProcessor *host)
    : mHost(host)
{
}

KLPluginSiteAccount::~KLPluginSiteAccount()
{
    cancelUpload();
}

KLPublishRequestProcessor &KLPluginSiteAccount::host() const
{
    return mHost ? *mHost : KLPublishRequestProcessor::sharedRequestProcessor();
}

void KLPluginSiteAccount::publishItems(const QVariantList &items, const QVariantMap &info,
                                       const std::weak_ptr<KLAppPublishDelegate> &delegate)
{
    cancelUpload();
    QVariantMap requestInfo = info;
    requestInfo.insert(kUploadItems, items);
    requestInfo.insert(kRequestDelegateKey, getAccountId());
    requestInfo.insert(kPublishSiteIdKey, siteId());
    // The account's options, unless the publish sets them itself.
    for (const QString &option : { kShareURLAfterUpload, kCopyURLToClipBoard, kOpenURLAfterPublishing }) {
        if (!requestInfo.contains(option))
            requestInfo.insert(option, getAccountInfo().value(option));
    }
    mPublishDelegate = delegate;
    mUpload = host().request(kUploadRequestType, siteId(), requestInfo,
                             std::weak_ptr<QFRequestDelegate>(shared_from_this()));
    host().processrequest(mUpload);
}

void KLPluginSiteAccount::cancelUpload()
{
    const std::shared_ptr<QFRequestProtocol> upload = std::exchange(mUpload, nullptr);
    mPublishDelegate.reset();
    if (upload && !isFinalRequestStatus(upload->status()))
        upload->cancelRequest();
}

double KLPluginSiteAccount::progress() const
{
    return mUpload ? mUpload->progress() * 100 : 0;
}

namespace {

// Each kind of destination list and the key of a destination's name.
const QList<std::pair<QString, QString>> &destinationLists()
{
    static const QList<std::pair<QString, QString>> lists = {
        { kNotebookList, kNotebookName },
        { kGoogleDriveFolderList, kGoogleDriveObjectName },
        { kBlogList, kBlogName },
        { kDropboxFolderList, kDropboxFileName },
        { kDestinationList, kLocationName },
    };
    return lists;
}

} // namespace

QVariantList KLPluginSiteAccount::getCategories() const
{
    for (const auto &[list, name] : destinationLists()) {
        if (getAccountInfo().contains(list))
            return getAccountInfo().value(list).toList();
    }
    return {};
}

QString KLPluginSiteAccount::getCategoryNameAtIndex(qsizetype index) const
{
    for (const auto &[list, name] : destinationLists()) {
        if (getAccountInfo().contains(list))
            return getAccountInfo().value(list).toList().value(index).toMap().value(name).toString();
    }
    return {};
}

QVariantMap KLPluginSiteAccount::addressesOf(const std::shared_ptr<QFRequestCallback> &callback)
{
    QVariantMap addresses;
    if (!callback || !callback->success_List)
        return addresses;
    for (const QVariant &entry : *callback->success_List) {
        const QVariantMap result = entry.toMap();
        const QString key = result.value(kPublishDocumentKey).toString();
        if (!key.isEmpty())
            addresses.insert(key, result.contains(key) ? result.value(key) : result.value(kWebAddress));
    }
    return addresses;
}

std::shared_ptr<KLAppPublishDelegate> KLPluginSiteAccount::endUpload(const std::shared_ptr<QFRequestProtocol> &request)
{
    if (!request || request != mUpload)
        return nullptr; // a cancelled upload's late word
    mUpload.reset();
    return std::exchange(mPublishDelegate, {}).lock();
}

void KLPluginSiteAccount::didPerformWithInfo(const std::shared_ptr<QFRequestCallback> &callback,
                                             const std::shared_ptr<QFRequestProtocol> &request)
{
    if (const auto delegate = endUpload(request))
        delegate->didEndWithInfo(addressesOf(callback), *this);
}

void KLPluginSiteAccount::didErrorOccurred(const std::shared_ptr<QFRequestCallback> &callback,
                                           const std::shared_ptr<QFRequestProtocol> &request)
{
    const auto delegate = endUpload(request);
    if (!delegate)
        return;
    if (!callback->errorList || callback->errorList->isEmpty()) {
        delegate->didErrorOccured(callback->error, *this);
        return;
    }
    const QVariantMap uploaded = addressesOf(callback);
    if (!uploaded.isEmpty())
        delegate->didEndWithInfo(uploaded, *this);
    delegate->didErrorOccuredWhileUpload(*callback->errorList, *this);
}

void KLPluginSiteAccount::didCancel(const std::shared_ptr<QFRequestCallback> &, const std::shared_ptr<QFRequestProtocol> &request)
{
    endUpload(request);
}
