#include "BenchMainThreadWatch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace bench {

MainThreadWatch::MainThreadWatch()
{
    mTicker.setTimerType(Qt::PreciseTimer);
    mTicker.setInterval(1);
    QObject::connect(&mTicker, &QTimer::timeout, [this] { noteTurn(); });
}

bool MainThreadWatch::turnUntil(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(std::chrono::minutes(1));
    mLongestNanoseconds = 0;
    mSinceTurn.start();
    mTicker.start();
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        noteTurn();
    }
    mTicker.stop();
    return done();
}

void MainThreadWatch::noteTurn()
{
    mLongestNanoseconds = std::max(mLongestNanoseconds, mSinceTurn.nsecsElapsed());
    mSinceTurn.start();
}

} // namespace bench
