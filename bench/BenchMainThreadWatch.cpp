/*
 * Measures stretches between event loop turns, noted both by the ticker and after each
 * processEvents().
 */
#include "BenchMainThreadWatch.h"

#include <QCoreApplication>

namespace bench {

MainThreadWatch::MainThreadWatch()
{
    mTicker.setTimerType(Qt::PreciseTimer);
    mTicker.setInterval(1);
    QObject::connect(&mTicker, &QTimer::timeout, [this] { noteTurn(); });
}

void MainThreadWatch::turnUntil(const std::function<bool()> &done)
{
    mLongestBusy = 0;
    mLongestGap = 0;
    mSinceTurn.start();
    mBusyAtTurn = threadNanoseconds();
    mTicker.start();
    while (!done()) {
        // Sleeps until an event comes; the ticker makes sure one does, so done() is asked again
        // even when nothing else happens.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        noteTurn();
    }
    mTicker.stop();
}

void MainThreadWatch::noteTurn()
{
    const qint64 busy = threadNanoseconds();
    // A stretch of 5 ms computing and 3 ms waiting counts 5 here and 8 in the gap.
    mLongestBusy = std::max(mLongestBusy, busy - mBusyAtTurn);
    mLongestGap = std::max(mLongestGap, mSinceTurn.nsecsElapsed());
    mBusyAtTurn = busy;
    mSinceTurn.start();
}

qint64 MainThreadWatch::threadNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace bench
