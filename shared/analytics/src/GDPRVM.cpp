/*
 * Decides which privacy actions are offered and sends the download, erase and delete requests. The
 * shouldEnable methods read consent and stored dates from KLUserDefaults on each call, so the
 * model keeps no copy of them. The three handle methods differ only in kind, address and date key
 * and meet in send, which reports start, success or failure to the observers through
 * tellObservers. The answer arrives in a callback that may outlive the model, so it checks mAlive
 * before touching anything.
 */
#include "shared/analytics/GDPRVM.h"

#include "QFCommunicator/QFCommunicationManager.h"
#include "QFDeviceKit/QFDeviceInfo.h"
#include "QFReachability/QFReachability.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/network/HttpClientError.h"

#include <algorithm>

namespace {

QString localized(const QString &key) { return platform::Bundle::mainBundle().localizedString(key, QString()); }

// Whether the request failed because this machine could not reach the server.
bool isUnreachable(const platform::Error &error)
{
    // The domain is compared as well, because an error code has its meaning only within its
    // domain.
    return error.domain() == platform::kHttpClientErrorDomain
        && (error.code() == platform::kHttpConnectionFailed || error.code() == platform::kHttpNetworkUnavailable
            || error.code() == platform::kHttpProxyFailed);
}

} // namespace

std::unique_ptr<GDPRVM> GDPRVM::forOurServer()
{
    return std::make_unique<GDPRVM>(QUrl(QStringLiteral(PIXMOSA_WEB_HOST "/gdpr/query/")),
                                    QUrl(QStringLiteral(PIXMOSA_WEB_HOST "/gdpr/delete/")));
}

GDPRVM::GDPRVM(QUrl queryURL, QUrl deleteURL, DateSource now)
    : mQueryURL(std::move(queryURL)), mDeleteURL(std::move(deleteURL)), mNow(std::move(now))
{
}

GDPRVM::~GDPRVM() { *mAlive = false; }

bool GDPRVM::shouldEnableAnalyticOptIn() const { return !KLUserDefaults::isAnalyticsServiceOptSate(); }
bool GDPRVM::shouldEnableNotificationOptIn() const { return !KLUserDefaults::isNotificationServiceOptSate(); }
bool GDPRVM::shouldEnableAnalyticOptOut() const { return KLUserDefaults::isAnalyticsServiceOptSate(); }
bool GDPRVM::shouldEnableNotificationOptOut() const { return KLUserDefaults::isNotificationServiceOptSate(); }
// Opt-in and opt-out can both be offered at once: with analytics on and notifications off, one
// service can still be joined and the other left.
bool GDPRVM::shouldEnableOptIn() const { return shouldEnableAnalyticOptIn() || shouldEnableNotificationOptIn(); }
bool GDPRVM::shouldEnableOptOut() const { return shouldEnableAnalyticOptOut() || shouldEnableNotificationOptOut(); }
bool GDPRVM::shouldEnableDownload() const { return dateRuleAllows(kDownloadDataDate); }
bool GDPRVM::shouldEnableErase() const { return dateRuleAllows(kEraseDataDate); }
bool GDPRVM::shouldEnableDelete() const { return dateRuleAllows(kdeleteDataDate); }

bool GDPRVM::dateRuleAllows(const QString &key) const
{
    const QDateTime stored = KLUserDefaults::objectForKey(key).toDateTime();
    // Without a valid stored date the action is allowed. After 2591999 seconds it is still held
    // back, at 2592000 it is allowed again. A stored date in the future gives a negative span and
    // holds it back too.
    return !stored.isValid() || stored.secsTo(mNow()) >= kRequestInterval;
}

QVariantMap GDPRVM::requestParameters(const QString &contactEmail)
{
    return { { QStringLiteral("mac_serial"), QFDeviceInfo::deviceIdentifier() },
             { QStringLiteral("contact_email"), contactEmail },
             { QStringLiteral("ip_address"), QStringLiteral("") },
             { QStringLiteral("extended_email"), QStringLiteral("") },
             { QStringLiteral("countly_id"), QStringLiteral("") },
             { QStringLiteral("app_id"), KLAppInfo::appBundleIdentifier() } };
}

