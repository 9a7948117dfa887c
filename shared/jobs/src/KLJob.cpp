/*
 * Runs a job's life as a small state machine: start(), cancel() and the reports turn into requests
 * that apply() checks against a table under the mutex. Signals are queued to the job's thread, so
 * slots never run inside the reporting call or with the lock held.
 */
#include "shared/jobs/KLJob.h"

#include "KLJobsLog.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
struct Transition
{
    KLJobState from;
    // An int because the request enum is private to KLJob and cannot be named here.
    int request;
    KLJobState to;
};

// Indexed by the request's value, so the order must match KLJob::Request.
const char *const kRequestNames[] = { "start", "cancel", "finish", "fail" };
} // namespace

QString KLJobStateName(KLJobState state)
{
    switch (state) {
    case KLJobState::Pending: return QStringLiteral("pending");
    case KLJobState::Running: return QStringLiteral("running");
    case KLJobState::Finished: return QStringLiteral("finished");
    case KLJobState::Failed: return QStringLiteral("failed");
    case KLJobState::Cancelled: return QStringLiteral("cancelled");
    }
    return {};
}

bool KLJobStateIsFinal(KLJobState state)
{
    return state == KLJobState::Finished || state == KLJobState::Failed || state == KLJobState::Cancelled;
}

KLJob::KLJob(QObject *parent)
    : QObject(parent)
{
}

KLJob::~KLJob() = default;

KLJobState KLJob::state() const
{
    const std::lock_guard lock(mMutex);
    return mState;
}

double KLJob::progress() const
{
    const std::lock_guard lock(mMutex);
    return mProgress;
}

QString KLJob::progressText() const
{
    const std::lock_guard lock(mMutex);
    return mProgressText;
}

platform::Error KLJob::error() const
{
    const std::lock_guard lock(mMutex);
    return mError;
}

bool KLJob::isCancelRequested() const
{
    const std::lock_guard lock(mMutex);
    return mCancelRequested;
}

bool KLJob::start()
{
    if (!apply(Request::Start))
        return false;
    // Called after apply() has released the lock: the work may report from inside startWork(), and
    // the mutex is not recursive.
    startWork();
    return true;
}

void KLJob::cancel()
{
    std::unique_lock lock(mMutex);
    const KLJobState state = mState;
    // Lets repeated calls on a running job reach cancelWork() only once.
    const bool firstRequest = !mCancelRequested;
    mCancelRequested = true;
    // Released first because apply() takes the same mutex, and cancelWork() may report at once.
    lock.unlock();
    if (state == KLJobState::Pending)
        apply(Request::Cancel);
    else if (state == KLJobState::Running && firstRequest)
        cancelWork();
}

void KLJob::reportProgress(double fraction, const QString &text)
{
    // NaN would pass through std::clamp unchanged.
    if (std::isnan(fraction))
        return;
    const std::lock_guard lock(mMutex);
    if (mState != KLJobState::Running)
        return;
    mProgress = std::clamp(fraction, 0.0, 1.0);
    mProgressText = text;
    // Posted while the lock is held, so reports from several threads are delivered in the order
    // they were stored. The values are captured, so each signal carries its own report: 1.3
    // arrives as 1.
    QMetaObject::invokeMethod(
        this, [this, progress = mProgress, text] { Q_EMIT progressChanged(progress, text); }, Qt::QueuedConnection);
}

void KLJob::reportFinished()
{
    apply(Request::Finish);
}

void KLJob::reportFailed(const platform::Error &error)
{
    apply(Request::Fail, error);
}

void KLJob::reportCancelled()
{
    apply(Request::Cancel);
}

bool KLJob::apply(Request request, const platform::Error &error)
{
    // Final states have no row as a starting point, so nothing leaves them and ended() is posted
    // once. A finish that arrives after a cancel has taken effect, for example, finds no match and
    // is refused.
    static constexpr std::array<Transition, 5> kTransitions = { {
        { KLJobState::Pending, int(Request::Start), KLJobState::Running },
        { KLJobState::Pending, int(Request::Cancel), KLJobState::Cancelled },
        { KLJobState::Running, int(Request::Finish), KLJobState::Finished },
        { KLJobState::Running, int(Request::Fail), KLJobState::Failed },
        { KLJobState::Running, int(Request::Cancel), KLJobState::Cancelled },
    } };
    const std::lock_guard lock(mMutex);
    const auto transition = std::find_if(kTransitions.begin(), kTransitions.end(), [&](const Transition &each) {
        return each.from == mState && each.request == int(request);
    });
    if (transition == kTransitions.end()) {
        qCWarning(lcJobs) << "A" << KLJobStateName(mState) << "job refused to" << kRequestNames[int(request)];
        return false;
    }
    mState = transition->to;
    // A null error is replaced, so a failed job always has one to show.
    if (mState == KLJobState::Failed)
        mError = error.isNull() ? platform::Error::make(kKLJobErrorDomain, kKLJobFailed, QStringLiteral("The job failed.")) : error;
    if (KLJobStateIsFinal(mState))
        postEnded(mState);
    return true;
}

void KLJob::postEnded(KLJobState state)
{
    QMetaObject::invokeMethod(
        this, [this, state] { Q_EMIT ended(state); }, Qt::QueuedConnection);
}
