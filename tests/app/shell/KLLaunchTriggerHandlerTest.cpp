/*
 * Tests how a launch runs its triggers: they are found by name in a class registry, started group
 * by group, and counted as they report, until one completion tells the launch to go on. Within a
 * group the next trigger waits for the report of the one before, while groups do not wait for each
 * other. The triggers defined here write to one shared log, which has to be reset before each run
 * that reads it. The last tests cover two real triggers, the helper task and the launch tracker.
 */
#include "app/shell/KLLaunchTriggerHandler.h"
#include "app/shell/KLHelperLaunchTask.h"
#include "app/shell/KLLaunchTracker.h"

#include "ShellTestSupport.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassRegistry.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLLaunchType.h"
#include "shared/defaults/KLUserDefaults.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <gtest/gtest.h>

#include <thread>

namespace {

// What the test triggers did, in order.
struct TriggerLog
{
    QMutex mutex;
    QStringList started;
    // Completions kept by the held trigger; its group stands still until the test calls one.
    QList<KLLaunchTriggerInterface::Completion> held;

    void start(const QString &name)
    {
        QMutexLocker lock(&mutex);
        started << name;
    }
};

TriggerLog &triggerLog()
{
    // Built on first use, so it exists whenever a trigger needs it, whatever the order of static
    // construction.
    static TriggerLog log;
    return log;
}

void resetLog()
{
    QMutexLocker lock(&triggerLog().mutex);
    triggerLog().started.clear();
    triggerLog().held.clear();
}

// The name is a template argument so that one class can be registered several times, each time
// under its own log entry.
template<const char *Name>
class ImmediateTrigger : public KLLaunchTriggerInterface
{
public:
    void didTriggerAppLaunchWithInfo(const QVariantMap &, Completion completion) override
    {
        triggerLog().start(QString::fromLatin1(Name));
        completion();
    }
    bool shouldDisableToolbar() const override { return true; }
};

// Reports only when the test lets it.
class HeldTrigger : public KLLaunchTriggerInterface
{
public:
    void didTriggerAppLaunchWithInfo(const QVariantMap &, Completion completion) override
    {
        triggerLog().start(QStringLiteral("Held"));
        triggerLog().held << completion;
    }
    bool shouldDisableToolbar() const override { return false; }
};

// Reports twice, the second time from another thread.
class TwiceTrigger : public KLLaunchTriggerInterface
{
public:
    void didTriggerAppLaunchWithInfo(const QVariantMap &, Completion completion) override
    {
        triggerLog().start(QStringLiteral("Twice"));
        completion();
        // Joining makes sure that the second report has been made before this call returns, so it
        // falls within the run and has the chance to be miscounted.
        std::thread([completion] { completion(); }).join();
    }
    bool shouldDisableToolbar() const override { return true; }
};

// Reports from a thread of its own, as clients may.
class ThreadTrigger : public KLLaunchTriggerInterface
{
public:
    void didTriggerAppLaunchWithInfo(const QVariantMap &, Completion completion) override
    {
        triggerLog().start(QStringLiteral("Thread"));
        // The thread may outlive this call, so it takes its own copy of the completion and not a
        // reference to the parameter.
        std::thread([completion] { completion(); }).detach();
    }
    bool shouldDisableToolbar() const override { return true; }
};

// A string literal cannot be a template argument, but an array with static storage can, so each
// name gets one.
constexpr char kA[] = "A";
constexpr char kB[] = "B";
constexpr char kC[] = "C";
constexpr char kD[] = "D";
constexpr char kPrefixed[] = "Prefixed";

PLATFORM_REGISTER_CLASS(KLLaunchTriggerInterface, ImmediateTrigger<kA>, "TestTriggerA");
PLATFORM_REGISTER_CLASS(KLLaunchTriggerInterface, ImmediateTrigger<kB>, "TestTriggerB");
PLATFORM_REGISTER_CLASS(KLLaunchTriggerInterface, ImmediateTrigger<kC>, "TestTriggerC");
PLATFORM_REGISTER_CLASS(KLLaunchTriggerInterface, ImmediateTrigger<kD>, "TestTriggerD");
// Registered with the module prefix but asked for without it below, to test the second lookup.
PLATFORM_REGISTER_CLASS(KLLaunchTriggerInterface, ImmediateTrigger<kPrefixed>, "Pixmosa.TestPrefixedTrigger");
PLATFORM_REGISTER_CLASS(KLLaunchTriggerInterface, HeldTrigger, "TestHeldTrigger");
PLATFORM_REGISTER_CLASS(KLLaunchTriggerInterface, TwiceTrigger, "TestTwiceTrigger");
PLATFORM_REGISTER_CLASS(KLLaunchTriggerInterface, ThreadTrigger, "TestThreadTrigger");

struct TriggerRun
{
    std::shared_ptr<KLLaunchTriggerHandler> handler = KLLaunchTriggerHandler::make();
    int completions = 0;
    // Starts at -1, which no count can be, so a completion that never ran cannot pass for one that
    // saw no reports.
    qint64 countAtCompletion = -1;

