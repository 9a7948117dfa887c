#include "shared/appservices/KLAlertQueue.h"

#include "shared/appservices/KLActionItemValidator.h"
#include "shared/appservices/KLAppStatus.h"

#include "platform/foundation/Dispatch.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

using namespace std::chrono_literals;

namespace {

// A clock that stands still until the test moves it; blocks run in the order
// they fall due, each at its own time.
class FakeScheduler
{
public:
    KLAlertQueue::Scheduler scheduler()
    {
        return [this](std::chrono::milliseconds delay, std::function<void()> block) {
            mPending.emplace(std::pair(mNow + delay, mSequence++), std::move(block));
        };
    }

    std::chrono::milliseconds now() const { return mNow; }

    void advance(std::chrono::milliseconds by)
    {
        const std::chrono::milliseconds end = mNow + by;
        while (!mPending.empty() && mPending.begin()->first.first <= end) {
            auto next = mPending.begin();
            mNow = next->first.first;
            std::function<void()> block = std::move(next->second);
            mPending.erase(next);
            block();
        }
        mNow = end;
    }

private:
    std::chrono::milliseconds mNow { 0 };
    quint64 mSequence = 0;
    std::map<std::pair<std::chrono::milliseconds, quint64>, std::function<void()>> mPending;
};

// An alert that notes when it was shown and ends when the test says so.
class RecordingAlert : public KLQueueableAlertProtocol
{
public:
    RecordingAlert(QString name, QStringList &shown, const FakeScheduler &clock)
        : mName(std::move(name)), mShown(shown), mClock(clock)
    {
    }

    void showAlert() override
    {
        mShown.append(mName);
        shownAt = mClock.now();
        ++showings;
    }
    bool isComplete() const override { return complete; }
    QString sameness() const override { return texts; }

    bool complete = false;
    // Empty: like no other alert.
    QString texts;
    std::optional<std::chrono::milliseconds> shownAt;
    int showings = 0;

private:
    QString mName;
    QStringList &mShown;
    const FakeScheduler &mClock;
};

// An alert that does not tell when it has ended.
class FireAndForgetAlert : public KLQueueableAlertProtocol
{
public:
    void showAlert() override { ++showings; }
    int showings = 0;
};

// Every test leaves the program idle, as it found it.
class KLAlertQueueTest : public ::testing::Test
{
protected:
    void TearDown() override { KLAppStatus::appStatus().changeAppStatus(0); }

    std::shared_ptr<RecordingAlert> alert(const QString &name)
    {
        return std::make_shared<RecordingAlert>(name, shown, clock);
    }

    FakeScheduler clock;
    QStringList shown;
};

} // namespace

TEST_F(KLAlertQueueTest, AlertsShowOneAtATimeInTheOrderAddedEachAtThePollAfterTheOneBeforeEnded)
{
    KLAlertQueue queue(clock.scheduler());
    const auto first = alert(QStringLiteral("first"));
    const auto second = alert(QStringLiteral("second"));
    const auto third = alert(QStringLiteral("third"));
    queue.addAlert(first);
    queue.addAlert(second);
    queue.addAlert(third);
    clock.advance(0ms);
    EXPECT_EQ(shown, QStringList { QStringLiteral("first") });
    EXPECT_TRUE(queue.hasPendingAlerts());

    // Still up after many polls: the others wait.
    clock.advance(4500ms);
    EXPECT_EQ(shown.size(), 1);
    first->complete = true;
    clock.advance(499ms);
    EXPECT_EQ(shown.size(), 1);
    clock.advance(1ms);
    EXPECT_EQ(shown, (QStringList { QStringLiteral("first"), QStringLiteral("second") }));
    EXPECT_EQ(second->shownAt, 5000ms);

    second->complete = true;
    clock.advance(1000ms);
    EXPECT_EQ(shown.back(), QStringLiteral("third"));
    EXPECT_EQ(third->shownAt, 6000ms);
    EXPECT_FALSE(queue.hasPendingAlerts());
    for (const auto &each : { first, second, third })
        EXPECT_EQ(each->showings, 1);
}

