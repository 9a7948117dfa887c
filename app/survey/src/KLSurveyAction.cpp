#include "app/survey/KLSurveyAction.h"

#include "KLSurveyLogging.h"
#include "KLSurveyStrings.h"

#include "shared/appservices/KLActionItemValidator.h"
#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLLaunchType.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/ui/NSAlertExtension.h"
#include "shared/values/KLValue.h"

#include "QFCommunicator/QFCommunicationManager.h"
#include "QFCommunicator/QFCommunicationRequest.h"
#include "QFCommunicator/QFCommunicationTask.h"
#include "QFReachability/QFReachability.h"

#include "platform/foundation/Dispatch.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QWindow>

namespace {

const QString kKLSurveyInfoKey = QStringLiteral("KLSurveyInfoKey");
const QString kKLSurveyStateKey = QStringLiteral("KLSurveyStateKey");
const QString kAppVersionKey = QStringLiteral("AppVersion");
const QString kEnableKey = QStringLiteral("SurveyEnable");
const QString kIntervalKey = QStringLiteral("SurveyTriggerInterval");
const QString kURLKey = QStringLiteral("SurveyURL");
constexpr quint64 kTakenBits = 1 | 2 | 4 | 8;
constexpr quint64 kTakenHereBit = 2;
constexpr qint32 kUnquietBits = KLAppStatus::Capture | KLAppStatus::Recording | KLAppStatus::RecordingSession;

void postSurveyEvent(const QString &step)
{
    KLAnalyticsSink::post(QStringLiteral("Survey"), { { step, step } });
}

quint64 storedState()
{
    return KLUserDefaults::objectForKey(kKLSurveyInfoKey).toMap().value(kKLSurveyStateKey).toULongLong();
}

bool surveyIsOff(const QVariantMap &answer)
{
    return answer.contains(kEnableKey) && !answer.value(kEnableKey).toBool();
}

} // namespace

std::shared_ptr<KLSurveyAction> KLSurveyAction::make(KLSurveySettings settings, platform::Clock &clock)
{
    std::shared_ptr<KLSurveyAction> action(new KLSurveyAction(std::move(settings), clock));
    KLAppServices::appServices().registerNotificationService(action, kNotificationService);
    return action;
}

KLSurveyAction::KLSurveyAction(KLSurveySettings settings, platform::Clock &clock)
    : mSettings(std::move(settings)), mClock(clock), mSurveyURL(mSettings.defaultSurveyURL), mSurveyScheduler(clock), mRetry(clock)
{
}

KLSurveyAction::~KLSurveyAction()
{
    stopObserving();
}

QVariantMap KLSurveyAction::surveryCacheInfo()
{
    return { { kAppVersionKey, KLAppInfo::applicationVersionString() } };
}

void KLSurveyAction::resetSurveyCache()
{
    KLUserDefaults::removeObjectForKey(kKLSurveyInfoKey);
}

bool KLSurveyAction::shouldEnableSurvey()
{
    return (storedState() & kTakenBits) == 0;
}

double KLSurveyAction::defaultInterval()
{
    return KLValue::isTestBuild() ? 180 : 604800;
}

void KLSurveyAction::handleLaunch(quint64 launchType)
{
    if (launchType == KLLaunchType::FreshInstallation)
        resetSurveyCache();
    if (KLUserDefaults::isNotificationServiceOptSate())
        startSurvey();
}

void KLSurveyAction::startSurvey()
{
    if (!shouldEnableSurvey())
        return;
    KLAppServices::appServices().registerServiceObject(shared_from_this(), kSurveyTriggerService);
    scheduleSurveyTask();
}

void KLSurveyAction::stopSurveyMonitoring()
{
    mSurveyScheduler.stop();
}

void KLSurveyAction::sendInformationRequest(std::function<void(const QFCommunicationResponse &)> answer)
{
    if (!mManager)
        mManager = std::make_unique<QFCommunicationManager>();
    QFCommunicationManager::enableLogs(KLValue::shouldEnableLogs());
    QFCommunicationRequest request(mSettings.informationEndpoint);
    request.setShouldAppendDefaultParameters(true);
    request.setRequestParameters(surveryCacheInfo());
    const std::weak_ptr<KLSurveyAction> weak = weak_from_this();
    mManager->addCommunicationTask(std::make_shared<QFCommunicationTask>(std::move(request)),
                                   [weak, answer = std::move(answer)](const QFCommunicationResponse &response) {
                                       if (weak.lock())
                                           answer(response);
                                   });
}

void KLSurveyAction::scheduleSurveyTask()
{
    sendInformationRequest([this](const QFCommunicationResponse &response) {
        const QVariantMap answer = response.responseDictionary();
        if (surveyIsOff(answer))
            return;
        double interval = defaultInterval();
        if (!response.responseError() && answer.contains(kIntervalKey))
            interval = double(answer.value(kIntervalKey).toFloat());
        if (answer.contains(kURLKey)) {
            const QString address = answer.value(kURLKey).toString();
            if (KLSurveySettings::isAcceptablePage(QUrl(address)))
                mSurveyURL = address;
            else
                qCWarning(lcSurvey) << "the survey server named a page that is not https; the default survey stays";
        }
        const QDateTime firstLaunch = KLAppInfo::appFirstLaunchDate();
        const double elapsed = firstLaunch.isValid() ? double(firstLaunch.msecsTo(QDateTime::currentDateTimeUtc())) / 1000 : interval;
        const auto delay = std::chrono::milliseconds(qint64(std::max(0.0, interval - elapsed) * 1000));
        mSurveyScheduler.start(delay, [this] {
            mSurveyScheduler.stop();
            handleSurveyOnLaunch();
        });
    });
}

