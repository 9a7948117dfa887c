#pragma once

#include "helper/audioengine/QFAudioChannelLayout.h"
#include "helper/audioengine/QFAudioEngine.h"
#include "helper/audioengine/QFQualityConsultedUnit.h"
#include "helper/audioengine/SonvexParameterFade.h"
#include "helper/audioengine/SonvexUnitNode.h"
#include "platform/audio/AudioUnit.h"

#include <QHash>

#include <atomic>
#include <memory>

class QFQualityConsultant;
class SVUnitRenderDelegate;

// A unit that can stand in an audio system's chain: one engine node made
// from its component description (none: the unit has no node of its own),
// its input and output formats and buses, its parameters, and the mute that
// becomes the node's bypass. Engines load, unload and connect it through
// loadUnitIntoEngine, unloadUnitFromEngine, connectToUnit and
// removeConnectionfromGraph; the unit asks the engine for its node. Driven
// on one thread; the mute and pause flags are also read while rendering.
class SonvexEffect : public QFQualityConsultedUnit, public std::enable_shared_from_this<SonvexEffect>
{
public:
    using Completion = QFAudioEngine::Completion;
    // Parameter access bits.
    enum : int {
        kReadable = 2,
        kWritable = 4,
    };

    SonvexEffect() = default;
    explicit SonvexEffect(const platform::AudioComponentDescription &description) : mDescription(description) {}
    explicit SonvexEffect(qint64 unitType) : mUnitType(unitType) {}

    // Called after every connect pass of the audio system; nothing here.
    virtual void applyInitialValues() {}
    virtual bool shouldSkipUnit() const { return isMute(); }
    virtual bool supports3D() const { return false; }
    virtual bool shouldEnableOutputFormatOptimizationFor5_1() const { return false; }
    // When the chain's mute states changed; nothing here.
    virtual void startFading() {}
    virtual void pause() { mPaused = true; }
    virtual void resume() { mPaused = false; }
    virtual qint32 applySettings();
    virtual qint32 unloadSettings();
    // What the unit delivers; units that change the format answer what they make.
    virtual platform::AudioFormat supportedOutputFormat() const { return mOutputFormat; }
    virtual bool isAudioUnitWithoutNode() const { return false; }
    virtual void setSoftRendering(bool soft) { mSoftRendering = soft; }
    virtual void setRenderingMode(qint64 mode) { mRenderingMode = mode; }

    // Parameters by id, pushed into the unit by the change hooks.
    qint64 unitType() const override { return mUnitType; }
    void setUnitType(qint64 type) { mUnitType = type; }
    float valueForParameterId(quint32 id) const override;
    void setValue(float value, quint32 id) override;
    virtual int qf_getParameterAvailability() const { return kReadable | kWritable; }

    bool isMute() const override { return mMute.load(std::memory_order_relaxed); }
    void setMute(bool mute) { mMute.store(mute, std::memory_order_relaxed); }
    // Through the node's bypass.
    virtual void applyMuteState();
    // Moves each parameter to its target over the fade's stages, while the
    // unit is in the graph; the stored values are the targets at once.
    void rampPresetChanges(const QHash<quint32, float> &targets);
    const SonvexParameterFade &fade() const { return mFade; }
    qint32 setMaximumFramesPerSlice(quint32 frames);

    void setInputFormat(const platform::AudioFormat &format) { mInputFormat = format; }
    void setOutputFormat(const platform::AudioFormat &format) { mOutputFormat = format; }
    const platform::AudioFormat &inputFormat() const { return mInputFormat; }
    const platform::AudioFormat &outputFormat() const { return mOutputFormat; }
    bool hasValidFormat() const { return mInputFormat.channels != 0 && mOutputFormat.channels != 0; }
    qint32 applyFormats();
    virtual qint32 applyInputFormat(const platform::AudioFormat &format);
    virtual qint32 applyOutputFormat(const platform::AudioFormat &format);
    void configureInputChannelLayout(const QFAudioChannelLayout &layout) { mInputChannelLayout = layout; }
    // The index of the input's first channel of that label, -1 when none has it.
    int channelIndexOfLabel(quint32 label) const { return mInputChannelLayout.indexOfLabel(label); }
    bool hasInputChannelLayout() const { return !mInputChannelLayout.channelDescriptions.isEmpty(); }

    // What engines ask of the unit.
    virtual void loadUnitIntoEngine(QFAudioEngine &engine, Completion completion);
    virtual qint32 unloadUnitFromEngine(QFAudioEngine &engine);
    virtual qint32 connectToUnit(SonvexEffect *upstream, QFAudioEngine &engine);
    virtual qint32 removeConnectionfromGraph(QFAudioEngine &engine);
    virtual void loadAudioNodesIntoGraph(QFAudioEngine &engine, Completion completion);
    qint32 unloadAudioNodesFromEngine(QFAudioEngine &engine);
    // The node as a stand-alone audio unit outside the graph.
    void loadAudioNode(QFAudioEngine &engine, Completion completion);
    // The node the next unit connects to; units of several nodes answer their last.
    virtual QFAudioEngineNode *getOutputAudioUnit() const { return mEngineNode.node(); }
    const SonvexUnitNode &engineNode() const { return mEngineNode; }
    bool isPaused() const { return mPaused.load(std::memory_order_relaxed); }

    void setAudioSourceMode(quint64 mode);
    quint64 getAudioSourceMode() const { return mAudioSourceMode.load(std::memory_order_relaxed); }
    SVUnitRenderDelegate *delegate() const { return mDelegate.load(std::memory_order_acquire); }
    void setDelegate(SVUnitRenderDelegate *delegate) { mDelegate.store(delegate, std::memory_order_release); }
    QFQualityConsultant *qualityConsultant() const { return mQualityConsultant; }
    void setQualityConsultant(QFQualityConsultant *consultant) { mQualityConsultant = consultant; }

protected:
    // Told before and after each slice the node renders, on the render
    // thread; here the fade's stage before it.
    virtual void handleRenderCallback(platform::RenderPhase phase, platform::AudioBuffers &buffers);
    // Nothing here; units push the stored value into their audio unit.
    virtual void qf_willChangeParameter(quint32) {}
    virtual void qf_didChangeParameter(quint32) {}
    platform::AudioUnit *nodeUnit() const { return mEngineNode.unit(); }
    const platform::AudioComponentDescription &componentDescription() const { return mDescription; }

private:
    void instantiateNode(QFAudioEngine &engine, bool standAlone, Completion completion);

    platform::AudioComponentDescription mDescription;
    qint64 mUnitType = 0;
    platform::AudioFormat mInputFormat { 0, 0 };
    platform::AudioFormat mOutputFormat { 0, 0 };
    std::atomic<bool> mMute = false;
    std::atomic<bool> mPaused = false;
    bool mSoftRendering = false;
    qint64 mRenderingMode = 0;
    std::atomic<quint64> mAudioSourceMode = 0;
    std::atomic<SVUnitRenderDelegate *> mDelegate = nullptr;
    QFQualityConsultant *mQualityConsultant = nullptr;
    QFAudioChannelLayout mInputChannelLayout;
    QHash<quint32, float> mParameters;
    SonvexUnitNode mEngineNode;
    SonvexParameterFade mFade;
};
