/*
 * Runs a YouTube account's sign-in, restore, sign-out, category fetch and upload as plug-in
 * requests, one at a time. Each goes through sendRequest, which records the request, its type and
 * a weak delegate before handing it to the host's processor. The answer comes back through
 * didPerformWithInfo, didErrorOccurred or didCancel, where endRequest filters out answers of
 * replaced requests and hands over the delegate to tell. Sign-in and category fetches are turned
 * away while a request runs, whereas restore, sign-out and upload replace it. The fetched category
 * list is shared by all accounts of this class.
 */
#include "shared/accounts/KLYoutubeAccount.h"

#include "QFRequest/QFRequestCallback.h"
#include "QFRequest/QFRequestProtocol.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/StringFormat.h"
#include "shared/accounts/KLAppPublishDelegate.h"
#include "shared/accounts/KLPublishRequestProcessor.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"
#include "shared/sitecontract/KLSiteErrorDomains.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"

#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcVideoAccount, "pixmosa.accounts.video")

namespace {

const QString kAuthCachePrefix = QStringLiteral("Kelvano AuthToken YouTube");

QString accountsString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, {}, QStringLiteral("Accounts"));
}

QString withAppName(const QString &key)
{
    return platform::formatString(accountsString(key), { KLAppInfo::appName() });
}

// One list for the whole process, handed out by reference so that didFetchCategory can replace it.
// What one account fetches, the others see too.
QVariantList &sharedCategories()
{
    static QVariantList categories;
    return categories;
}

// The tags as the site takes them: one text, never a lone character.
QString tagText(const QVariant &tags)
{
    // The tags "a" and "b" become "a, b". No tags give an empty text and the single tag "a" a text
    // of one character, and both fall back to the default tag.
    const QString joined = tags.toStringList().join(QStringLiteral(", "));
    return joined.size() > 1 ? joined : accountsString(QStringLiteral("Default video tag"));
}

// Why the item cannot go up, or the null error.
platform::Error refusal(const QVariantMap &item)
{
    // The size is tested first, so a file that is both too large and of the wrong format is
    // refused for its size. A file of exactly the maximum size passes. QFileInfo reports size 0
    // for a file that does not exist, so such a path is judged by its extension alone.
    const QFileInfo file(item.value(kPublishImageUrl).toString());
    if (file.size() > KLYoutubeAccount::kMaximumUploadSize)
        return platform::Error::make(kVideoSizeExceedsError, kVideoSizeExceedsErrorCode, kVideoSizeExceedsError);
    // "Mp4" is as much a movie as "mp4".
    if (!KLAppInfo::isCompatibleMovieExtension(file.suffix()))
        return platform::Error::make(kInvalidVideoFormatError, kInvalidVideoFormatErrorCode, kInvalidVideoFormatError);
    return {};
}

} // namespace

KLYoutubeAccount::KLYoutubeAccount(KLPublishRequestProcessor *host) : KLPluginSiteAccount(host) {}

KLYoutubeAccount::~KLYoutubeAccount()
{
    // A request that has already reached a final status is left alone; one still under way is
    // cancelled, since nobody is left to take its answer.
    if (const auto request = std::exchange(mRequest, nullptr); request && !isFinalRequestStatus(request->status()))
        request->cancelRequest();
}

// The id follows the prefix directly, which gives each account id a cache key of its own. Every
// request that needs the key takes it from here, so sign-in, upload and sign-out name the same
// entry.
QString KLYoutubeAccount::authCacheKey() const
{
    return kAuthCachePrefix + getAccountId();
}

QVariantMap KLYoutubeAccount::requestInfo() const
{
    // The account's own values go in first, so the two keys inserted below win over any entries of
    // the same name.
    QVariantMap info = getAccountInfo();
    info.insert(kRequestDelegateKey, getAccountId());
    info.insert(kAccountAuthCacheKey, authCacheKey());
    return info;
}