TEST_F(KLAlertQueueTest, TheSameAlertAddedTwiceShowsOnce)
{
    KLAlertQueue queue(clock.scheduler());
    const auto twice = alert(QStringLiteral("twice"));
    twice->complete = true;
    queue.addAlert(twice);
    queue.addAlert(twice);
    clock.advance(10s);
    EXPECT_EQ(twice->showings, 1);
    EXPECT_FALSE(queue.hasPendingAlerts());
}

TEST_F(KLAlertQueueTest, AnAlertWithTheTextsOfOneWaitingOrShownIsDroppedUntilThatOneHasEnded)
{
    KLAlertQueue queue(clock.scheduler());
    const auto texts = [&](const QString &name, const QString &sameness) {
        auto made = alert(name);
        made->texts = sameness;
        return made;
    };
    const auto open = texts(QStringLiteral("open"), QStringLiteral("keys"));
    queue.addAlert(open);
    clock.advance(0ms);
    ASSERT_EQ(shown, QStringList { QStringLiteral("open") });
    // The same texts while it is up, and twice while the other waits behind it.
    queue.addAlert(texts(QStringLiteral("again while open"), QStringLiteral("keys")));
    const auto other = texts(QStringLiteral("other"), QStringLiteral("disk"));
    queue.addAlert(other);
    queue.addAlert(texts(QStringLiteral("again while waiting"), QStringLiteral("disk")));
    // Alerts that tell no texts are never the same.
    const auto plain = alert(QStringLiteral("plain"));
    const auto plainToo = alert(QStringLiteral("plain too"));
    queue.addAlert(plain);
    queue.addAlert(plainToo);
    for (const auto &each : { open, other, plain, plainToo })
        each->complete = true;
    clock.advance(10s);
    EXPECT_EQ(shown, (QStringList { QStringLiteral("open"), QStringLiteral("other"), QStringLiteral("plain"), QStringLiteral("plain too") }));

    // Once ended, the same texts show again.
    queue.addAlert(texts(QStringLiteral("later"), QStringLiteral("keys")));
    clock.advance(0ms);
    EXPECT_EQ(shown.back(), QStringLiteral("later"));
}

TEST_F(KLAlertQueueTest, AnAlertThatDoesNotTellCountsAsEndedAtTheFirstPoll)
{
    KLAlertQueue queue(clock.scheduler());
    const auto silent = std::make_shared<FireAndForgetAlert>();
    const auto next = alert(QStringLiteral("next"));
    queue.addAlert(silent);
    queue.addAlert(next);
    clock.advance(999ms);
    EXPECT_EQ(silent->showings, 1);
    EXPECT_TRUE(shown.isEmpty());
    clock.advance(1ms);
    EXPECT_EQ(shown, QStringList { QStringLiteral("next") });
}

TEST_F(KLAlertQueueTest, CapturesAndRecordingHoldAlertsBackAndTheQueueLooksAgainFiveSecondsAfterTheyEnd)
{
    KLAlertQueue queue(clock.scheduler());
    KLAppStatus::appStatus().setAppStatus(KLAppStatus::Recording);
    const auto first = alert(QStringLiteral("first"));
    const auto second = alert(QStringLiteral("second"));
    queue.addAlert(first);
    queue.addAlert(second);
    clock.advance(30s);
    EXPECT_TRUE(shown.isEmpty());

    KLAppStatus::appStatus().changeAppStatus(0);
    clock.advance(4999ms);
    EXPECT_TRUE(shown.isEmpty());
    clock.advance(1ms);
    EXPECT_EQ(shown, QStringList { QStringLiteral("first") });
    const std::chrono::milliseconds firstShown = *first->shownAt;

    // Dismissed between polls: the second follows at the next whole second.
    clock.advance(2300ms);
    first->complete = true;
    clock.advance(1s);
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(*second->shownAt - firstShown, 3000ms);
}

