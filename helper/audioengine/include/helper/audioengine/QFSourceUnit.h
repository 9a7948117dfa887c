#pragma once

#include "helper/audioengine/SonvexEffect.h"

#include <array>

// The first unit of a chain: applies the system's pre-amplifier gain to
// what it renders, and offers the destination the source data it keeps for
// a fade (none here).
class QFSourceUnit : public SonvexEffect
{
public:
    // The channels a fade can blend: left, right, the rear pair, centre, woofer.
    using FadeBuffers = std::array<const float *, 6>;

    QFSourceUnit() = default;
    explicit QFSourceUnit(const platform::AudioComponentDescription &description) : SonvexEffect(description) {}

    qint32 applySettings() override;
    qint32 unloadSettings() override;

    // Set from the owner's thread, read while rendering.
    bool enableDynamicGainReduction() const { return mDynamicGainReduction.load(std::memory_order_relaxed); }
    void setEnableDynamicGainReduction(bool enable) { mDynamicGainReduction.store(enable, std::memory_order_relaxed); }
    bool cacheFadeSurroundData() const { return mCacheFadeSurroundData; }
    void setCacheFadeSurroundData(bool cache) { mCacheFadeSurroundData = cache; }
    quint32 playerChannelCount() const { return mPlayerChannelCount; }
    void setPlayerChannelCount(quint32 count) { mPlayerChannelCount = count; }

    // Units that apply the gain inside their own processing answer true.
    virtual bool handlesPreamp() const { return false; }
    // On the render thread: the frames of cached data, its buffers in `table`
    // (`count` may be lowered, `extraMultiple` changed); 0 here.
    virtual qsizetype numberFramesWithAudioBuffers(FadeBuffers &table, int &count, float &extraMultiple);
    // The destination's fade has ended; the cached data may go.
    virtual void stopFading() {}

protected:
    void handleRenderCallback(platform::RenderPhase phase, platform::AudioBuffers &buffers) override;

private:
    std::atomic<bool> mDynamicGainReduction = true;
    bool mCacheFadeSurroundData = false;
    quint32 mPlayerChannelCount = 0;
};
