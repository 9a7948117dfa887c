#pragma once

#include "helper/audioengine/QFAudioEngine.h"
#include "helper/audioengine/QFQualityConsultant.h"
#include "helper/audioengine/SonvexEffect.h"

#include <QHash>
#include <QList>

#include <functional>
#include <memory>

// One audio chain: a source unit, the effects in order and a destination
// unit, loaded into one engine and connected source -> effects ->
// destination. It decides the formats along the chain, leaves muted effects
// out, stops the engine only where a change needs it, and repairs a failed
// change by building the whole system again, a bounded number of times.
// Owned and driven on the main thread; the owner starts the engine.
class QFDefaultAudioSystem
{
public:
    using Unit = std::shared_ptr<SonvexEffect>;
    using BoolCompletion = std::function<void(bool)>;
    using EngineMaker = std::function<std::unique_ptr<QFAudioEngine>()>;
    // Rebuilds in a row whose engine would not start before a reload fails.
    static constexpr int kMaximumRebuilds = 3;

    // No maker: the graph engine.
    QFDefaultAudioSystem(Unit source, Unit destination, EngineMaker maker = {});
    virtual ~QFDefaultAudioSystem();

    void muteEffect(const Unit &effect);
    void unmuteEffect(const Unit &effect);
    // Each effect on (true) or off at once.
    void updateEffectStates(const QList<std::pair<Unit, bool>> &states, BoolCompletion completion);
    void muteAllEffects();
    void unmuteAllEffects();
    void reloadSystemWithNewOutputDevice(BoolCompletion completion);
    void reloadSystemWithoutFormatChange(BoolCompletion completion = {});
    void reloadSystem(BoolCompletion completion = {});

    // Builds the chain and prepares the engine without starting it.
    void prepareSystemWithEffects(const QList<Unit> &effects, BoolCompletion completion);
    qint32 connectAudioSystem();
    qint32 pauseSystem();
    qint32 resumeSystem() { return resumeSystemWithFormatReload(true); }
    qint32 resumeSystemWithFormatReload(bool reloadFormats);
    qint32 resumeSystemPlay();
    void destroySystem();
    // Units paused and the engine stopped or started, the chain untouched.
    qint32 pausePlayback();
    qint32 resumePlayback();
    void restartPlayback();
    bool isRunning() const { return mEngine && mEngine->isRunning(); }

    void setEnableDynamicGainHandling(bool enable);
    void setSoftRendering(bool soft);
    void setConnectMutedEffect(bool connect);
    void setOutputDeviceChannelCount(int channels) { mOutputDeviceChannelCount = channels; }
    void setEnableOutputDeviceFormatBasedOptimization(bool enable) { mOutputFormatOptimization = enable; }
    // Accepted: the graph engine serves every system.
    void setUseAVAudioEngine(bool use) { mUseAVAudioEngine = use; }
    // Zero channels: taken from the destination.
    void setInputFormatDescription(const platform::AudioFormat &format) { mInputFormat = format; }
    void setOutputFormatDescription(const platform::AudioFormat &format) { mOutputFormat = format; }
    void invalidateChannelFormats();
    platform::AudioFormat optimizedOutputFormatDescription() const;

    qint64 audioContentSourceType() const;
    QFQualityConsultant &qualityConsultant() { return mConsultant; }
    QFAudioEngine *audioEngine() const { return mEngine.get(); }
    const Unit &sourceUnit() const { return mSource; }
    const Unit &destinationUnit() const { return mDestination; }
    const QList<Unit> &effectUnits() const { return mEffects; }
    bool isPreparationInProgress() const { return mPreparing; }
    bool wasPlaying() const { return mWasPlaying; }

    bool shouldConnectOnGraph(const SonvexEffect &effect) const;
    bool shouldMuteOnConnectionGraph(const SonvexEffect &effect) const;
    virtual bool shouldConnectMutedEffect() const { return false; }
    // The graph engine changes its connections while it runs.
    bool canAvoidEngineRestartOnReload() const { return true; }

protected:
    void createAudioEngine();

private:
    using FormatCompletion = std::function<void(const platform::Error &error, const platform::AudioFormat &format)>;

    void setEffectMute(const Unit &effect, bool mute);
    void setAllEffectsMute(bool mute);
    void finishPreparation(bool prepared, const BoolCompletion &completion);
    void loadChainAfterValidation(const BoolCompletion &completion);
    void loadDestinationAndConnect(const platform::AudioFormat &format, const BoolCompletion &completion);
    void loadEffects(const platform::AudioFormat &format, FormatCompletion completion);
    void loadUnit(SonvexEffect &unit, const platform::AudioFormat &input, const platform::AudioFormat &output, QFAudioEngine::Completion completion);
    void loadUnit(SonvexEffect &unit, QFAudioEngine::Completion completion);
    void validateFormatDescription(QFAudioEngine::Completion completion);
    qint32 unloadUnit(SonvexEffect &unit);
    qint32 applyInputOutputFormats();
    qint32 connectEffects(SonvexEffect *&previous);
    void reload(bool reloadFormats, BoolCompletion completion, int rebuilds);
    void rebuild(BoolCompletion completion, int rebuilds);
    void forEachUnit(const std::function<void(SonvexEffect &)> &visit) const;
    void onMainThread(std::function<void()> work) const;

    EngineMaker mEngineMaker;
    QFQualityConsultant mConsultant;
    bool mUseAVAudioEngine = false;
    bool mEnableDynamicGainHandling = true;
    bool mSoftRendering = false;
    bool mConnectMutedEffect = false;
    bool mOutputFormatOptimization = true;
    bool mWasPlaying = false;
    bool mPaused = false;
    bool mPreparing = false;
    int mOutputDeviceChannelCount = 0;
    std::unique_ptr<QFAudioEngine> mEngine;
    QHash<int, bool> mMuteStates;
    Unit mSource;
    Unit mDestination;
    QList<Unit> mEffects;
    platform::AudioFormat mInputFormat { 0, 0 };
    platform::AudioFormat mOutputFormat { 0, 0 };
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
