#pragma once

#include "platform/foundation/PendingFile.h"
#include "platform/jobs/WorkerProcess.h"
#include "shared/jobs/KLJob.h"

#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>

// What a job run in a worker process does.
struct KLWorkerJobRequest
{
    // The job kind (KLJobKind) the worker runs, and its arguments.
    QString kind;
    QStringList arguments;
    // The file the output goes to once it is whole.
    QString destination;
    // The sentence a user reads when the worker stops unexpectedly (a crash,
    // a kill), such as "The export stopped unexpectedly."
    QString stoppedDescription = QStringLiteral("The job stopped unexpectedly.");
    // Whether the worker writes the destination itself, only once the file is
    // whole and with hidden files of its own that the next start removes when
    // a kill left them (a movie render): the job then makes no pending file.
    bool writesDestinationWhole = false;
};

// A job whose work runs in a worker process of its own (KLJobWorker), so that
// a decoder or encoder that crashes takes down only that process. The worker
// writes into a hidden file beside the destination (platform::PendingFile), which
// takes the destination's place only when the worker reports its work
// finished and exits; on any other end it is removed (unless the request
// says the worker writes the destination whole itself). A worker that a signal
// ends, that exits without a final report or sends what is no report makes
// the job fail with the request's stoppedDescription, the way it ended in the
// error's failure reason. Cancelling asks the worker to stop and kills it
// when it has not after the grace time; the job ends cancelled.
class KLWorkerJob : public KLJob
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDefaultCancelGrace { 3000 };

    explicit KLWorkerJob(KLWorkerJobRequest request, QObject *parent = nullptr);
    // A worker still running is killed and its output removed.
    ~KLWorkerJob() override;

    // The worker program, PixmosaWorker beside this program unless set
    // before start().
    void setWorkerProgram(const QString &path);
    void setCancelGrace(std::chrono::milliseconds grace);
    static QString defaultWorkerProgram();

protected:
    void startWork() override;
    void cancelWork() override;

private:
    void handleReport(const platform::WorkerReport &report);
    void handleEnding(const platform::WorkerEnding &ending);
    void endAsReported(const platform::WorkerReport &report);
    void fail(platform::Error error);

    const KLWorkerJobRequest mRequest;
    QString mProgram = defaultWorkerProgram();
    std::chrono::milliseconds mCancelGrace = kDefaultCancelGrace;
    std::optional<platform::PendingFile> mOutput;
    // After the output, so that the worker is gone before its output is removed.
    std::unique_ptr<platform::WorkerProcess> mProcess;
    std::optional<platform::WorkerReport> mFinalReport;
};