// Starts a request in place of the one in flight, if any. The account must already be owned by a
// shared_ptr, because shared_from_this() throws otherwise; the request gets only a weak reference
// back to it.
void KLYoutubeAccount::sendRequest(qint64 type, const QVariantMap &info, const std::weak_ptr<KLAppPublishDelegate> &delegate)
{
    // mRequest is emptied before the cancel, so whatever the old request still reports no longer
    // matches in endRequest and reaches no delegate.
    if (const auto replaced = std::exchange(mRequest, nullptr); replaced && !isFinalRequestStatus(replaced->status()))
        replaced->cancelRequest();
    mRequestType = type;
    mRequestDelegate = delegate;
    KLPublishRequestProcessor &processor = host();
    // The member is set before processing begins, so that even an answer given during
    // processrequest is recognised by endRequest.
    mRequest = processor.request(type, siteId(), info, std::weak_ptr<QFRequestDelegate>(shared_from_this()));
    processor.processrequest(mRequest);
}

// Returns true when the account is free. Otherwise it returns false and the delegate is sent the
// busy error through the main queue, so the caller must simply stop. A restore or sign-out in
// flight counts as busy too.
bool KLYoutubeAccount::acceptsWaitingRequest(const std::weak_ptr<KLAppPublishDelegate> &delegate)
{
    if (!mRequest)
        return true;
    qCInfo(lcVideoAccount) << "account" << getAccountId() << "is busy processing request of type" << mRequestType;
    // The caller shows that it waits: it hears why nothing comes.
    const std::weak_ptr<KLAccount> account = weak_from_this();
    // Both sides are held weakly: if the account or the delegate is gone by the time this runs,
    // nothing is said.
    platform::dispatchMain([account, delegate] {
        const auto alive = account.lock();
        const auto told = delegate.lock();
        if (alive && told)
            told->didErrorOccured(platform::Error::make(kPublishRequestErrorDomain, kAccountBusyErrorCode, accountsString(QStringLiteral("Account busy"))), *alive);
    });
    return false;
}

// Closes the current request and yields its delegate, which is null if it has died or none was
// given. For a null or replaced request it returns false and changes nothing, and the caller must
// then ignore the answer. mRequestType stays as it is, because the callers choose their handling
// by it afterwards.
bool KLYoutubeAccount::endRequest(const std::shared_ptr<QFRequestProtocol> &request, std::shared_ptr<KLAppPublishDelegate> *delegate)
{
    if (!request || request != mRequest)
        return false;
    // Cleared before the delegate is told, so the delegate may start the next request from within
    // its callback without finding the account busy.
    mRequest.reset();
    *delegate = std::exchange(mRequestDelegate, {}).lock();
    return true;
}

void KLYoutubeAccount::readSecureData()
{
    KLPluginSiteAccount::readSecureData();
    QVariantMap info = requestInfo();
    info.insert(kPublishSiteIdKey, siteId());
    // A restore tells whoever still waits for the account, if anyone.
    sendRequest(kRestoreSignInRequestType, info, mRequestDelegate);
}

// Only starts the sign-out and returns the null error at once. The outcome is not reported: both
// answer handlers let this request type fall to their default case.
platform::Error KLYoutubeAccount::deleteSecureData() const
{
    QVariantMap info = requestInfo();
    info.insert(kAccountIdKey, getAccountId());
    // Signing out changes nothing the account stores: only the request in flight.
    const_cast<KLYoutubeAccount *>(this)->sendRequest(kSignOutRequestType, info, mRequestDelegate);
    return {};
}

void KLYoutubeAccount::authenticateWithDelegate(const std::weak_ptr<KLAppPublishDelegate> &delegate)
{
    if (acceptsWaitingRequest(delegate))
        sendRequest(kSignInRequestType, requestInfo(), delegate);
}

void KLYoutubeAccount::cancelAuthenticationRequest()
{
    // A restore has a type of its own and is not cancelled here. mRequest stays set until the
    // request reports back.
    if (mRequest && mRequestType == kSignInRequestType)
        mRequest->cancelRequest();
}

void KLYoutubeAccount::fetchYoutubeCategoryListWithDelegate(const std::weak_ptr<KLAppPublishDelegate> &delegate)
{
    if (!acceptsWaitingRequest(delegate))
        return;
    QVariantMap info = requestInfo();
    // True only while there is a living delegate, that is, someone waiting for the list.
    info.insert(kDisplayProxyAuthenticationchallenge, !delegate.expired());
    sendRequest(kFetchCategoriesRequestType, info, delegate);
}