void KLSurveyAction::handleSurveyOnLaunch()
{
    if (QFReachability::sharedReachability().isInternetReachable()) {
        triggerSurveyProcessWithCompletion(
            [] { KLAppServices::appServices().unregisterService(kSurveyTriggerService); });
        return;
    }
    postSurveyEvent(QStringLiteral("Survey-Error-Network"));
    mNetworkObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kQFReachability_NetworkStatusChangedNotification, [this](const platform::Notification &) {
            if (!QFReachability::sharedReachability().isInternetReachable())
                return;
            platform::dispatchMain([weak = weak_from_this()] {
                if (const auto self = weak.lock()) {
                    self->mNetworkObserver = {};
                    self->handleSurveyOnLaunch();
                }
            });
        });
}

void KLSurveyAction::triggerSurveyProcessWithCompletion(Completion completion)
{
    mSurveyCompletionBlock = std::move(completion);
    didTriggerSurveyProcess();
}

bool KLSurveyAction::isCalm() const
{
    if (KLAppStatus::appStatus().getAppStatus() & kUnquietBits)
        return false;
    if (KLAppStatus::hasOwnModalWindow() || KLAppStatus::hasOwnAttachedSheet() || QApplication::activePopupWidget())
        return false;
    return QFReachability::sharedReachability().isInternetReachable();
}

void KLSurveyAction::didTriggerSurveyProcess()
{
    if (!isCalm()) {
        observeForAlertClearance();
        return;
    }
    sendInformationRequest([this](const QFCommunicationResponse &response) {
        if (response.responseError() || surveyIsOff(response.responseDictionary()))
            return;
        const auto validator = KLActionItemValidator::actionItemValidator();
        if (isCalm() && (!validator || validator->shouldValidateActionItems()))
            handleSurvey();
        else
            observeForAlertClearance();
    });
}

void KLSurveyAction::observeForAlertClearance()
{
    stopObserving();
    platform::NotificationCenter &centre = platform::NotificationCenter::defaultCenter();
    const auto later = [this](const platform::Notification &) { retryLater(); };
    mObservers.push_back(centre.addObserver(kAppStatusChangeNotification, later));
    if (QGuiApplication::focusWindow())
        mKeyWindowObserver = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &mLife, [this] { retryLater(); });
    const auto validator = KLActionItemValidator::actionItemValidator();
    if (validator && !validator->shouldValidateActionItems())
        mObservers.push_back(centre.addObserver(kActionItemValidateONNotification, later));
    mObservers.push_back(centre.addObserver(kQFReachability_NetworkStatusChangedNotification, [this](const platform::Notification &) {
        platform::dispatchMain([weak = weak_from_this()] {
            if (const auto self = weak.lock()) {
                self->stopObserving();
                self->didTriggerSurveyProcess();
            }
        });
    }));
}

void KLSurveyAction::stopObserving()
{
    // Tokens may be dropped while one of them is being called: the centre allows it.
    mObservers.clear();
    if (mKeyWindowObserver)
        QObject::disconnect(mKeyWindowObserver);
    mKeyWindowObserver = {};
}

void KLSurveyAction::retryLater()
{
    stopObserving();
    mRetry.start(kRetryDelay, [this] {
        mRetry.stop();
        didTriggerSurveyProcess();
    });
}

void KLSurveyAction::handleSurvey()
{
    postSurveyEvent(QStringLiteral("Survey-Triggered"));
    mSurveyController = std::make_unique<KLSurveyViewController>(mSettings);
    mSurveyController->setSurveyURL(mSurveyURL);
    const std::weak_ptr<KLSurveyAction> weak = weak_from_this();
    mSurveyController->showSurveyUIWithCompletionHandler([weak](bool completed) {
        const auto self = weak.lock();
        if (!self)
            return;
        postSurveyEvent(completed ? QStringLiteral("Survey-Considered") : QStringLiteral("Survey-Cancelled"));
        if (const auto layout = KLAppServices::appServices().serviceForKey<KLMainLayout>(kMainLayoutService))
            layout->validateToolbar();
        self->markSurveyTaken();
        // The window's controller goes after the call that ended it.
        platform::dispatchMain([ended = std::shared_ptr<KLSurveyViewController>(std::move(self->mSurveyController))] {});
        if (Completion completion = std::exchange(self->mSurveyCompletionBlock, {}))
            completion();
    });
}

void KLSurveyAction::markSurveyTaken()
{
    QVariantMap record = surveryCacheInfo();
    record.insert(kKLSurveyStateKey, storedState() | kTakenHereBit);
    KLUserDefaults::setObject(record, kKLSurveyInfoKey);
}

void KLSurveyAction::handleSurveyActionWithCompletion(Completion completion)
{
    if (QFReachability::sharedReachability().isInternetReachable()) {
        mSurveyCompletionBlock = std::move(completion);
        mSurveyURL = mSettings.defaultSurveyURL;
        handleSurvey();
        return;
    }
    std::unique_ptr<QMessageBox> alert = NSAlertExtension::klAlertWithMessageText(
        localizedSurveyString(QStringLiteral("Survey_Network_error_title")), localizedSurveyString(QStringLiteral("OK")),
        QString(), QString(), localizedSurveyString(QStringLiteral("Survey_Network_error_message")));
    NSAlertExtension::runModal(*alert);
    if (completion)
        completion();
}
