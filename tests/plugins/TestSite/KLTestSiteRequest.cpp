/*
 * Plays a publishing site without any network: performRequest reads the answer a test chose from
 * the request information, then completes, fails, reports progress or stays silent. Quick answers
 * end inside performRequest itself, while a slow one goes on through step(), which a timer calls
 * again and again. Completed answers other than the empty one take their content from
 * cannedResult(), so the immediate and the slow way give the same result for a type.
 */
#include "KLTestSiteRequest.h"

#include "KLTestSiteAnswers.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"

#include <QHash>
#include <QTimer>

namespace {

// The shared error name (its domain) of each shared code.
const QHash<qint64, QString> &errorDomains()
{
    // Filled on first use and only read afterwards. C++ makes that first use safe across threads,
    // which matters as requests may run on workers.
    static const QHash<qint64, QString> domains = {
        { kMissingParamErrorCode, kMissingParameterError },
        { kNetworkConnectionErrorCode, kNetworkConnectionError },
        { kInternalErrorCode, kInternalError },
        { kTimeOutErroCode, kTimeoutConnectionError },
        { kVideoSizeExceedsErrorCode, kVideoSizeExceedsError },
        { kMaximumPlayDurationErrorCode, kMaximumPlayDurationError },
        { kInvalidVideoFormatErrorCode, kInvalidVideoFormatError },
        { kServiceTemporarilyUnavailableErrorCode, kServiceTemporarilyUnavailableError },
        { kBadRequestErrorCode, kBadRequestError },
        { kFolderNameConflictErrorCode, kFolderNameConflictError },
        { kSourceFileNotFoundErrorCode, kDataMissingDomain },
    };
    return domains;
}

QVariantMap destination(const QString &nameKey, const QString &idKey, const QString &name)
{
    // The id follows from the name, so a test can predict it: "Work" gets "id-Work".
    return { { nameKey, name }, { idKey, QString(QStringLiteral("id-") + name) } };
}

} // namespace

bool KLTestSiteRequest::servesType(qint64 requestType)
{
    // The plug-in names a request class only for the types listed here, so a new type needs a case
    // here before it can be made, and one in cannedResult() if it is to return data.
    switch (requestType) {
    case kSignInRequestType:
    case kFetchDestinationsRequestType:
    case kUploadRequestType:
    case kFetchCategoriesRequestType:
    case kChangeDirectoryRequestType:
    case kCreateRemoteFolderRequestType:
    case kSignOutRequestType:
    case kCreateFolderRequestType:
    case kRestoreSignInRequestType:
    case kPrepareUploadRequestType:
        return true;
    default:
        return false;
    }
}

// The slow branch calls shared_from_this(), so the request must be owned by a shared_ptr, as
// createRequest makes it. For "hang" no branch is taken, and the request stays open until it is
// cancelled.
void KLTestSiteRequest::performRequest()
{
    KLSiteRequestBase::performRequest();
    const QString chosen = answer();
    // The code follows the five characters of the prefix, so "fail:401" gives 401. Text that is no
    // number gives 0.
    if (chosen.startsWith(QStringLiteral("fail:")))
        fail(chosen.mid(5).toLongLong());
    else if (chosen == QStringLiteral("empty"))
        requestCompletedWithInfo({});
    else if (chosen == QStringLiteral("slow"))
        step(std::static_pointer_cast<KLTestSiteRequest>(shared_from_this()), 0);
    else if (chosen != QStringLiteral("hang"))
        requestCompletedWithInfo(cannedResult());
}

QString KLTestSiteRequest::answer() const
{
    const QVariantMap info = requestInfo();
    // The key for the type wins over the general one, so a test can let the sign-in succeed and
    // the upload fail with the same information.
    if (info.contains(testSiteAnswerKeyForType(requestType())))
        return info.value(testSiteAnswerKeyForType(requestType())).toString();
    if (info.contains(kTestSiteAnswerKey))
        return info.value(kTestSiteAnswerKey).toString();
    return info.value(kPublishImageName).toString();
}

QVariantMap KLTestSiteRequest::cannedResult() const
{
    const QVariantMap info = requestInfo();
    switch (requestType()) {
    case kSignInRequestType:
    case kRestoreSignInRequestType:
        return { { kUserName, QStringLiteral("tester") }, { kAuthTokenKey, QStringLiteral("token-of-tester") } };
    case kFetchDestinationsRequestType:
        return { { kNotebookList, QVariantList { destination(kNotebookName, kNotebookGUID, QStringLiteral("Captures")), destination(kNotebookName, kNotebookGUID, QStringLiteral("Work")) } } };
    case kUploadRequestType: {
        const QString key = info.value(kPublishDocumentKey).toString();
        return { { kPublishDocumentKey, key }, { kWebAddress, QString(kTestSiteAddressBase + key) } };
    }
    case kFetchCategoriesRequestType:
        return { { kCategoriesList, QVariantList { QVariantMap { { kCategoryName, QStringLiteral("22") }, { kCategoryLabel, QStringLiteral("People") } } } } };
    case kChangeDirectoryRequestType:
        return { { kFilePath, info.value(kFilePath) },
                 { kFileList, QVariantList { QVariantMap { { kResourceName, QStringLiteral("shots") }, { kResourceDirectory, true } } } } };
    case kCreateRemoteFolderRequestType:
        // The parent path and the new name joined by a slash: "/a" and "b" give "/a/b".
        return { { kFilePath, QString(info.value(kFilePath).toString() + QLatin1Char('/') + info.value(kDirectoryName).toString()) } };
    case kCreateFolderRequestType:
        return destination(kNotebookName, kNotebookGUID, info.value(kNotebookName).toString());
    // Types without data of their own, such as signing out, complete with an empty map.
    default:
        return {};
    }
}

void KLTestSiteRequest::fail(qint64 code)
{
    // A code outside the table is still reported as it is, under the domain of the internal error.
    const QString domain = errorDomains().value(code, kInternalError);
    requestFailedWithError(platform::Error::make(domain, code, QStringLiteral("The test site answers %1.").arg(domain)));
}

void KLTestSiteRequest::step(const std::weak_ptr<KLTestSiteRequest> &request, int done)
{
    // The timer holds only a weak pointer, so a waiting step does not keep a dropped request
    // alive. A request that was cancelled meanwhile is no longer running, and its chain of steps
    // ends here.
    const auto alive = request.lock();
    if (!alive || alive->status() != kQFRequestRunning)
        return;
    // Called with 0 to 4, 150 ms apart: 0 reports nothing, 1 to 3 report 0.25, 0.5 and 0.75, and 4
    // completes after about 600 ms.
    if (done == kTestSiteSlowSteps) {
        alive->requestCompletedWithInfo(alive->cannedResult());
        return;
    }
    if (done > 0) {
        alive->setProgress(double(done) / kTestSiteSlowSteps);
        alive->didCompleteRequestProgress(alive->progress());
    }
    // The timer fires on the thread that set it, which therefore needs a running event loop.
    QTimer::singleShot(kTestSiteSlowStepInterval, [request, done] { step(request, done + 1); });
}
