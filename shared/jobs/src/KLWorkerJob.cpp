/*
 * Runs a job in a process of its own and settles how it ended. startWork() launches the worker,
 * handleReport() passes progress on and keeps the final report, and handleEnding() weighs that
 * report against the way the process ended. Unless the worker writes the destination itself, it
 * writes to a pending file, which is committed only after a finished report and a clean exit.
 */
#include "shared/jobs/KLWorkerJob.h"

#include "KLJobsLog.h"

#include <QCoreApplication>
#include <QDir>

namespace {
platform::Error jobError(qint64 code, const QString &description, const QString &reason)
{
    return platform::Error(kKLJobErrorDomain, code,
                           { { platform::kLocalizedDescriptionKey, description },
                             { platform::kLocalizedFailureReasonKey, reason } });
}
} // namespace

KLWorkerJob::KLWorkerJob(KLWorkerJobRequest request, QObject *parent)
    : KLJob(parent), mRequest(std::move(request))
{
}

KLWorkerJob::~KLWorkerJob() = default;

void KLWorkerJob::setWorkerProgram(const QString &path)
{
    mProgram = path;
}

void KLWorkerJob::setCancelGrace(std::chrono::milliseconds grace)
{
    mCancelGrace = grace;
}

QString KLWorkerJob::defaultWorkerProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("PixmosaWorker"));
}

void KLWorkerJob::startWork()
{
    if (!mRequest.writesDestinationWhole) {
        platform::Result<platform::PendingFile> output = platform::PendingFile::create(mRequest.destination);
        if (!output) {
            const platform::Error error = output.error();
            // Keeps the explanation of the file error but gives it the code of a job that never
            // started.
            reportFailed(platform::Error(kKLJobErrorDomain, kKLJobNotStarted, error.userInfo()));
            return;
        }
        mOutput.emplace(std::move(output).value());
    }
    const QString written = mOutput ? mOutput->temporaryPath() : mRequest.destination;
    // KLJobWorker::run() reads the kind, the output path and the kind's own arguments in this
    // order.
    const QStringList arguments = QStringList { mRequest.kind, written } + mRequest.arguments;
    mProcess = std::make_unique<platform::WorkerProcess>(mProgram, arguments);
    // Connected before the start, so that even an early report or a failed launch is heard.
    connect(mProcess.get(), &platform::WorkerProcess::reported, this, &KLWorkerJob::handleReport);
    connect(mProcess.get(), &platform::WorkerProcess::ended, this, &KLWorkerJob::handleEnding);
    mProcess->start();
}

void KLWorkerJob::cancelWork()
{
    if (mProcess)
        mProcess->requestCancel(mCancelGrace);
}

void KLWorkerJob::handleReport(const platform::WorkerReport &report)
{
    if (mFinalReport) {
        qCWarning(lcJobs) << "The worker of a" << mRequest.kind << "job reported after its final report";
        return;
    }
    // Only kept for now: a worker that reports success and then crashes must not count as
    // finished.
    if (report.isFinal())
        mFinalReport = report;
    else
        reportProgress(report.fraction, report.text);
}

void KLWorkerJob::handleEnding(const platform::WorkerEnding &ending)
{
    using How = platform::WorkerEnding::How;
    // A final report with a clean exit wins even after a cancel request. The kill after the grace
    // period is tested before the last branch, which would otherwise call it a failure.
    if (ending.how == How::Exited && ending.code == 0 && mFinalReport) {
        endAsReported(*mFinalReport);
    } else if (ending.killedAfterGrace) {
        mOutput.reset();
        reportCancelled();
    } else if (ending.how == How::NotStarted) {
        fail(jobError(kKLJobNotStarted, QStringLiteral("The job could not start."), ending.detail));
    } else {
        qCWarning(lcJobs) << "The worker of a" << mRequest.kind << "job" << ending.detail;
        fail(jobError(kKLJobStopped, mRequest.stoppedDescription,
                      QStringLiteral("Its worker process %1.").arg(ending.detail)));
    }
}

void KLWorkerJob::endAsReported(const platform::WorkerReport &report)
{
    switch (report.kind) {
    case platform::WorkerReport::Kind::Finished: {
        // Without a pending file there is nothing to commit and the job has simply finished. A
        // commit that fails turns the worker's success into a failed job.
        const platform::Error error = mOutput ? mOutput->commit() : platform::Error();
        mOutput.reset();
        if (error)
            reportFailed(error);
        else
            reportFinished();
        return;
    }
    case platform::WorkerReport::Kind::Failed: fail(report.error); return;
    case platform::WorkerReport::Kind::Cancelled:
        mOutput.reset();
        reportCancelled();
        return;
    case platform::WorkerReport::Kind::Progress: break;
    }
}

void KLWorkerJob::fail(platform::Error error)
{
    // Lets go of the pending file without committing it, so a failed job does not replace the
    // destination through it.
    mOutput.reset();
    reportFailed(error);
}
