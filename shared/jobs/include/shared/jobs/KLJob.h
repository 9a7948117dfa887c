#pragma once

#include "platform/foundation/Error.h"

#include <QObject>
#include <mutex>

inline const QString kKLJobErrorDomain = QStringLiteral("pixmosa.jobs");

enum KLJobErrorCode : qint64 {
    kKLJobFailed = 1,         // work that failed without saying why
    kKLJobNotStarted = 2,     // the work could not begin
    kKLJobStopped = 3,        // the work stopped before it ended by itself
    kKLJobOutputNotSaved = 4, // the finished output could not take its place
    kKLJobUnknownKind = 5,    // no job kind of that name
    kKLJobCancelled = 6,      // work that stopped because it was asked to
};

enum class KLJobState {
    Pending,
    Running,
    Finished,
    Failed,
    Cancelled,
};

QString KLJobStateName(KLJobState state);
bool KLJobStateIsFinal(KLJobState state);

// Long work the user waits for and may cancel: an encoding, an export, an
// import, an upload. A job is pending until start(), then running, and ends
// exactly once as finished, failed (with an error) or cancelled; any other
// change is refused and logged. While it runs it reports how far it is, a
// fraction from 0 to 1 and a line of text.
//
// The work may run on any thread and report from there; every signal is
// emitted on the thread the job lives in (its owner's, the main thread for
// the interface), later, in the order the reports were made. ended() is the
// one final report. A subclass does the work: startWork() begins it,
// cancelWork() asks it to stop, and the report…() calls tell how it goes. A
// subclass whose work runs on threads of its own stops them before the job
// goes away.
class KLJob : public QObject
{
    Q_OBJECT

public:
    explicit KLJob(QObject *parent = nullptr);
    ~KLJob() override;

    KLJobState state() const;
    double progress() const;
    QString progressText() const;
    // Why the job failed; the null error unless it did.
    platform::Error error() const;

    // Pending → running, and the work begins. False, and nothing happens, in
    // any other state.
    bool start();
    // A pending job ends cancelled without running; a running one is asked to
    // stop and ends as its work does then, cancelled unless it finished or
    // failed first. Nothing once the job has ended.
    void cancel();
    bool isCancelRequested() const;

Q_SIGNALS:
    void progressChanged(double fraction, const QString &text);
    void ended(KLJobState state);

protected:
    // Called by start() on the job's thread with the job running.
    virtual void startWork() = 0;
    // Called by cancel() on the job's thread, once, while the job runs.
    virtual void cancelWork() = 0;

    // From any thread. A fraction outside 0…1 is taken as the nearest end;
    // progress is dropped unless the job runs.
    void reportProgress(double fraction, const QString &text);
    // From any thread; refused, and logged, unless the job runs.
    void reportFinished();
    void reportFailed(const platform::Error &error);
    void reportCancelled();

private:
    enum class Request {
        Start,
        Cancel,
        Finish,
        Fail,
    };
    // Moves to the state the request leads to from the current one, under the
    // lock; false, and logged, when the request does not fit that state.
    bool apply(Request request, const platform::Error &error = {});
    void postEnded(KLJobState state);

    mutable std::mutex mMutex;
    KLJobState mState = KLJobState::Pending;
    double mProgress = 0;
    QString mProgressText;
    platform::Error mError;
    bool mCancelRequested = false;
};