// Completes the items in place. Tags are always rewritten as one text, while title and description
// are filled in only when missing or empty.
void KLYoutubeAccount::setDefaultMandatoryFieldsForItems(QVariantList &items)
{
    for (QVariant &entry : items) {
        QVariantMap item = entry.toMap();
        item.insert(kPublishImageTag, tagText(item.value(kPublishImageTag)));
        if (item.value(kPublishImageTitle).toString().isEmpty())
            item.insert(kPublishImageTitle, withAppName(QStringLiteral("Default video title")));
        if (item.value(kPublishImageDescription).toString().isEmpty())
            item.insert(kPublishImageDescription, withAppName(QStringLiteral("Default video description")));
        // toMap() gave a copy, so without this assignment the defaults would be lost.
        entry = item;
    }
}

// Splits the items in their given order. With three items of which the second is too large, the
// first and third are returned and one entry is appended to errors, carrying the reason, the
// item's name and the item itself. Entries already in errors are kept.
QVariantList KLYoutubeAccount::checkForErrorCondition(const QVariantList &items, QVariantList &errors)
{
    QVariantList passing;
    for (const QVariant &entry : items) {
        const QVariantMap item = entry.toMap();
        const platform::Error error = refusal(item);
        if (error.isNull()) {
            passing.append(item);
            continue;
        }
        errors.append(QVariantMap { { kErrorDetails, QVariant::fromValue(error) },
                                    { kFailedDocTitle, item.value(kPublishImageName) },
                                    { kRequestInfo, item } });
    }
    return passing;
}

void KLYoutubeAccount::publishItems(const QVariantList &items, const QVariantMap &info, const std::weak_ptr<KLAppPublishDelegate> &delegate)
{
    QVariantList completed = items;
    // Defaults come before the checks, so a refused item is reported in its completed form. The
    // caller's list is untouched, as this works on a copy.
    setDefaultMandatoryFieldsForItems(completed);
    QVariantList refused;
    const QVariantList passing = checkForErrorCondition(completed, refused);
    // Also taken for an empty list of items, in which case the delegate gets an empty list of
    // failures. No request is sent, and one already running goes on.
    if (passing.isEmpty()) {
        if (const auto told = delegate.lock())
            told->didErrorOccuredWhileUpload(refused, *this);
        return;
    }
    QVariantMap upload { { kAccountAuthCacheKey, authCacheKey() }, { kRequestDelegateKey, getAccountId() } };
    if (info.contains(kCategoryName))
        upload.insert(kCategoryName, info.value(kCategoryName));
    // Inserting a whole map overwrites equal keys, so here the account's values win over those set
    // above, the category name included.
    upload.insert(getAccountInfo());
    // Each item's own privacy reaches the site.
    upload.remove(kAccountPrivacy);
    // Inserted after the account's values, so that nothing in them can displace the items to
    // upload.
    upload.insert(kUploadItems, passing);
    sendRequest(kUploadRequestType, upload, delegate);
    mRefusedItems = refused;
}

void KLYoutubeAccount::cancelUpload()
{
    if (mRequest && mRequestType == kUploadRequestType)
        mRequest->cancelRequest();
}

double KLYoutubeAccount::progress() const
{
    // Applies to whatever request is running, not just an upload: 0.4 becomes 40, and an idle
    // account gives 0.
    return mRequest ? mRequest->progress() * 100 : 0;
}

QVariantList KLYoutubeAccount::getCategories() const
{
    return sharedCategories();
}

QString KLYoutubeAccount::getCategoryNameAtIndex(qsizetype index) const
{
    // value() returns an invalid variant for an index out of range, so a negative or too large
    // index gives an empty name.
    return sharedCategories().value(index).toMap().value(kCategoryLabel).toString();
}

void KLYoutubeAccount::authenticated(const QVariantMap &result, const std::shared_ptr<KLAppPublishDelegate> &delegate)
{
    // State and account info are updated before the delegate is told, so it already sees the
    // validated account.
    setIsValidated(true);
    updateAccountWithInfo(result);
    if (delegate)
        delegate->didEndWithInfo(result, *this);
}

