#pragma once

#include "platform/foundation/Clock.h"
#include "platform/jobs/WorkerFrames.h"
#include "platform/jobs/WorkerReport.h"

#include <QObject>
#include <QStringList>
#include <chrono>

class QProcess;

namespace platform {

// How a worker process ended, as its job needs to know it.
struct WorkerEnding
{
    enum class How {
        Exited,       // it ended by itself; code is its exit status
        Signalled,    // a signal ended it (a crash, a kill); code is the signal
        NotStarted,   // it never ran
        BrokenStream, // it sent what is no report and was killed for it
    };

    How how = How::Exited;
    int code = 0;
    // Whether this side killed it because it did not stop within the grace
    // time of a cancel request.
    bool killedAfterGrace = false;
    // A line for the details of an error: "ended by signal 9 (Killed)".
    QString detail;
};

// The parent's end of a worker process: starts program with arguments (no
// shell), hands on the reports the worker writes to its standard output in
// the framed form of WorkerFrames.h, asks it to stop through its standard
// input (a cancel request, then the end of its input) and kills it when it
// has not stopped a grace time later. The worker's standard error is this
// process's. Signals are emitted on the thread of this object; ended() once,
// after the last report and once the process is gone.
class WorkerProcess : public QObject
{
    Q_OBJECT

public:
    WorkerProcess(QString program, QStringList arguments, Clock &clock = Clock::steady(), QObject *parent = nullptr);
    // A worker still running is killed, and waited for, without any signal.
    ~WorkerProcess() override;

    // Starts the worker once; ended() tells when it could not.
    void start();
    // Asks the worker to stop and kills it when it still runs after grace.
    // Nothing when it has ended or was asked already.
    void requestCancel(std::chrono::milliseconds grace);

Q_SIGNALS:
    void reported(const platform::WorkerReport &report);
    void ended(const platform::WorkerEnding &ending);

private:
    void readOutput();
    void handleFrames();
    void handleFinished(int exitCode, bool crashed);
    void handleStartFailure();
    void endWith(WorkerEnding ending);

    const QString mProgram;
    const QStringList mArguments;
    Clock &mClock;
    QProcess *mProcess = nullptr;
    WorkerFrameReader mReader;
    Error mStreamError;
    bool mCancelRequested = false;
    bool mKilledAfterGrace = false;
    bool mEnded = false;
};

} // namespace platform
