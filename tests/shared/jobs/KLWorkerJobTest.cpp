/*
 * Runs real worker processes through KLWorkerJob and checks the state a job ends in, the error it
 * carries and the files left beside its destination. A test builds a request of kind, arguments,
 * destination and sometimes a failure message, sets the worker program and passes the job to
 * runToEnd, which returns the final state and the number of endings. The test that destroys a
 * running job drives the event loop itself instead. Folders are compared by their full listing, so
 * a leftover file under whatever name fails the test.
 */
#include "JobTestSupport.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/types.h>

using jobtest::childProcesses;
using jobtest::JobFolder;
using jobtest::Outcome;
using jobtest::readAll;
using jobtest::runToEnd;

namespace {

QString shippedWorker()
{
    return testsupport::programPath(QStringLiteral("PixmosaWorker"));
}

// The kinds abortMidway, ignoreCancel and printToStandardOutput are registered in this program, so
// a test that names one of them has to set this worker.
QString testWorker()
{
    return testsupport::programPath(QStringLiteral("shared_jobs_test_worker"));
}

// A failed ASSERT leaves only this helper; the calling test records the failure and goes on. The
// file is flushed and closed when the function returns, so a worker started afterwards finds all
// of the data.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(data), data.size());
}

// Bytes that differ from piece to piece, so that a piece out of place shows.
QByteArray patternedBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // i * 7 alone would repeat every 256 bytes, and equal blocks could be swapped unseen. The
    // second term adds one every 4099 bytes: byte 4099 is 22 instead of 21. The whole pattern
    // repeats only after 256 * 4099 = 1049344 bytes, which is not a round 1 MiB either.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 4099) & 0xff);
    return bytes;
}

// The braces fill the request by position: kind, arguments, destination, failure message. Other
// tests leave the message out.
KLWorkerJobRequest copyRequest(const QString &source, const QString &destination)
{
    return { QStringLiteral("copyFile"), { source }, destination, QStringLiteral("The export stopped unexpectedly.") };
}

} // namespace

TEST(KLWorkerJob, CopiesIntoTheDestinationReplacingWhatWasThere)
{
    JobFolder folder;
    // The odd 17 bytes make the size no multiple of a power of two, so a copy in blocks of such a
    // size has to handle a short last one.
    const QByteArray content = patternedBytes(3 * 1024 * 1024 + 17);
    writeFile(folder.path(QStringLiteral("source.bin")), content);
    // Much shorter than the new content and different from it, so a copy that never replaced the
    // file would show.
    writeFile(folder.path(QStringLiteral("copy.bin")), "an earlier export");

    KLWorkerJob job(copyRequest(folder.path(QStringLiteral("source.bin")), folder.path(QStringLiteral("copy.bin"))));
    job.setWorkerProgram(shippedWorker());
    double lastProgress = 0;
    QObject::connect(&job, &KLJob::progressChanged, [&](double fraction) { lastProgress = fraction; });
    const Outcome outcome = runToEnd(job);

    EXPECT_EQ(outcome.state, KLJobState::Finished) << job.error().localizedDescription().toStdString();
    EXPECT_EQ(outcome.endings, 1);
    // Compared exactly: the last report has to be 1.0 itself, not a fraction that comes close to
    // it.
    EXPECT_EQ(lastProgress, 1.0);
    EXPECT_EQ(readAll(folder.path(QStringLiteral("copy.bin"))), content);
    EXPECT_EQ(folder.entries(), (QStringList { QStringLiteral("copy.bin"), QStringLiteral("source.bin") }));
}

