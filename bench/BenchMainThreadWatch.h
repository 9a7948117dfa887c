#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

namespace bench {

// How long the main thread goes without turning its event loop while work
// runs: a timer due every millisecond notes the longest gap between two of
// its turns, which is the longest the main thread was busy at a stretch.
class MainThreadWatch
{
public:
    MainThreadWatch();

    // Turns the event loop until done() holds; false when it did not within
    // a minute.
    bool turnUntil(const std::function<bool()> &done);
    double longestBusyMilliseconds() const { return double(mLongestNanoseconds) / 1e6; }

private:
    void noteTurn();

    QTimer mTicker;
    QElapsedTimer mSinceTurn;
    qint64 mLongestNanoseconds = 0;
};

} // namespace bench