    void start(const KLLaunchTriggerHandler::Groups &groups)
    {
        handler->runGroups(groups, {}, [this] {
            ++completions;
            countAtCompletion = handler->completionCount();
        });
    }
};

} // namespace

TEST(KLLaunchTriggerHandler, RunsEveryGroupAndCompletesOnceAfterTheLastReport)
{
    struct Case
    {
        const char *what;
        KLLaunchTriggerHandler::Groups groups;
        QStringList started;
        qint64 total;
    };
    // The order shows the groups taking turns: in the first case A and C start, then B and D. In
    // the third, the unknown name is counted without starting anything, so the total is 3 though
    // only A and B run. In the fourth, two reports of one trigger count once, giving 2 and not 3.
    const Case cases[] = {
        { "two groups of two", { { "TestTriggerA", "TestTriggerB" }, { "TestTriggerC", "TestTriggerD" } }, { "A", "C", "B", "D" }, 4 },
        { "a name found through the module prefix", { { "TestPrefixedTrigger" } }, { "Prefixed" }, 1 },
        { "a name of no class counts as reported", { { "NoSuchTrigger", "TestTriggerA" }, { "TestTriggerB" } }, { "A", "B" }, 3 },
        { "a trigger reporting twice counts once", { { "TestTwiceTrigger", "TestTriggerA" } }, { "Twice", "A" }, 2 },
        { "triggers reporting from other threads", { { "TestThreadTrigger", "TestThreadTrigger" }, { "TestThreadTrigger" } }, { "Thread", "Thread", "Thread" }, 3 },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        resetLog();
        TriggerRun run;
        run.start(test.groups);
        // The total is known as soon as the run has started, before the reports are in.
        EXPECT_EQ(run.handler->totalRequests(), test.total);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return run.completions > 0; }));
        // One more pass of the event loop gives a wrong second completion the chance to arrive
        // before the count is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(run.completions, 1);
        EXPECT_EQ(run.countAtCompletion, test.total);
        // Copied under the lock, which the lambda releases as it returns, so the comparison works
        // on a list that no other thread can touch.
        const QStringList started = [] { QMutexLocker lock(&triggerLog().mutex); return triggerLog().started; }();
        EXPECT_EQ(started, test.started);
    }
}

TEST(KLLaunchTriggerHandler, ALateTriggerHoldsItsGroupAndTheCompletionButNoOtherGroup)
{
    resetLog();
    TriggerRun run;
    run.start({ { "TestHeldTrigger", "TestTriggerA" }, { "TestTriggerB", "TestTriggerC" } });
    // The second group needs turns of the event loop to get from B to C. A stays out however many
    // there are, since its group waits for the held report.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(triggerLog().started, (QStringList { "Held", "B", "C" }));
    EXPECT_EQ(run.completions, 0);

    // This report releases A, and only after A has reported as well is the whole run complete.
    triggerLog().held.first()();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return run.completions > 0; }));
    EXPECT_EQ(triggerLog().started, (QStringList { "Held", "B", "C", "A" }));
    EXPECT_EQ(run.completions, 1);
}

