// The survey's schedule against the loopback survey server: consent starts
// and stops it, the server's answer sets when and where, the window waits
// for a calm moment, and a survey ended once is not offered again.
#include "SurveyTestSupport.h"

#include "app/survey/KLSurveyAction.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLLaunchType.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/network/NetworkReachability.h"
#include "platform/network/TestReachability.h"
#include "platform/web/ui/WebView.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ManualClock.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace surveytest;

namespace {

using namespace std::chrono_literals;

// The tests write and read the stored survey record through these raw keys, so the strings must
// stay equal to the ones the app code uses.
const QString kFirstLaunchedOn = QStringLiteral("FirstLaunchedOn");
const QString kSurveyInfo = QStringLiteral("KLSurveyInfoKey");

// SetUp gives each test consent, a first launch ten days ago and a replaceable network state. It
// leaves the stored survey record alone, so each test sets or removes kSurveyInfo itself before it
// launches.
class SurveySchedule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The raw pointer has to be taken before the move, which empties the unique_ptr. It
        // doesn't own the object and must not be used after TearDown replaces the shared instance.
        auto network = std::make_unique<platform::TestReachability>();
        reachability = network.get();
        platform::NetworkReachability::setShared(std::move(network));
        KLUserDefaults::setNotificationServiceOptState(true);
        firstLaunchedDaysAgo(10);
    }
    void TearDown() override
    {
        // The services, the app status and the reachability are shared by the whole process, so
        // whatever stayed registered or set here would reach the next test. The action is null
        // when a test ends before it makes one.
        if (action)
            KLAppServices::appServices().unregisterNotificationService(action, kNotificationService);
        KLAppServices::appServices().unregisterService(kSurveyTriggerService);
        KLAppStatus::appStatus().resetForTesting();
        platform::NetworkReachability::setShared(nullptr);
    }

    static void firstLaunchedDaysAgo(int days)
    {
        KLUserDefaults::setObject(QDateTime::currentDateTimeUtc().addDays(-days), kFirstLaunchedOn);
    }
    // A further call replaces the action, so tests that launch again unregister the previous one
    // from the notification services first. Each action of a test gets the same clock and site.
    void launch(quint64 type = KLLaunchType::SameVersion)
    {
        action = KLSurveyAction::make(site.settings(), clock);
        action->handleLaunch(type);
    }
    // The survey server's requests so far.
    qsizetype asked() const { return site.requestsFor("/pixmosa-survey.php").size(); }
    // Compares with the total since the test began, not with an increase, and returns as soon as
    // the count matches. It therefore proves that a request came, not that no other will follow.
    bool askedTimes(qsizetype times) const
    {
        return testsupport::processEventsUntil([&] { return asked() == times; });
    }
    // The controller and its window appear only after events have run, hence the null checks on
    // each poll. The 60 seconds are a limit on the wait and don't move the manual clock.
    bool windowShown() const
    {
        return testsupport::processEventsUntil([&] {
            return action->surveyController() && action->surveyController()->ratingWindow()
                && action->surveyController()->ratingWindow()->isVisible();
        },
                                               60s);
    }
    // A missing record reads as 0, because an invalid QVariant converts to an empty map and then
    // to zero.
    quint64 storedState() const
    {
        return KLUserDefaults::objectForKey(kSurveyInfo).toMap().value(QStringLiteral("KLSurveyStateKey")).toULongLong();
    }

    SurveySite site;
    RecordedEvents events;
    testsupport::ManualClock clock;
    platform::TestReachability *reachability = nullptr;
    // Declared last, so the fixture drops its reference to the action before the clock and the
    // site it was made with are destroyed.
    std::shared_ptr<KLSurveyAction> action;
};

} // namespace

