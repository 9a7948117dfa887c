#pragma once

#include "platform/capture/ScreenStream.h"

#include <QString>

#include <atomic>

namespace platform {

// What a screen stream counts as it goes, from its thread, and what it logs
// of it: every drop is counted; the first of a run is logged at once and the
// rest at most once a second, and the whole at the end.
class StreamCounters
{
public:
    explicit StreamCounters(QString streamName) : mName(std::move(streamName)) {}

    void delivered() { ++mDelivered; }
    void unchanged() { ++mUnchanged; }
    // `frames` frames were lost at `now`: why says what held them up.
    void dropped(quint64 frames, qint64 now, const char *why);
    void reset();

    ScreenStreamStatistics statistics() const;
    // Logs the totals: a warning when frames were dropped.
    void logTotals() const;

private:
    const QString mName;
    std::atomic<quint64> mDelivered = 0;
    std::atomic<quint64> mDropped = 0;
    std::atomic<quint64> mUnchanged = 0;
    qint64 mLastLogged = 0; // written on the stream's thread only
};

} // namespace platform