void GDPRVM::handleDownloadRequest(const QVariantMap &parameters)
{
    send(kGDPRDownloadRequest, mQueryURL, kDownloadDataDate, parameters);
}

void GDPRVM::handleEraseRequest(const QVariantMap &parameters)
{
    send(kGDPREraseRequest, mDeleteURL, kEraseDataDate, parameters);
}

void GDPRVM::handleDeleteRequest(const QVariantMap &parameters)
{
    // Shares the erase request's address but has its own date key, so one does not hold back the
    // other.
    send(kGDPRDeleteRequest, mDeleteURL, kdeleteDataDate, parameters);
}

void GDPRVM::showNetWorkError()
{
    KLAlertRequest alert;
    alert.messageText = localized(QStringLiteral("Network_Disconnection"));
    alert.informativeText = localized(QStringLiteral("Network_Error"));
    alert.defaultButton = localized(QStringLiteral("OK"));
    KLAlertPresenter::show(alert);
}

void GDPRVM::optServices(const QList<std::shared_ptr<KLService>> &services, bool state)
{
    for (const std::shared_ptr<KLService> &service : services) {
        // A service that does not implement GDPRServices, or a null entry, gives a null cast and
        // is skipped.
        if (const auto member = std::dynamic_pointer_cast<GDPRServices>(service))
            state ? member->optIn() : member->optOut();
    }
}

void GDPRVM::addObserver(GDPRObserver *observer)
{
    // An observer added twice is kept once, so it is told once and a single removal is enough.
    if (std::find(mObservers.begin(), mObservers.end(), observer) == mObservers.end())
        mObservers.push_back(observer);
}

void GDPRVM::removeObserver(GDPRObserver *observer) { std::erase(mObservers, observer); }

template<typename Call>
void GDPRVM::tellObservers(Call call) const
{
    // An observer may remove itself while it is told.
    const std::vector<GDPRObserver *> observers = mObservers;
    // Walks the copy but asks the live list before each call, so an observer removed by an earlier
    // one in the same round is not called through a dangling pointer. One added during the round
    // is first told in the next.
    for (GDPRObserver *observer : observers)
        if (std::find(mObservers.begin(), mObservers.end(), observer) != mObservers.end())
            call(*observer);
}

// Sends one request and returns at once; the outcome comes in the callback. Once startProgress has
// been told, the callback ends with either stopProgress or didCompleteWithError, provided the
// model still lives.
void GDPRVM::send(GDPRRequestKind kind, const QUrl &endpoint, const QString &dateKey, const QVariantMap &parameters)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    // Offline nothing is sent and no observer hears of the request.
    if (!QFReachability::sharedReachability().isInternetReachable()) {
        showNetWorkError();
        return;
    }
    tellObservers([kind](GDPRObserver &observer) { observer.startProgress(kind); });
    QFCommunicationRequest request(endpoint);
    request.setRequestDataFormat(kQFJSONFormat);
    request.setRequestParameters(parameters);
    request.setShouldAppendDefaultParameters(false);
    // Made on the first request and kept as a member, so later requests share it.
    if (!mManager)
        mManager = std::make_unique<QFCommunicationManager>();
    QFCommunicationManager::enableLogs(false);
    auto task = std::make_shared<QFCommunicationTask>(std::move(request));
    mManager->addCommunicationTask(task, [this, alive = std::weak_ptr<bool>(mAlive), kind, dateKey](const QFCommunicationResponse &response) {
        // The weak pointer expires with the model, which owns the only lasting reference. The
        // captured this must not be used before this check.
        if (alive.expired())
            return;
        if (const platform::Error &error = response.responseError()) {
            if (isUnreachable(error))
                showNetWorkError();
            // Observers hear of every failure, including those for which the alert was just shown.
            tellObservers([&](GDPRObserver &observer) { observer.didCompleteWithError(error, kind); });
            return;
        }
        if (!KLUserDefaults::objectForKey(dateKey).toDateTime().isValid())
            KLUserDefaults::setObject(mNow(), dateKey);
        tellObservers([kind](GDPRObserver &observer) { observer.stopProgress(kind); });
    });
}
