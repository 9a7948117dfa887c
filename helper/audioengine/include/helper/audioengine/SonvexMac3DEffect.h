#pragma once

#include "helper/audioengine/BassTreble.h"
#include "helper/audioengine/QFSonvex3DEffect.h"
#include "helper/audioengine/Sonvex3DDriverGraph.h"
#include "helper/audioengine/Sonvex3DStereoGraph.h"
#include "platform/audio/RenderMessageQueue.h"

#include <QTimer>
#include <QVariantMap>

#include <array>
#include <atomic>
#include <vector>

// Virtual surround: the input placed as four or five sources around the
// listener by the 3D mixer (head-related responses and its room), each side
// source shaped by its own five-band curve from the tuning table, with a
// woofer and a tweeter path whose gains follow the sound's bass and treble.
// Stereo input plays through Sonvex3DStereoGraph, mono and multichannel
// input through Sonvex3DDriverGraph; both are loaded, the input's channel
// count picks the one connected. Parameters 0 to 3 and 6 switch the sources,
// 4 and 5 the tweeter and woofer, 10 to 16 the levels of the feeds.
// The render thread reads the parameters from atomics of its own and tells
// the middle level through a message queue, which the effect drains on its
// own thread into the graphic equalizer.
class SonvexMac3DEffect : public QFSonvex3DEffect
{
public:
    static constexpr qint64 kUnitType = 5;
    static constexpr int kRenderingUnit = 3;
    static constexpr int kParameterCount = 17;
    static constexpr int kSources = 5;

    SonvexMac3DEffect();
    ~SonvexMac3DEffect() override;

    bool supports3D() const override { return true; }
    bool shouldEnableOutputFormatOptimizationFor5_1() const override { return true; }
    platform::AudioFormat supportedOutputFormat() const override;
    void applyMuteState() override {}
    // 1 stereo, 0 mono, 2 more channels.
    int channelMode() const;
    int getSurroundMixerBusCount() const { return kSources; }

    void loadAudioNodesIntoGraph(QFAudioEngine &engine, Completion completion) override;
    qint32 unloadUnitFromEngine(QFAudioEngine &engine) override;
    qint32 connectToUnit(SonvexEffect *upstream, QFAudioEngine &engine) override;
    qint32 removeConnectionfromGraph(QFAudioEngine &engine) override;
    QFAudioEngineNode *getInputAudioUnit() const;
    QFAudioEngineNode *getOutputAudioUnit() const override;
    qint32 applyInputFormat(const platform::AudioFormat &format) override;
    qint32 applyOutputFormat(const platform::AudioFormat &format) override;
    qint32 applySettings() override;
    qint32 unloadSettings() override;
    void applyInitialValues() override;
    void pause() override;
    void resume() override;
    void setQualitySetting(qint64 setting) override;
    void setFullBassValue(float value) override;
    void setSoftRendering(bool soft) override;

    const QVariantMap &surroundProperties() const { return mSurroundProperties; }
    bool reduceTreble() const { return mReduceTreble.load(std::memory_order_relaxed); }
    void setReduceTreble(bool reduce) { mReduceTreble = reduce; }
    platform::AudioUnit *getSurroundMixerUnit() const;
    qint32 qf_setMixerParameter(float value, quint32 id, int bus);
    float qf_getMixerParameter(quint32 id, int bus) const;
    void midLevelChanged(float level);
    bool isSurroundSoundSourcePlayback() const { return mDriver.sourceMode() == Sonvex3DDriverGraph::Surround; }
    const Sonvex3DStereoGraph &stereoGraph() const { return mStereo; }
    const Sonvex3DDriverGraph &driverGraph() const { return mDriver; }
    float fadeInLevel() const { return mFadeInLevel.load(std::memory_order_relaxed); }

    // What the graphs' render notifications call, on the render thread.
    float renderParameter(quint32 id) const { return mRenderParameters[id].load(std::memory_order_relaxed); }
    void captureChannels(int bus, const platform::AudioBuffers &buffers);
    void replaceWithChannel(bool left, platform::AudioBuffers &buffers) const;
    void analyse(const platform::AudioBuffers &buffers);
    void wooferStep(platform::AudioBuffers &buffers);
    void tweeterStep(platform::AudioBuffers &buffers);

protected:
    void qf_didChangeParameter(quint32 id) override;

private:
    void qf_initializeParameters();
    void qf_setEqualizerBands();
    void qf_apply3DRenderingBands();
    void apply3DEqforBus(int bus);
    void applyWooferTweeterGain();
    qint32 qf_setMixerBusCount(int count);
    qint32 qf_setFinalMixerBusCount(int count);
    QVariantMap channelEntry(int bus) const;
    void drainMessages();

    // The band equalizers of a source in both graphs.
    std::array<platform::AudioUnit *, 2> equalizersForBus(int bus) const;
    std::array<platform::AudioUnit *, 2> surroundMixers() const;

    Sonvex3DStereoGraph mStereo;
    Sonvex3DDriverGraph mDriver;
    QVariantMap mSurroundProperties;
    std::array<std::atomic<float>, kParameterCount> mRenderParameters {};
    std::atomic<float> mFadeInLevel = 0;
    std::atomic<float> mEqualizerQuality = 0; // the graphic equalizer's parameter 1, read on this thread
    std::atomic<bool> mReduceBassForRender = true;
    std::atomic<float> mFullBassForRender = 0.41f;
    std::atomic<bool> mReduceTreble = false;
    float mNumberOfBands = 5;
    BassTreble mLeftAnalyser { 512 };
    BassTreble mRightAnalyser { 512 };
    std::vector<float> mLeftData;
    std::vector<float> mRightData;
    platform::RenderMessageQueue mMessages;
    QTimer mDrainTimer;
};
