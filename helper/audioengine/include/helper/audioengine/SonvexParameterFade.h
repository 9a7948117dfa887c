#pragma once

#include <QHash>

#include <array>
#include <atomic>

namespace platform {
class AudioUnit;
}

// A fade of a unit's parameters to new values over kStages render cycles.
// The owner's thread sets it up; the render thread steps it and writes the
// audio unit's parameters, on a table of its own, so that nothing but the
// fade's state is shared and no lock is taken.
class SonvexParameterFade
{
public:
    static constexpr int kStages = 86;
    // The most parameters one fade moves.
    static constexpr int kCapacity = 32;

    // From the owner's thread: each id from its value in `from` to its target.
    void start(const QHash<quint32, float> &targets, const QHash<quint32, float> &from);
    void stop();
    bool isRunning() const { return mRunning.load(); }
    int stage() const { return mStage.load(); }

    // On the render thread, before a slice: one stage into `unit`; false once
    // the fade has ended.
    bool step(platform::AudioUnit &unit);

private:
    struct Entry
    {
        quint32 id = 0;
        float value = 0;
        float increment = 0;
    };

    std::array<Entry, kCapacity> mEntries {};
    int mCount = 0;
    std::atomic<int> mStage = 0;
    std::atomic<bool> mRunning = false;
    std::atomic<bool> mInStep = false;
};