TEST_F(SurveySchedule, ADueSurveyWaitsOutACaptureThenOpensAndIsNotOfferedAgain)
{
    KLUserDefaults::removeObjectForKey(kSurveyInfo);
    site.answer = { { QStringLiteral("SurveyTriggerInterval"), 604800 },
                    { QStringLiteral("SurveyURL"), site.url(QStringLiteral("/survey.html")).toString() } };
    // Set before the launch, so that the survey is already held back when it falls due.
    KLAppStatus::appStatus().setAppStatus(KLAppStatus::Capture);
    launch();
    EXPECT_EQ(KLAppServices::appServices().serviceObjectForKey(kSurveyTriggerService), action);
    ASSERT_TRUE(askedTimes(1));
    // Ten days after the first launch a seven-day survey is due at once.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return action->isScheduled(); }));
    // The interval ended three days ago (10 - 7), so no delay is left and advancing by zero is
    // enough to fire the timer.
    clock.advance(0ms);
    EXPECT_TRUE(action->isWaitingForChange()) << "a capture is under way";
    EXPECT_EQ(asked(), 1);

    KLAppStatus::appStatus().resetAppStatus(KLAppStatus::Capture);
    // The two advances pin the boundary: at 1999 ms the count is still 1, and the last millisecond
    // completes 2000 ms and brings the second request, which precedes the window.
    clock.advance(1999ms);
    EXPECT_EQ(asked(), 1) << "two seconds after the change";
    clock.advance(1ms);
    ASSERT_TRUE(askedTimes(2));
    ASSERT_TRUE(windowShown());
    EXPECT_EQ(action->surveyController()->surveyURL(), site.url(QStringLiteral("/survey.html")).toString());
    EXPECT_EQ(events.surveySteps(), QStringList { QStringLiteral("Survey-Triggered") });

    platform::WebView *view = action->surveyController()->webView();
    // Waits for the first page's progress to end, so the next load doesn't cut into it.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !action->surveyController()->isProgressShown(); }, 60s));
    // Reaching this address is what completes the survey: it adds the second event, sets bit 2 in
    // the record and removes the trigger service.
    view->load(site.url(QStringLiteral("/survey-thanks")));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return events.surveySteps().size() == 2; }, 60s));
    EXPECT_EQ(events.surveySteps().last(), QStringLiteral("Survey-Considered"));
    EXPECT_EQ(storedState() & 2, 2U);
    EXPECT_FALSE(KLAppServices::appServices().serviceObjectForKey(kSurveyTriggerService));

    // Taken: the next launch asks nothing (the window asked for its completion addresses).
    const qsizetype before = asked();
    KLAppServices::appServices().unregisterNotificationService(action, kNotificationService);
    launch();
    // The condition never holds, so the event loop runs for the full 200 ms and a stray request
    // would have time to arrive.
    testsupport::processEventsUntil([] { return false; }, 200ms);
    EXPECT_EQ(asked(), before);
}

TEST_F(SurveySchedule, ConsentStartsAndStopsTheScheduleAndWithoutItNothingIsAsked)
{
    KLUserDefaults::removeObjectForKey(kSurveyInfo);
    site.answer = { { QStringLiteral("SurveyTriggerInterval"), 100000 } };
    firstLaunchedDaysAgo(0);
    KLUserDefaults::setNotificationServiceOptState(false);
    launch();
    testsupport::processEventsUntil([] { return false; }, 200ms);
    // Counts requests to any path, which is stricter than asked().
    EXPECT_EQ(site.requestCount(), 0) << "the server heard of the survey without consent";

    // The consent switch reaches the action through the notification services.
    const auto members = KLAppServices::appServices().serviceListForKey(kNotificationService);
    ASSERT_TRUE(members.contains(action));
    action->optIn();
    ASSERT_TRUE(askedTimes(1));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return action->isScheduled(); }));
    action->optOut();
    EXPECT_FALSE(action->isScheduled());
    // The interval of 100000 seconds is about 27.8 hours from a first launch just now, so 48 hours
    // would have fired any timer that outlived optOut.
    clock.advance(std::chrono::hours(48));
    EXPECT_FALSE(action->surveyController());
    action->optIn();
    // Consenting again sends a new request; the earlier answer isn't reused.
    ASSERT_TRUE(askedTimes(2));
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return action->isScheduled(); }));
}

TEST_F(SurveySchedule, TheServersAnswerDecidesWhetherWhenAndWhere)
{
    // Only a refusal by the server prevents the schedule. A failed request, or an http address
    // elsewhere, still schedules the survey but with the default address.
    const struct
    {
        const char *name;
        QVariantMap answer;
        int status;
        bool scheduled;
        QString surveyURL;
    } cases[] = {
        { "turned off", { { QStringLiteral("SurveyEnable"), false } }, 200, false, {} },
        { "a plain http page elsewhere", { { QStringLiteral("SurveyURL"), QStringLiteral("http://surveys.example/x") } }, 200, true, site.settings().defaultSurveyURL },
        { "an https page", { { QStringLiteral("SurveyURL"), QStringLiteral("https://surveys.example/y") } }, 200, true, QStringLiteral("https://surveys.example/y") },
        { "a failed request", {}, 500, true, site.settings().defaultSurveyURL },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        KLUserDefaults::removeObjectForKey(kSurveyInfo);
        site.answer = testCase.answer;
        site.answerStatus = testCase.status;
        // The site keeps counting across the cases, so each one expects a single request more than
        // before.
        const qsizetype before = asked();
        launch();
        ASSERT_TRUE(askedTimes(before + 1));
        // The result is ignored on purpose: a scheduled case returns early, the refused one uses
        // up the 500 ms, and the next line checks both.
        testsupport::processEventsUntil([&] { return action->isScheduled(); }, 500ms);
        EXPECT_EQ(action->isScheduled(), testCase.scheduled);
        if (testCase.scheduled) {
            EXPECT_EQ(action->surveyURL(), testCase.surveyURL);
        }
        action->optOut();
        KLAppServices::appServices().unregisterNotificationService(action, kNotificationService);
    }
}