void KLYoutubeAccount::didFetchCategory(const QVariantMap &result, const std::shared_ptr<KLAppPublishDelegate> &delegate)
{
    const QVariantList fetched = result.value(kCategoriesList).toList();
    // An empty answer keeps the categories known so far; the delegate still receives the answer as
    // it came.
    if (!fetched.isEmpty())
        sharedCategories() = fetched;
    if (delegate)
        delegate->didEndWithInfo(result, *this);
}

// Ends an upload, whether it succeeded or failed, and joins the items refused beforehand with
// those the site refused. The delegate can hear twice: if one of five items was refused, one
// failed and three went up, didEndWithInfo gets the uploaded ones and then
// didErrorOccuredWhileUpload gets two failures.
void KLYoutubeAccount::uploadEnded(const std::shared_ptr<QFRequestCallback> &callback, const std::shared_ptr<KLAppPublishDelegate> &delegate)
{
    // Taken out before the delegate is checked, so that these items cannot turn up in the report
    // of a later upload.
    QVariantList failed = std::exchange(mRefusedItems, {});
    if (!delegate)
        return;
    const bool itemsFailed = callback->errorList && !callback->errorList->isEmpty();
    if (!callback->error.isNull() && !itemsFailed) {
        // The whole upload failed (no plug-in serves the site, say).
        if (failed.isEmpty()) {
            delegate->didErrorOccured(callback->error, *this);
            return;
        }
        // With refused items already to report, the general error joins them as an entry without
        // item or title, so the delegate gets one list instead of two error calls.
        failed.append(QVariantMap { { kErrorDetails, QVariant::fromValue(callback->error) } });
    }
    if (itemsFailed)
        failed += *callback->errorList;
    const QVariantMap uploaded = addressesOf(callback);
    // With nothing uploaded and nothing failed this still reports the end, so the delegate is not
    // left waiting.
    if (!uploaded.isEmpty() || failed.isEmpty())
        delegate->didEndWithInfo(uploaded, *this);
    if (!failed.isEmpty())
        delegate->didErrorOccuredWhileUpload(failed, *this);
}

void KLYoutubeAccount::didPerformWithInfo(const std::shared_ptr<QFRequestCallback> &answer, const std::shared_ptr<QFRequestProtocol> &request)
{
    std::shared_ptr<KLAppPublishDelegate> delegate;
    if (!endRequest(request, &delegate))
        return;
    // A missing answer is treated as an empty one, so the handlers below need no null checks.
    const auto callback = answer ? answer : std::make_shared<QFRequestCallback>();
    const QVariantMap result = callback->successInfo.value_or(QVariantMap {});
    switch (mRequestType) {
    case kSignInRequestType:
    case kRestoreSignInRequestType:
        authenticated(result, delegate);
        break;
    case kFetchCategoriesRequestType:
        didFetchCategory(result, delegate);
        break;
    case kUploadRequestType:
        uploadEnded(callback, delegate);
        break;
    default:
        break;
    }
}

void KLYoutubeAccount::didErrorOccurred(const std::shared_ptr<QFRequestCallback> &answer, const std::shared_ptr<QFRequestProtocol> &request)
{
    std::shared_ptr<KLAppPublishDelegate> delegate;
    if (!endRequest(request, &delegate))
        return;
    const auto callback = answer ? answer : std::make_shared<QFRequestCallback>();
    const platform::Error error = callback->error;
    switch (mRequestType) {
    case kRestoreSignInRequestType:
        // A failed restore marks the account as not validated but tells no delegate, unlike a
        // failed sign-in.
        setIsValidated(false);
        break;
    case kSignInRequestType:
        setIsValidated(false);
        [[fallthrough]];
    // A failed category fetch says nothing about the sign-in, so the validated state is left
    // alone.
    case kFetchCategoriesRequestType:
        if (delegate)
            delegate->didErrorOccured(error, *this);
        break;
    case kUploadRequestType:
        uploadEnded(callback, delegate);
        break;
    default:
        break;
    }
}

void KLYoutubeAccount::didCancel(const std::shared_ptr<QFRequestCallback> &, const std::shared_ptr<QFRequestProtocol> &request)
{
    std::shared_ptr<KLAppPublishDelegate> delegate;
    // The result is ignored and the delegate dropped: a cancelled request is closed without
    // telling anyone.
    endRequest(request, &delegate);
    mRefusedItems.clear();
}
