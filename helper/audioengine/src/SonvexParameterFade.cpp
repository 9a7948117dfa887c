/*
 * Fades a set of unit parameters to their targets in kStages equal increments, one for each
 * running step(). start() fills the table and raises mRunning last. step() raises mInStep before
 * it reads mRunning, so once stop() has cleared mRunning and seen mInStep down, no step is using
 * the table.
 */
#include "helper/audioengine/SonvexParameterFade.h"

#include "platform/audio/AudioUnit.h"

#include <thread>

// The render thread lets go of the table before it is written.
void SonvexParameterFade::start(const QHash<quint32, float> &targets, const QHash<quint32, float> &from)
{
    stop();
    mCount = 0;
    for (auto it = targets.cbegin(); it != targets.cend() && mCount < kCapacity; ++it, ++mCount) {
        // An id missing in from starts at 0; with 10 stages a target of 0.5 then moves by 0.05 a
        // step.
        const float current = from.value(it.key(), 0.0f);
        mEntries[size_t(mCount)] = { it.key(), current, (it.value() - current) / float(kStages) };
    }
    mStage = 0;
    mRunning.store(true);
}

void SonvexParameterFade::stop()
{
    mRunning.store(false);
    while (mInStep.load())
        std::this_thread::yield();
}

bool SonvexParameterFade::step(platform::AudioUnit &unit)
{
    mInStep.store(true);
    bool running = mRunning.load();
    if (running && mStage.load() >= kStages) {
        mRunning.store(false);
        running = false;
    }
    if (running) {
        for (int i = 0; i < mCount; ++i) {
            Entry &entry = mEntries[size_t(i)];
            entry.value += entry.increment;
            unit.setParameter(entry.id, platform::AudioScope::Global, 0, entry.value);
        }
        mStage.fetch_add(1);
    }
    mInStep.store(false);
    return running;
}
