/*
 * Checks the state machine of a job apart from any real work: a scripted job counts the calls to
 * start and cancel its work, and the tests make the reports that work would make. State changes at
 * once, but the ending is signalled from the event loop, so the tests process events before they
 * read what was reported. The last test makes its reports from a second thread.
 */
#include "shared/jobs/KLJob.h"

#include "testsupport/EventLoopWait.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <thread>
#include <vector>

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of KLJobState; inside the anonymous namespace below it would not be found.
void PrintTo(KLJobState state, std::ostream *stream)
{
    *stream << KLJobStateName(state).toStdString();
}

namespace {

// A job whose work is whatever the test reports for it.
class ScriptedJob : public KLJob
{
public:
    using KLJob::reportCancelled;
    using KLJob::reportFailed;
    using KLJob::reportFinished;
    using KLJob::reportProgress;

    int workStarts = 0;
    int cancelRequests = 0;

protected:
    // Starts nothing, so a started job stays running until the test reports an end.
    void startWork() override { ++workStarts; }
    void cancelWork() override { ++cancelRequests; }
};

enum class Step {
    Start,
    Cancel,
    Finish,
    Fail,
    Cancelled,
};

struct TransitionCase
{
    const char *name;
    std::vector<Step> steps;
    KLJobState finalState;
    int workStarts;
    int cancelRequests;
};

const platform::Error kWorkError = platform::Error::make(QStringLiteral("test"), 7, QStringLiteral("The disk is full."));

void perform(ScriptedJob &job, Step step)
{
    switch (step) {
    // The result is dropped because some cases start a job that may not start, and judge it by its
    // state and counts.
    case Step::Start: static_cast<void>(job.start()); break;
    case Step::Cancel: job.cancel(); break;
    case Step::Finish: job.reportFinished(); break;
    case Step::Fail: job.reportFailed(kWorkError); break;
    case Step::Cancelled: job.reportCancelled(); break;
    }
}

} // namespace

// Cancelling means two things. Before the start it ends the job at once, so Cancel, Start, Finish
// gives Cancelled with 0 starts and 0 requests. While running it is a request to the work, whose
// own report decides: Start, Cancel, Finish ends as Finished with 1 request. After an end, further
// steps change nothing.
TEST(KLJob, ChangesStateOnlyAlongItsTransitionsAndEndsWithOneReport)
{
    using S = Step;
    const std::vector<TransitionCase> cases = {
        { "finishes", { S::Start, S::Finish }, KLJobState::Finished, 1, 0 },
        { "fails", { S::Start, S::Fail }, KLJobState::Failed, 1, 0 },
        { "cancelled while running", { S::Start, S::Cancel, S::Cancelled }, KLJobState::Cancelled, 1, 1 },
        { "cancelled before the start never runs", { S::Cancel, S::Start, S::Finish }, KLJobState::Cancelled, 0, 0 },
        { "work that finished before it saw the cancel", { S::Start, S::Cancel, S::Finish }, KLJobState::Finished, 1, 1 },
        { "a second cancel asks the work once", { S::Start, S::Cancel, S::Cancel, S::Cancelled }, KLJobState::Cancelled, 1, 1 },
        { "no end after the end", { S::Start, S::Finish, S::Fail, S::Cancelled, S::Cancel }, KLJobState::Finished, 1, 0 },
        { "no second start", { S::Start, S::Start, S::Fail, S::Finish }, KLJobState::Failed, 1, 0 },
        { "no end before the start", { S::Finish, S::Fail }, KLJobState::Pending, 0, 0 },
    };
    for (const TransitionCase &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ScriptedJob job;
        std::vector<KLJobState> reports;
        QObject::connect(&job, &KLJob::ended, [&](KLJobState state) { reports.push_back(state); });
        for (Step step : testCase.steps)
            perform(job, step);
        // Endings are delivered by the event loop; without this the list would still be empty.
        QCoreApplication::processEvents();

        EXPECT_EQ(job.state(), testCase.finalState);
        EXPECT_EQ(job.workStarts, testCase.workStarts);
        EXPECT_EQ(job.cancelRequests, testCase.cancelRequests);
        if (KLJobStateIsFinal(testCase.finalState))
            EXPECT_EQ(reports, std::vector<KLJobState> { testCase.finalState });
        else
            EXPECT_TRUE(reports.empty());
        // An error is kept by a failed job alone; the other ends leave it at its default.
        EXPECT_EQ(job.error(), testCase.finalState == KLJobState::Failed ? kWorkError : platform::Error());
    }
}