TEST(KLWorkerJob, CancelledAtAnyMomentLeavesNoPartialOrTemporaryFile)
{
    // One folder serves all 30 runs, so what a run leaves behind would also show in the listings
    // of the runs after it.
    JobFolder folder;
    const QString source = folder.path(QStringLiteral("source.bin"));
    const QString destination = folder.path(QStringLiteral("export.bin"));
    const QByteArray content = patternedBytes(2 * 1024 * 1024);
    const QByteArray earlier = "the export before";
    writeFile(source, content);

    // The seed is printed with a failure. Using it again brings back the same choices, though not
    // the same timing of the worker process.
    const unsigned seed = std::random_device()();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    int cancelled = 0;
    for (int run = 0; run < 30; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        // The four numbers of a run are drawn whether or not its branch uses them, so the sequence
        // for a seed does not depend on the moments chosen.
        const bool destinationExisted = random() % 2 == 0;
        if (destinationExisted)
            writeFile(destination, earlier);
        else
            QFile::remove(destination);

        KLWorkerJob job(copyRequest(source, destination));
        job.setWorkerProgram(shippedWorker());
        // A cancel right away, after a random number of progress reports, or
        // after a random delay, whichever part of the work that falls in.
        const unsigned moment = random() % 3;
        // Reports 1 to 8; the delay below is 0 to 39 ms. A job that makes fewer reports than this
        // simply runs to its end.
        const int cancelAtReport = int(random() % 8) + 1;
        const int cancelAfterMs = int(random() % 40);
        // The job is the timer's context object, so a shot still pending when the job is destroyed
        // at the end of the run is dropped and never touches it.
        if (moment == 2)
            QTimer::singleShot(cancelAfterMs, &job, [&job] { job.cancel(); });
        const Outcome outcome = runToEnd(
            job, [&](int reports) {
                if (moment == 1 && reports == cancelAtReport)
                    job.cancel();
            },
            moment == 0);

        EXPECT_EQ(outcome.endings, 1);
        // A cancel can come too late, so both endings are right, but each must match the disk: the
        // whole copy after Finished, the earlier state after Cancelled.
        if (outcome.state == KLJobState::Finished) {
            EXPECT_EQ(readAll(destination), content);
        } else {
            EXPECT_EQ(outcome.state, KLJobState::Cancelled) << job.error().localizedDescription().toStdString();
            EXPECT_EQ(readAll(destination), destinationExisted ? earlier : QByteArray());
            // The content check alone could not tell a missing destination from an empty file.
            EXPECT_EQ(QFile::exists(destination), destinationExisted);
            ++cancelled;
        }
        const QStringList expected = QFile::exists(destination) ? QStringList { QStringLiteral("export.bin"), QStringLiteral("source.bin") }
                                                                : QStringList { QStringLiteral("source.bin") };
        EXPECT_EQ(folder.entries(), expected);
    }
    // If every run finished before its cancel took hold, the checks of the cancelled branch would
    // never have run.
    EXPECT_GT(cancelled, 0);
}

TEST(KLWorkerJob, AWorkerThatAbortsMidwayFailsTheJobAndLeavesNoOutput)
{
    JobFolder folder;
    KLWorkerJob job({ QStringLiteral("abortMidway"), {}, folder.path(QStringLiteral("movie.mp4")), QStringLiteral("The export stopped unexpectedly.") });
    job.setWorkerProgram(testWorker());
    const Outcome outcome = runToEnd(job);

    EXPECT_EQ(outcome.state, KLJobState::Failed);
    EXPECT_EQ(outcome.endings, 1);
    EXPECT_EQ(job.error().code(), kKLJobStopped);
    EXPECT_EQ(job.error().localizedDescription(), QStringLiteral("The export stopped unexpectedly."));
    // std::abort raises SIGABRT, which is signal 6 on Linux. The reason names the signal, while
    // the description stays the message from the request.
    EXPECT_EQ(job.error().userInfo().value(platform::kLocalizedFailureReasonKey).toString(),
              QStringLiteral("Its worker process ended by signal 6 (Aborted)."));
    EXPECT_EQ(folder.entries(), QStringList());
}

TEST(KLWorkerJob, AWorkerThatIgnoresTheCancelIsKilledAfterTheGraceAndTheJobEndsCancelled)
{
    JobFolder folder;
    KLWorkerJob job({ QStringLiteral("ignoreCancel"), {}, folder.path(QStringLiteral("movie.mp4")) });
    job.setWorkerProgram(testWorker());
    job.setCancelGrace(std::chrono::milliseconds(100));
    // The worker reports once, after writing 64 KiB, so the cancel arrives with output already on
    // the disk. It would work on for 30 seconds; only the kill after 100 ms ends it sooner.
    const Outcome outcome = runToEnd(job, [&](int) { job.cancel(); });

    // The process dies by a signal here too, but because a cancel was asked for, the state is
    // Cancelled and not Failed.
    EXPECT_EQ(outcome.state, KLJobState::Cancelled);
    EXPECT_EQ(outcome.endings, 1);
    EXPECT_EQ(folder.entries(), QStringList());
}

TEST(KLWorkerJob, AJobDestroyedWhileItsWorkerRunsLeavesNoOutput)
{
    JobFolder folder;
    {
        KLWorkerJob job({ QStringLiteral("ignoreCancel"), {}, folder.path(QStringLiteral("movie.mp4")) });
        job.setWorkerProgram(testWorker());
        bool busy = false;
        QObject::connect(&job, &KLJob::progressChanged, [&] { busy = true; });
        ASSERT_TRUE(job.start());
        // The first report comes after the worker has written its part, so the job is destroyed at
        // the closing brace with output to clean up.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return busy; }));
    }
    // No events are processed after the destructor, so the cleanup has to be complete when it
    // returns.
    EXPECT_EQ(folder.entries(), QStringList());
}

