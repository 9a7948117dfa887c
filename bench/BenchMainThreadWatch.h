#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <ctime>
#include <functional>

namespace bench {

// How long the main thread works without turning its event loop while work
// runs: a timer due every millisecond notes, between two of its turns, the
// processor time the main thread used (its longest busy stretch, whatever
// else the machine runs) and the time that passed (which counts the waits
// for a processor too).
class MainThreadWatch
{
public:
    MainThreadWatch();

    // Turns the event loop until done() holds.
    void turnUntil(const std::function<bool()> &done);
    double longestBusyMilliseconds() const { return double(mLongestBusy) / 1e6; }
    double longestGapMilliseconds() const { return double(mLongestGap) / 1e6; }

private:
    void noteTurn();
    static qint64 threadNanoseconds();

    QTimer mTicker;
    QElapsedTimer mSinceTurn;
    qint64 mBusyAtTurn = 0;
    qint64 mLongestBusy = 0;
    qint64 mLongestGap = 0;
};

} // namespace bench