TEST_F(SurveySchedule, TheRecordSaysWhetherTheSurveyIsTakenAndAFreshInstallationForgetsIt)
{
    // Each of the four low bits alone is enough to mark the survey as taken. The 16 below has none
    // of them set (16 & 15 is 0), so it leaves the survey enabled.
    for (const quint64 state : { 1U, 2U, 4U, 8U }) {
        KLUserDefaults::setObject(QVariantMap { { QStringLiteral("KLSurveyStateKey"), state } }, kSurveyInfo);
        EXPECT_FALSE(KLSurveyAction::shouldEnableSurvey()) << state;
    }
    KLUserDefaults::setObject(QVariantMap { { QStringLiteral("KLSurveyStateKey"), 16 } }, kSurveyInfo);
    EXPECT_TRUE(KLSurveyAction::shouldEnableSurvey()) << "only the four low bits count";

    KLUserDefaults::setObject(QVariantMap { { QStringLiteral("KLSurveyStateKey"), 8 } }, kSurveyInfo);
    launch(KLLaunchType::Update);
    testsupport::processEventsUntil([] { return false; }, 200ms);
    EXPECT_EQ(asked(), 0) << "an update keeps the survey taken";
    KLAppServices::appServices().unregisterNotificationService(action, kNotificationService);
    launch(KLLaunchType::FreshInstallation);
    EXPECT_TRUE(askedTimes(1)) << "a fresh installation offers it again";
}

TEST_F(SurveySchedule, TheTimerWhileOfflineWaitsForTheNetwork)
{
    KLUserDefaults::removeObjectForKey(kSurveyInfo);
    site.answer = { { QStringLiteral("SurveyTriggerInterval"), 0 } };
    // Only the reported state changes; the loopback server still answers, which is why the launch
    // request below arrives.
    reachability->setReachable(false);
    launch();
    ASSERT_TRUE(askedTimes(1));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return action->isScheduled(); }));
    clock.advance(0ms);
    EXPECT_EQ(events.surveySteps(), QStringList { QStringLiteral("Survey-Error-Network") });
    // No clock advance follows: the return of the network is enough to resume, unlike the
    // two-second wait after a capture.
    reachability->setReachable(true);
    ASSERT_TRUE(askedTimes(2)) << "asked again once the network is back";
    ASSERT_TRUE(windowShown());
    action->surveyController()->ratingWindow()->close();
    // The three events are the network error, the trigger and the cancellation.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return events.surveySteps().size() == 3; }, 60s));
    EXPECT_EQ(events.surveySteps().last(), QStringLiteral("Survey-Cancelled"));
    EXPECT_EQ(storedState() & 2, 2U) << "a cancelled survey is taken too";
}

TEST_F(SurveySchedule, TheSurveyCommandOpensTheWindowAtOnceEvenWhenTheSurveyIsTaken)
{
    KLUserDefaults::setObject(QVariantMap { { QStringLiteral("KLSurveyStateKey"), 2 } }, kSurveyInfo);
    // Differs from the default address, so the check on surveyURL would fail if the server's
    // answer were used.
    site.answer = { { QStringLiteral("SurveyURL"), QStringLiteral("https://surveys.example/elsewhere") } };
    // Made without handleLaunch, so the command is shown to work with no launch or schedule before
    // it.
    action = KLSurveyAction::make(site.settings(), clock);
    int completions = 0;
    action->handleSurveyActionWithCompletion([&completions] { ++completions; });
    ASSERT_TRUE(windowShown());
    EXPECT_EQ(action->surveyController()->surveyURL(), site.settings().defaultSurveyURL)
        << "the default survey, without asking the server";
    EXPECT_EQ(events.surveySteps(), QStringList { QStringLiteral("Survey-Triggered") });
    action->surveyController()->ratingWindow()->close();
    // The completion runs once the window has closed, here after a cancellation.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return completions == 1; }, 60s));
    EXPECT_EQ(events.surveySteps().last(), QStringLiteral("Survey-Cancelled"));
}