TEST_F(KLAlertQueueTest, OnlyTheCaptureAndRecordingBitsHoldTheQueue)
{
    const struct
    {
        qint32 bits;
        bool holds;
    } cases[] = {
        { KLAppStatus::Capture, true },
        { KLAppStatus::PrepareRecording, true },
        { KLAppStatus::Recording, true },
        { KLAppStatus::RecordingSession, true },
        { KLAppStatus::Update, false },
        { KLAppStatus::WebCaptureLayout, false },
        { KLAppStatus::Publishing, false },
        { KLAppStatus::ExternalDeviceRecording, false },
        { KLAppStatus::PublishingContinues, false },
    };
    for (const auto &c : cases) {
        KLAppStatus::appStatus().changeAppStatus(c.bits);
        KLAlertQueue queue(clock.scheduler());
        EXPECT_EQ(queue.shouldWaitForStateChange(), c.holds) << c.bits;
        const auto probe = alert(QStringLiteral("probe"));
        probe->complete = true;
        queue.addAlert(probe);
        clock.advance(0ms);
        EXPECT_EQ(probe->showings, c.holds ? 0 : 1) << c.bits;
        KLAppStatus::appStatus().changeAppStatus(0);
        clock.advance(10s);
    }
}

TEST_F(KLAlertQueueTest, AnAlertBeingShownIsNotInterruptedWhenTheProgramTurnsBusy)
{
    KLAlertQueue queue(clock.scheduler());
    const auto first = alert(QStringLiteral("first"));
    const auto second = alert(QStringLiteral("second"));
    queue.addAlert(first);
    queue.addAlert(second);
    clock.advance(0ms);
    KLAppStatus::appStatus().setAppStatus(KLAppStatus::Capture);
    first->complete = true;
    clock.advance(20s);
    EXPECT_EQ(shown, QStringList { QStringLiteral("first") });
    EXPECT_EQ(queue.processingAlert(), nullptr);
    KLAppStatus::appStatus().resetAppStatus(KLAppStatus::Capture);
    clock.advance(5s);
    EXPECT_EQ(shown.back(), QStringLiteral("second"));
}

TEST_F(KLAlertQueueTest, RefusedUserActionsHoldTheQueueUntilTheValidatorAllowsThemAgain)
{
    KLAlertQueue queue(clock.scheduler());
    KLAppStatus::appStatus().setTutorialMode(true);
    const auto waiting = alert(QStringLiteral("waiting"));
    queue.addAlert(waiting);
    clock.advance(20s);
    EXPECT_TRUE(shown.isEmpty());
    // The tutorial's end makes the validator announce that actions are allowed.
    KLAppStatus::appStatus().setTutorialMode(false);
    clock.advance(4999ms);
    EXPECT_TRUE(shown.isEmpty());
    clock.advance(1ms);
    EXPECT_EQ(shown, QStringList { QStringLiteral("waiting") });
}

TEST_F(KLAlertQueueTest, AlertsAddedFromAnotherThreadAreShownOnTheMainThread)
{
    KLAlertQueue queue([](std::chrono::milliseconds delay, std::function<void()> block) {
        platform::dispatchAfter(delay, std::move(block));
    });
    struct ThreadAlert : KLQueueableAlertProtocol
    {
        void showAlert() override
        {
            shownOnMainThread = platform::isMainThread();
            shown = true;
        }
        std::atomic<bool> shown = false;
        std::atomic<bool> shownOnMainThread = false;
    };
    const auto threaded = std::make_shared<ThreadAlert>();
    std::thread worker([&] { queue.addAlert(threaded); });
    worker.join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return threaded->shown.load(); }, 5000));
    EXPECT_TRUE(threaded->shownOnMainThread);
}