TEST(KLWorkerJob, WhatAKindPrintsIntoItsStandardOutputCannotBreakTheReports)
{
    JobFolder folder;
    KLWorkerJob job({ QStringLiteral("printToStandardOutput"), {}, folder.path(QStringLiteral("out.txt")) });
    job.setWorkerProgram(testWorker());
    const Outcome outcome = runToEnd(job);

    EXPECT_EQ(outcome.state, KLJobState::Finished) << job.error().localizedDescription().toStdString();
    EXPECT_EQ(readAll(folder.path(QStringLiteral("out.txt"))), QByteArray("done"));
}

TEST(KLWorkerJob, FailsWithItsReasonWhenTheWorkCannotBeDone)
{
    struct FailureCase
    {
        const char *name;
        QString program;
        QString kind;
        QStringList arguments;
        bool destinationFolderExists;
        qint64 code;
    };
    // The last two cases need both tools in the PATH; findExecutable returns an empty string for
    // one it does not find.
    const QString echo = QStandardPaths::findExecutable(QStringLiteral("echo"));
    const QString trueProgram = QStandardPaths::findExecutable(QStringLiteral("true"));
    // The third case has neither a source nor a destination folder and expects kKLJobNotStarted,
    // so the missing folder has to be noticed before the worker judges its arguments.
    const std::vector<FailureCase> cases = {
        { "an unknown kind", shippedWorker(), QStringLiteral("encodeTheMoon"), {}, true, kKLJobUnknownKind },
        { "a source that is not there", shippedWorker(), QStringLiteral("copyFile"), { QStringLiteral("/nonexistent/source") }, true, kKLJobFailed },
        { "no folder for the destination", shippedWorker(), QStringLiteral("copyFile"), {}, false, kKLJobNotStarted },
        { "no worker program", QStringLiteral("/nonexistent/PixmosaWorker"), QStringLiteral("copyFile"), {}, true, kKLJobNotStarted },
        { "a worker that prints what is no report", echo, QStringLiteral("copyFile"), {}, true, kKLJobStopped },
        { "a worker that ends without a report", trueProgram, QStringLiteral("copyFile"), {}, true, kKLJobStopped },
    };
    for (const FailureCase &failure : cases) {
        SCOPED_TRACE(failure.name);
        JobFolder folder;
        const QString destination = failure.destinationFolderExists ? folder.path(QStringLiteral("out.bin"))
                                                                    : folder.path(QStringLiteral("missing/out.bin"));
        KLWorkerJob job({ failure.kind, failure.arguments, destination });
        job.setWorkerProgram(failure.program);
        const Outcome outcome = runToEnd(job);

        EXPECT_EQ(outcome.state, KLJobState::Failed);
        EXPECT_EQ(outcome.endings, 1);
        EXPECT_EQ(job.error().code(), failure.code) << job.error().localizedDescription().toStdString();
        // These requests carry no failure message, so the job has to come up with a description of
        // its own.
        EXPECT_FALSE(job.error().localizedDescription().isEmpty());
        EXPECT_EQ(folder.entries(), QStringList());
    }
}

TEST(KLWorkerJob, AWorkerKilledFromOutsideMidwayFailsTheJobAndLeavesNoOutput)
{
    JobFolder folder;
    // A worker busy for a long while, with part of its output written.
    KLWorkerJob job({ QStringLiteral("ignoreCancel"), {}, folder.path(QStringLiteral("movie.mp4")), QStringLiteral("The export stopped unexpectedly.") });
    job.setWorkerProgram(testWorker());
    // Children that the test process already had are remembered, so that only those started for
    // this job are killed.
    const QList<pid_t> before = childProcesses();
    const Outcome outcome = runToEnd(job, [&](int) {
        for (pid_t child : childProcesses()) {
            if (!before.contains(child))
                ::kill(child, SIGKILL);
        }
    });

    // SIGKILL cannot be caught, so the worker has no chance to tidy up or report. Nobody asked for
    // a cancel, hence Failed, unlike the kill after the grace.
    EXPECT_EQ(outcome.state, KLJobState::Failed);
    EXPECT_EQ(outcome.endings, 1);
    EXPECT_EQ(job.error().code(), kKLJobStopped);
    EXPECT_EQ(job.error().localizedDescription(), QStringLiteral("The export stopped unexpectedly."));
    EXPECT_EQ(job.error().userInfo().value(platform::kLocalizedFailureReasonKey).toString(),
              QStringLiteral("Its worker process ended by signal 9 (Killed)."));
    EXPECT_EQ(folder.entries(), QStringList());
}
