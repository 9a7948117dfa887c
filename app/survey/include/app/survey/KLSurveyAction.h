#pragma once

#include "app/survey/KLSurveySettings.h"
#include "app/survey/KLSurveyViewController.h"

#include "shared/analytics/GDPRServices.h"
#include "shared/appservices/KLService.h"

#include "platform/foundation/ClockTicker.h"
#include "platform/foundation/NotificationCenter.h"

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>

class QFCommunicationManager;
class QFCommunicationResponse;

// Invites the user once per installation to an online survey, some time
// after the first launch. The maker's survey server says whether a survey is
// on ("SurveyEnable"), after how long ("SurveyTriggerInterval", seconds from
// "FirstLaunchedOn") and where it lives ("SurveyURL", taken only when https,
// or http to this machine); a one-shot timer on clock waits out the rest of
// the interval. Then, at a calm moment (no capture or recording, no alert or
// dialog in front, menus usable, the network reachable), the server is asked
// once more and the survey window opens. Its end, completed or not, marks
// the survey taken in "KLSurveyInfoKey"; every step is a "Survey" usage
// event. It is a member of the notification services, so the user's consent
// starts and stops it. The survey command's own instance opens the window
// at once. Main thread only.
class KLSurveyAction : public KLService, public GDPRServices, public std::enable_shared_from_this<KLSurveyAction>
{
public:
    using Completion = std::function<void()>;

    static constexpr std::chrono::milliseconds kRetryDelay { 2000 };

    // Made and added to the notification services.
    static std::shared_ptr<KLSurveyAction> make(KLSurveySettings settings = KLSurveySettings::build(),
                                                platform::Clock &clock = platform::Clock::steady());
    ~KLSurveyAction() override;

    static QVariantMap surveryCacheInfo();
    static void resetSurveyCache();
    // While the survey has not been taken.
    static bool shouldEnableSurvey();
    static bool shouldTakeSurveyOnUpdate() { return false; }
    static double defaultInterval();

    // The launch's step for a launch of that type: a fresh installation
    // forgets the survey taken; with the user's consent the schedule starts.
    void handleLaunch(quint64 launchType);
    void startSurvey();
    void optIn() override { startSurvey(); }
    void optOut() override { stopSurveyMonitoring(); }
    void stopSurveyMonitoring();
    // The survey command: the window at once when the network is reachable,
    // else an alert; the completion comes when either has ended.
    void handleSurveyActionWithCompletion(Completion completion);

    QString surveyURL() const { return mSurveyURL; }
    bool isScheduled() const { return mSurveyScheduler.isRunning(); }
    bool isWaitingForChange() const { return !mObservers.empty() || mKeyWindowObserver; }
    KLSurveyViewController *surveyController() const { return mSurveyController.get(); }

private:
    KLSurveyAction(KLSurveySettings settings, platform::Clock &clock);

    void sendInformationRequest(std::function<void(const QFCommunicationResponse &)> answer);
    void scheduleSurveyTask();
    void handleSurveyOnLaunch();
    void triggerSurveyProcessWithCompletion(Completion completion);
    void didTriggerSurveyProcess();
    bool isCalm() const;
    void observeForAlertClearance();
    void stopObserving();
    void retryLater();
    void handleSurvey();
    void markSurveyTaken();

    KLSurveySettings mSettings;
    platform::Clock &mClock;
    QString mSurveyURL;
    platform::ClockTicker mSurveyScheduler;
    platform::ClockTicker mRetry;
    std::unique_ptr<KLSurveyViewController> mSurveyController;
    Completion mSurveyCompletionBlock;
    std::vector<platform::ObserverToken> mObservers;
    QMetaObject::Connection mKeyWindowObserver;
    platform::ObserverToken mNetworkObserver;
    std::unique_ptr<QFCommunicationManager> mManager;
    QObject mLife;
};