// The slot is connected without a context object and so runs directly when the signal is emitted.
// The delay seen here therefore comes from the job, which lets a caller finish its own call before
// it hears of the end.
TEST(KLJob, ReportsLaterNotWithinTheCallThatEndsIt)
{
    ScriptedJob job;
    int reports = 0;
    QObject::connect(&job, &KLJob::ended, [&] { ++reports; });
    job.cancel();
    EXPECT_EQ(job.state(), KLJobState::Cancelled);
    EXPECT_EQ(reports, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, 1);
}

TEST(KLJob, KeepsProgressWithinZeroToOneAndOnlyWhileRunning)
{
    ScriptedJob job;
    std::vector<double> fractions;
    QObject::connect(&job, &KLJob::progressChanged, [&](double fraction, const QString &) { fractions.push_back(fraction); });
    job.reportProgress(0.2, QStringLiteral("before"));
    ASSERT_TRUE(job.start());
    job.reportProgress(-0.5, QStringLiteral("below"));
    job.reportProgress(0.4, QStringLiteral("within"));
    job.reportProgress(std::nan(""), QStringLiteral("no number"));
    job.reportProgress(3, QStringLiteral("above"));
    job.reportFinished();
    job.reportProgress(0.9, QStringLiteral("after"));
    QCoreApplication::processEvents();

    EXPECT_EQ(fractions, (std::vector<double> { 0, 0.4, 1 }));
    EXPECT_EQ(job.progressText(), QStringLiteral("above"));
}

TEST(KLJob, DeliversReportsFromAWorkerThreadOnItsOwnThreadInOrder)
{
    ScriptedJob job;
    ASSERT_TRUE(job.start());
    QThread *const jobThread = QThread::currentThread();
    std::vector<double> fractions;
    bool allOnJobThread = true;
    int endings = 0;
    QObject::connect(&job, &KLJob::progressChanged, [&](double fraction, const QString &) {
        // With no context object the slot runs on the thread that emits, so this shows where the
        // job really sends its signals.
        allOnJobThread = allOnJobThread && QThread::currentThread() == jobThread;
        fractions.push_back(fraction);
    });
    QObject::connect(&job, &KLJob::ended, [&] {
        allOnJobThread = allOnJobThread && QThread::currentThread() == jobThread;
        ++endings;
    });

    constexpr int kSteps = 200;
    std::thread worker([&job] {
        for (int step = 1; step <= kSteps; ++step)
            job.reportProgress(double(step) / kSteps, QString());
        job.reportFinished();
    });
    // Kept in a variable and asserted after the join: an assertion that returned here would
    // destroy a joinable std::thread and terminate the program.
    const bool ended = testsupport::processEventsUntil([&] { return endings > 0; });
    worker.join();
    // One more round, so that a second ending still waiting in the queue would be counted.
    QCoreApplication::processEvents();

    ASSERT_TRUE(ended);
    EXPECT_TRUE(allOnJobThread);
    EXPECT_EQ(endings, 1);
    // Reports are not merged: each of the 200 steps arrives. As the fractions sent rise from 1/200
    // to 1, a sorted list means that their order was kept.
    ASSERT_EQ(fractions.size(), size_t(kSteps));
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
}
