/*
 * Runs a program once as a child process, passes on the reports it writes to standard output and
 * tells how it ended. Output goes through mReader and WorkerReport::fromMessage() to reported();
 * the first frame that is no report kills the child. A finished process and a failed start both
 * lead to endWith(), which emits ended() at most once. A cancel asks first and kills only after
 * the grace time.
 */
#include "platform/jobs/WorkerProcess.h"

#include <QLoggingCategory>
#include <QProcess>

#include <csignal>
#include <cstring>
#include <sys/prctl.h>

namespace platform {

namespace {
Q_LOGGING_CATEGORY(lcWorker, "pixmosa.platform.jobs.worker")

// How long the destructor waits for a killed worker to be gone.
constexpr int kKilledWaitMs = 2000;

QString signalDetail(int signal)
{
    return QStringLiteral("ended by signal %1 (%2)").arg(signal).arg(QString::fromLocal8Bit(strsignal(signal)));
}
} // namespace

WorkerProcess::WorkerProcess(QString program, QStringList arguments, Clock &clock, QObject *parent)
    : QObject(parent), mProgram(std::move(program)), mArguments(std::move(arguments)), mClock(clock), mProcess(new QProcess(this))
{
    // Standard error goes straight to this program's own, so that standard output carries nothing
    // but frames.
    mProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A worker whose program is gone has nobody to report to: it ends with it
    // (killed, its hidden files are left unlocked for the next start to remove).
    // The signal comes when the thread that started it ends: that thread runs
    // the process's events, so it outlives the worker unless the program dies.
    mProcess->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    connect(mProcess, &QProcess::readyReadStandardOutput, this, &WorkerProcess::readOutput);
    connect(mProcess, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        handleFinished(exitCode, status == QProcess::CrashExit);
    });
    // QProcess sends no finished() for a process that failed to start, so this is the only sign of
    // it; a crash arrives through finished().
    connect(mProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            handleStartFailure();
    });
}

WorkerProcess::~WorkerProcess()
{
    // Comes before the kill because waitForFinished() can emit finished(), which would send
    // ended() from an object that is being destroyed.
    mProcess->disconnect(this);
    if (mProcess->state() != QProcess::NotRunning) {
        mProcess->kill();
        if (!mProcess->waitForFinished(kKilledWaitMs))
            qCWarning(lcWorker) << "A killed worker" << mProgram << "is still there";
    }
}

void WorkerProcess::start()
{
    // mEnded limits the object to one run: the reader, the stream error and the cancel flags are
    // not reset for a second.
    if (mProcess->state() != QProcess::NotRunning || mEnded) {
        qCWarning(lcWorker) << "The worker" << mProgram << "was started already";
        return;
    }
    mProcess->start(mProgram, mArguments, QIODevice::ReadWrite);
}

void WorkerProcess::requestCancel(std::chrono::milliseconds grace)
{
    if (mCancelRequested || mProcess->state() == QProcess::NotRunning)
        return;
    mCancelRequested = true;
    mProcess->write(encodeWorkerFrame(workerCancelRequest()));
    // The channel closes only once the pending bytes are written, so the request still goes out
    // ahead of the end of input.
    mProcess->closeWriteChannel();
    mClock.repeat(grace, this, [this] {
        // The worker may have ended by itself during the grace time; only a kill made here counts
        // as killedAfterGrace.
        if (mProcess->state() != QProcess::NotRunning) {
            qCInfo(lcWorker) << "The worker" << mProgram << "did not stop when asked; killing it";
            mKilledAfterGrace = true;
            mProcess->kill();
        }
        return false;
    });
}

void WorkerProcess::readOutput()
{
    mReader.append(mProcess->readAllStandardOutput());
    handleFrames();
}

void WorkerProcess::handleFrames()
{
    // One read can bring several frames or a piece of one, so this goes on until no whole frame is
    // left. After a stream error, output that still comes in is not turned into reports.
    while (mStreamError.isNull()) {
        Result<std::optional<QJsonObject>> frame = mReader.next();
        if (frame.ok() && !frame.value())
            return;
        Result<WorkerReport> report = frame.ok() ? WorkerReport::fromMessage(**frame) : Result<WorkerReport>(frame.error());
        if (!report) {
            mStreamError = report.error();
            qCWarning(lcWorker) << "The worker" << mProgram << "broke its stream:" << mStreamError.localizedDescription();
            mProcess->kill();
            return;
        }
        Q_EMIT reported(*report);
    }
}

void WorkerProcess::handleFinished(int exitCode, bool crashed)
{
    // What the process wrote last is read first, so that its reports go out before ended() and a
    // broken frame among them still decides the ending.
    readOutput();
    WorkerEnding ending;
    ending.killedAfterGrace = mKilledAfterGrace;
    // Tested before crashed: handleFrames() kills the worker on a stream error, and the ending
    // would otherwise name that signal and hide the cause.
    if (!mStreamError.isNull()) {
        ending.how = WorkerEnding::How::BrokenStream;
        ending.detail = QStringLiteral("sent what is no report (%1)").arg(mStreamError.localizedDescription());
    } else if (crashed) {
        // Of a process a signal ended, QProcess keeps the signal as the exit code.
        ending.how = WorkerEnding::How::Signalled;
        ending.code = exitCode;
        ending.detail = signalDetail(exitCode);
    } else {
        ending.how = WorkerEnding::How::Exited;
        ending.code = exitCode;
        ending.detail = QStringLiteral("ended with exit status %1").arg(exitCode);
        if (mReader.hasPartialFrame())
            ending.detail += QStringLiteral(" in the middle of a report");
    }
    endWith(ending);
}

void WorkerProcess::handleStartFailure()
{
    WorkerEnding ending;
    ending.how = WorkerEnding::How::NotStarted;
    ending.detail = QStringLiteral("%1 could not start: %2").arg(mProgram, mProcess->errorString());
    endWith(ending);
}

void WorkerProcess::endWith(WorkerEnding ending)
{
    if (mEnded)
        return;
    // Set before the signal, so that a slot which leads back here finds the worker ended.
    mEnded = true;
    Q_EMIT ended(ending);
}

} // namespace platform
