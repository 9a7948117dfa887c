#pragma once

#include "helper/audioengine/QFSourceUnit.h"

#include <atomic>
#include <memory>

class SonvexAudioDataSource;

// The source of a chain whose sound is pulled slice by slice from a data
// source: a pull node (a varispeed, whose input is the data source) and
// behind it a format converter. A source of three or more channels played
// on another channel count is mixed down to stereo by the unit itself (the
// converter then plays that mix); stereo played on stereo can be widened.
// During a fade it keeps each slice's sound for the destination to blend
// in. Set up on the owner's thread; rendering takes no lock and allocates
// nothing.
class SonvexDataPullUnit : public QFSourceUnit
{
public:
    using enum QFAudioChannelLayout::Label;

    // The source is kept by the caller and outlives the unit's rendering.
    explicit SonvexDataPullUnit(SonvexAudioDataSource *source);
    ~SonvexDataPullUnit() override;

    void loadAudioNodesIntoGraph(QFAudioEngine &engine, Completion completion) override;
    qint32 unloadUnitFromEngine(QFAudioEngine &engine) override;
    qint32 applyOutputFormat(const platform::AudioFormat &format) override;
    qint32 applySettings() override;
    qint32 unloadSettings() override;
    qint32 connectToUnit(SonvexEffect *upstream, QFAudioEngine &engine) override;
    qint32 removeConnectionfromGraph(QFAudioEngine &engine) override;
    // The converter when the unit mixes down, else the pull node.
    QFAudioEngineNode *getOutputAudioUnit() const override;
    // The output's rate; its channels only when the unit mixes down, else
    // the source's, for the destination to fit.
    platform::AudioFormat supportedOutputFormat() const override;

    bool requiresChannelMixer() const;
    bool isStereoDataBufferPlaythrough() const;
    bool handlesPreamp() const override { return requiresChannelMixer(); }
    QFAudioEngineNode *converterUnit() const { return mConverter.get(); }

    void startFading() override { mFading.store(true); }
    void stopFading() override;
    qsizetype numberFramesWithAudioBuffers(FadeBuffers &table, int &count, float &extraMultiple) override;
    // How many channels the fade's cache holds now.
    int cachedSurroundChannels() const { return mSurroundChannels.load(); }

    // 0 turns the widening off; from any thread.
    void setStereoWidth(float width) { mStereoWidth.store(width, std::memory_order_relaxed); }
    float stereoWidth() const { return mStereoWidth.load(std::memory_order_relaxed); }

    // The stereo widening of one slice, in place.
    static void widen(float *left, float *right, qsizetype frames, float width);

protected:
    void handleRenderCallback(platform::RenderPhase phase, platform::AudioBuffers &buffers) override;
    static void addSecondNode(QFAudioEngine &engine, const platform::AudioComponentDescription &description,
                              std::shared_ptr<QFAudioEngineNode> &into, const Completion &completion);

private:
    int labelIndex(quint32 label, int channels) const;
    void handleConverterRender(platform::RenderPhase phase, platform::AudioBuffers &buffers);
    void downMix(platform::AudioBuffers &buffers);
    void mixMono(platform::AudioBuffers &buffers, int channel, float gain);
    void mixStereo(platform::AudioBuffers &buffers, float gain);
    void mixMultichannel(platform::AudioBuffers &buffers, float gain);
    void cacheChannel(int cache, const float *samples, qsizetype frames);
    void cacheSurround(const platform::AudioBuffers &buffers);
    void analyseSourceMode(const platform::AudioBuffers &buffers);
    void installCallbacks();

    SonvexAudioDataSource *mSource;
    std::shared_ptr<QFAudioEngineNode> mConverter;
    std::atomic<float> mStereoWidth = 1.0f;
    std::atomic<bool> mFading = false;
    // The stereo mix of the latest slice, and its frames.
    platform::AudioBuffers mStereoCache;
    std::atomic<qsizetype> mCachedFrames = 0;
    // The slice's own channels during a fade; its room lives until the
    // settings are unloaded, so that a fade ending on the render thread
    // frees nothing the destination still reads.
    platform::AudioBuffers mSurroundCache;
    std::atomic<int> mSurroundChannels = 0;
    std::vector<int> mActive;
};