TEST(KLLaunchTriggerHandler, AnEmptyListCompletesAtOnce)
{
    TriggerRun run;
    // With nothing to wait for, the completion runs inside the call; no event is processed before
    // the check. Groups without names count the same as no groups.
    run.start({});
    EXPECT_EQ(run.completions, 1);
    TriggerRun emptyGroups;
    emptyGroups.start({ {}, {} });
    EXPECT_EQ(emptyGroups.completions, 1);
}

TEST(KLLaunchTriggerHandler, TheBundleListNamesTheShellsTriggers)
{
    const KLLaunchTriggerHandler::Groups groups = KLLaunchTriggerHandler::clientGroups(platform::Bundle::mainBundle());
    QStringList names;
    for (const QStringList &group : groups)
        names << group;
    // A name in the bundle's list that matches no class would be counted as reported without a
    // word, so this check is what catches a misspelt or unregistered one.
    const auto &registry = platform::ClassRegistry<KLLaunchTriggerInterface>::shared();
    for (const QString &name : names)
        EXPECT_TRUE(registry.isRegistered(name) || registry.isRegistered(QStringLiteral("Pixmosa.") + name)) << qPrintable(name);
    EXPECT_TRUE(names.contains(QStringLiteral("KLHelperLaunchTask")));
    EXPECT_TRUE(names.contains(QStringLiteral("KLLaunchTracker")));
    EXPECT_TRUE(names.contains(QStringLiteral("KLInterAppNotificationService")));
}

// The link to the helper may answer more than once (a connection made again
// after a retry): the launch hears the helper task's completion once, also
// when the answer comes after the task is gone.
TEST(KLHelperLaunchTask, CompletesOnceHoweverOftenTheLinkAnswers)
{
    // Stands in for the connection: it answers twice at once and keeps the callback so that it can
    // be called again later.
    struct AnsweredTwice : KLHelperLaunchTask
    {
        void launchHelper(std::function<void()> linked) override
        {
            answer = linked;
            linked();
            linked();
        }
        std::function<void()> answer;
    };
    int completions = 0;
    std::function<void()> lateAnswer;
    {
        AnsweredTwice task;
        task.didTriggerAppLaunchWithInfo({}, [&] { ++completions; });
        EXPECT_EQ(completions, 1);
        // Marking completion directly, after the link has answered, must not reach the launch a
        // second time either.
        task.kl_markCompletion();
        EXPECT_EQ(completions, 1);
        // Copied out before the task is destroyed at the end of this block. The call after it must
        // find out that the task is gone without touching it, and leave the count at 1.
        lateAnswer = task.answer;
    }
    lateAnswer();
    EXPECT_EQ(completions, 1);
}

TEST(KLLaunchTracker, RecordsTheFirstLaunchOfAnInstallationOrAnUpdateOnly)
{
    const QDateTime earlier(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC);
    const QDateTime now = earlier.addDays(3);
    struct Case
    {
        quint64 launchType;
        QDateTime expected;
    };
    for (const Case &c : { Case { KLLaunchType::SameVersion, earlier }, Case { KLLaunchType::Update, now },
                           Case { KLLaunchType::FreshInstallation, now } }) {
        // Put back for each case, because an update or a fresh installation overwrites it and the
        // next case would start from the wrong date.
        KLUserDefaults::setObject(earlier, kFirstLaunchedOnKey);
        KLLaunchTracker::recordLaunch(c.launchType, now);
        EXPECT_EQ(KLAppInfo::appFirstLaunchDate(), c.expected) << c.launchType;
    }
    bool completed = false;
    // Recording is done within the call, so the tracker reports at once and never holds up its
    // group.
    KLLaunchTracker().didTriggerAppLaunchWithInfo({}, [&] { completed = true; });
    EXPECT_TRUE(completed);
}
