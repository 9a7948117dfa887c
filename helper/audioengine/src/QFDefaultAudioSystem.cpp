/*
 * Runs a source, a list of effects and a destination as one chain on an audio engine. Preparing
 * settles the formats, loads the units from source to destination, each in the format delivered
 * before it, and then connects them. A reload removes the connections and makes them again with
 * the same engine; if that fails, the system is destroyed and prepared afresh. Muting an effect
 * either bypasses it in place or reloads the chain without it. Results come through completions,
 * some of them in a later turn of the main loop, and mPreparing turns reloads away until a
 * preparation has finished.
 */
#include "helper/audioengine/QFDefaultAudioSystem.h"

#include "AudioEngineLog.h"
#include "helper/audioengine/QFAudioGraphEngine.h"
#include "helper/audioengine/QFDestinationUnit.h"
#include "helper/audioengine/QFSourceUnit.h"

#include <QTimer>

#include <algorithm>

namespace {

bool hasValidFormat(const platform::AudioFormat &format)
{
    // Zero channels stand for a format that is not known yet, which is what
    // invalidateChannelFormats sets.
    return format.channels != 0;
}

} // namespace

QFDefaultAudioSystem::QFDefaultAudioSystem(Unit source, Unit destination, EngineMaker maker)
    : mEngineMaker(std::move(maker)), mSource(std::move(source)), mDestination(std::move(destination))
{
    // A caller may supply its own engine; an empty maker falls back to the graph engine.
    if (!mEngineMaker)
        mEngineMaker = [] { return std::make_unique<QFAudioGraphEngine>(); };
    setEnableDynamicGainHandling(true);
}

QFDefaultAudioSystem::~QFDefaultAudioSystem()
{
    if (mEngine)
        destroySystem();
}

// The destination is visited before the effects, so a visitor may not rely on the order of the
// chain.
void QFDefaultAudioSystem::forEachUnit(const std::function<void(SonvexEffect &)> &visit) const
{
    visit(*mSource);
    visit(*mDestination);
    for (const Unit &effect : mEffects)
        visit(*effect);
}

// Work for a later turn of the main thread's loop, dropped when the system is gone.
void QFDefaultAudioSystem::onMainThread(std::function<void()> work) const
{
    QTimer::singleShot(0, [alive = std::weak_ptr<bool>(mAlive), work = std::move(work)] {
        if (alive.lock())
            work();
    });
}

void QFDefaultAudioSystem::muteEffect(const Unit &effect)
{
    setEffectMute(effect, true);
}

void QFDefaultAudioSystem::unmuteEffect(const Unit &effect)
{
    setEffectMute(effect, false);
}

// A bypass where muted effects stay connected, else a reload without it.
void QFDefaultAudioSystem::setEffectMute(const Unit &effect, bool mute)
{
    effect->setMute(mute);
    // A skipped 3D effect is left out of the graph altogether, so it cannot be bypassed in place
    // and needs a reload.
    if (shouldConnectMutedEffect() && !effect->supports3D())
        effect->applyMuteState();
    else
        reloadSystem();
}

void QFDefaultAudioSystem::updateEffectStates(const QList<std::pair<Unit, bool>> &states, BoolCompletion completion)
{
    if (!shouldConnectMutedEffect()) {
        reloadSystem(std::move(completion));
        return;
    }
    bool any3D = false;
    for (const auto &[effect, on] : states) {
        // The pair says whether the effect is on, hence the inversion. All flags are set before
        // anything is applied, so several 3D effects cost one reload between them.
        effect->setMute(!on);
        any3D = any3D || effect->supports3D();
    }
    if (any3D)
        reloadSystem();
    else
        for (const auto &state : states)
            state.first->applyMuteState();
    completion(true);
}

void QFDefaultAudioSystem::muteAllEffects()
{
    setAllEffectsMute(true);
}

void QFDefaultAudioSystem::unmuteAllEffects()
{
    setAllEffectsMute(false);
}

// One by one where they can be bypassed, else all at once and one reload.
void QFDefaultAudioSystem::setAllEffectsMute(bool mute)
{
    const bool any3D = std::any_of(mEffects.begin(), mEffects.end(), [](const Unit &effect) { return effect->supports3D(); });
    if (shouldConnectMutedEffect() && !any3D) {
        for (const Unit &effect : mEffects)
            setEffectMute(effect, mute);
        return;
    }
    for (const Unit &effect : mEffects)
        effect->setMute(mute);
    reloadSystem();
}

void QFDefaultAudioSystem::reloadSystemWithNewOutputDevice(BoolCompletion completion)
{
    // Forgetting both formats makes the validation ask the destination again, which now stands for
    // the new device.
    invalidateChannelFormats();
    validateFormatDescription([this, completion](const platform::Error &error) {
        if (error)
            completion(false);
        else
            reloadSystem(completion);
    });
}

void QFDefaultAudioSystem::reloadSystemWithoutFormatChange(BoolCompletion completion)
{
    reload(false, std::move(completion), 0);
}

void QFDefaultAudioSystem::reloadSystem(BoolCompletion completion)
{
    reload(true, std::move(completion), 0);
}

void QFDefaultAudioSystem::setEnableDynamicGainHandling(bool enable)
{
    mEnableDynamicGainHandling = enable;
    // A source of another type has no such setting. connectAudioSystem passes the stored flag on
    // again at each connection.
    if (auto *source = dynamic_cast<QFSourceUnit *>(mSource.get()))
        source->setEnableDynamicGainReduction(enable);
}

void QFDefaultAudioSystem::setSoftRendering(bool soft)
{
    if (soft == mSoftRendering)
        return;
    mSoftRendering = soft;
    for (const Unit &effect : mEffects)
        effect->setSoftRendering(soft);
}

void QFDefaultAudioSystem::setConnectMutedEffect(bool connect)
{
    if (connect == mConnectMutedEffect)
        return;
    mConnectMutedEffect = connect;
    if (isRunning() && !canAvoidEngineRestartOnReload())
        reloadSystem();
}

void QFDefaultAudioSystem::createAudioEngine()
{
    mEngine = mEngineMaker();
}

qint64 QFDefaultAudioSystem::audioContentSourceType() const
{
    const quint64 mode = mSource->getAudioSourceMode();
    // Modes 1 to 3 pass through and anything else becomes 0, so 2 stays 2 and 7 gives 0.
    return mode >= 1 && mode <= 3 ? qint64(mode) : 0;
}

void QFDefaultAudioSystem::finishPreparation(bool prepared, const BoolCompletion &completion)
{
    // Cleared before the completion runs, so that a reload started from there is not turned away.
    mPreparing = false;
    completion(prepared);
}

void QFDefaultAudioSystem::prepareSystemWithEffects(const QList<Unit> &effects, BoolCompletion completion)
{
    mWasPlaying = false;
    mPaused = false;
    // Stays set until finishPreparation, which each way out of the preparation has to reach;
    // otherwise later reloads would all be refused.
    mPreparing = true;
    if (!mEngine)
        createAudioEngine();
    mEffects = effects;
    validateFormatDescription([this, completion](const platform::Error &error) {
        if (error)
            finishPreparation(false, completion);
        else
            loadChainAfterValidation(completion);
    });
}

// The source, then the effects in the source's format.
void QFDefaultAudioSystem::loadChainAfterValidation(const BoolCompletion &completion)
{
    loadUnit(*mSource, mInputFormat, optimizedOutputFormatDescription(), [this, completion](const platform::Error &error) {
        if (error) {
            finishPreparation(false, completion);
            return;
        }
        // Needs surround channels on both sides: six input channels on a stereo device leave it
        // off.
        if (auto *source = dynamic_cast<QFSourceUnit *>(mSource.get()))
            source->setCacheFadeSurroundData(mOutputDeviceChannelCount >= 3 && mInputFormat.channels > 2);
        loadEffects(mSource->supportedOutputFormat(),
                    [this, completion](const platform::Error &, const platform::AudioFormat &last) { loadDestinationAndConnect(last, completion); });
    });
}

// The destination in the format the last connected effect delivers, then the connections.
void QFDefaultAudioSystem::loadDestinationAndConnect(const platform::AudioFormat &format, const BoolCompletion &completion)
{
    loadUnit(*mDestination, format, format, [this, completion](const platform::Error &error) {
        if (error) {
            finishPreparation(false, completion);
            return;
        }
        const qint32 status = connectAudioSystem();
        if (status)
            qCWarning(lcAudioEngine, "Sonvex Error: AudioSystem: sourceUnit/destinationunit: connect %ld", long(status));
        const bool prepared = !status && mEngine->prepare() == 0;
        // Muted effects that stay connected get their bypass now. The test excludes 3D effects, so
        // muteEffect does not start a reload from here, and mPreparing is still set.
        if (prepared && shouldConnectMutedEffect())
            for (const Unit &effect : mEffects)
                if (shouldMuteOnConnectionGraph(*effect))
                    muteEffect(effect);
        finishPreparation(prepared, completion);
    });
}

// Each effect takes the format the one before it delivers; one left out
// passes it on unchanged. Errors of single effects do not stop the chain.
void QFDefaultAudioSystem::loadEffects(const platform::AudioFormat &format, FormatCompletion completion)
{
    if (mEffects.isEmpty()) {
        completion({}, format);
        return;
    }
    // Shared because the load callbacks may run after this method has returned.
    auto current = std::make_shared<platform::AudioFormat>(format);
    // Holds the full count before the first load, so a callback that comes at once cannot reach
    // zero early.
    auto pending = std::make_shared<int>(int(mEffects.size()));
    for (const Unit &effect : mEffects) {
        loadUnit(*effect, *current, *current, [this, pending, current, completion](const platform::Error &) {
            // Posted to a later turn because the last load may call back before the loop has moved
            // *current on to that effect's output format; the completion reads it afterwards.
            if (--*pending == 0)
                onMainThread([current, completion] { completion({}, *current); });
        });
        if (shouldConnectOnGraph(*effect))
            *current = effect->supportedOutputFormat();
    }
}

void QFDefaultAudioSystem::loadUnit(SonvexEffect &unit, const platform::AudioFormat &input, const platform::AudioFormat &output,
                                    QFAudioEngine::Completion completion)
{
    // Both formats are stored before the engine loads the unit.
    unit.setInputFormat(input);
    unit.setOutputFormat(output);
    loadUnit(unit, std::move(completion));
}

void QFDefaultAudioSystem::loadUnit(SonvexEffect &unit, QFAudioEngine::Completion completion)
{
    // The unit is held by reference, so it has to outlive the load, and it must be owned by a
    // shared_ptr for shared_from_this. The links below are made whether or not the load succeeded;
    // unloadUnit takes the unit out of the consultant again.
    mEngine->loadUnit(unit, [this, &unit, completion](const platform::Error &error) {
        if (auto *destination = dynamic_cast<QFDestinationUnit *>(&unit))
            destination->setSourceUnit(dynamic_cast<QFSourceUnit *>(mSource.get()));
        mConsultant.addAudioUnitForQualityConsultion(unit.shared_from_this());
        unit.setQualityConsultant(&mConsultant);
        completion(error);
    });
}

void QFDefaultAudioSystem::invalidateChannelFormats()
{
    mInputFormat = { 0, 0 };
    mOutputFormat = { 0, 0 };
}

// Formats not given are the destination's.
void QFDefaultAudioSystem::validateFormatDescription(QFAudioEngine::Completion completion)
{
    // With both formats known the completion runs at once and the destination is not touched.
    if (hasValidFormat(mInputFormat) && hasValidFormat(mOutputFormat)) {
        completion({});
        return;
    }
    if (!mEngine)
        createAudioEngine();
    // Loaded here to learn its format. loadDestinationAndConnect loads it again later, in the
    // format the chain delivers.
    loadUnit(*mDestination, [this, completion](const platform::Error &error) {
        const platform::AudioFormat format = mDestination->supportedOutputFormat();
        // Each side is filled in by itself: a known 6-channel input stays while a missing output
        // format is taken from the destination.
        if (!hasValidFormat(mInputFormat))
            mInputFormat = format;
        if (!hasValidFormat(mOutputFormat))
            mOutputFormat = format;
        completion(error);
    });
}

platform::AudioFormat QFDefaultAudioSystem::optimizedOutputFormatDescription() const
{
    platform::AudioFormat format = mOutputFormat;
    if (!mOutputFormatOptimization)
        return format;
    const auto active = [this](auto predicate) {
        // Skipped effects have no say in the format.
        return std::any_of(mEffects.begin(), mEffects.end(), [&](const Unit &effect) { return predicate(*effect) && !effect->shouldSkipUnit(); });
    };
    // With six channels on such a device the format stays at six unless an active effect asks for
    // the 5.1 optimization, which gives two. On a device with one or two channels it becomes two
    // unless an active effect supports 3D.
    if (mOutputDeviceChannelCount > 2) {
        if (format.channels >= 3 && active([](const SonvexEffect &effect) { return effect.shouldEnableOutputFormatOptimizationFor5_1(); }))
            format.channels = 2;
        return format;
    }
    if (!active([](const SonvexEffect &effect) { return effect.supports3D(); }))
        format.channels = 2;
    return format;
}

bool QFDefaultAudioSystem::shouldMuteOnConnectionGraph(const SonvexEffect &effect) const
{
    return effect.shouldSkipUnit() && !effect.supports3D();
}

bool QFDefaultAudioSystem::shouldConnectOnGraph(const SonvexEffect &effect) const
{
    // With muted effects connected, all are on the graph except skipped 3D ones; otherwise just
    // those that are not skipped. Loading, format passing and connecting share this answer and
    // would disagree about the chain without it.
    if (shouldConnectMutedEffect() && effect.shouldSkipUnit())
        return !effect.supports3D();
    return shouldConnectMutedEffect() || !effect.shouldSkipUnit();
}

// The effects that are connected, after `previous`; a failure of one is only told.
qint32 QFDefaultAudioSystem::connectEffects(SonvexEffect *&previous)
{
    // States are compared only if an earlier connection left one for each effect, so a first
    // connection does not count as a change.
    const bool hadStates = mMuteStates.size() == mEffects.size();
    bool changed = false;
    bool has3D = false;
    int leftOut = 0;
    for (int i = 0; i < mEffects.size(); ++i) {
        SonvexEffect &effect = *mEffects[i];
        // Has to come before the insert below, which overwrites the earlier state.
        if (hadStates && !changed && mMuteStates.value(i) != effect.isMute())
            changed = true;
        mMuteStates.insert(i, effect.isMute());
        if (!shouldConnectOnGraph(effect)) {
            ++leftOut;
            continue;
        }
        has3D = has3D || effect.supports3D();
        if (const qint32 status = mEngine->connectUnit(previous, effect))
            qCWarning(lcAudioEngine, "Sonvex Error: AudioSystem: Connect error for effect: %ld", long(status));
        previous = &effect;
    }
    // One connected 3D effect is enough for mode 1, and it is set on all effects, including those
    // left out of the graph.
    const qint64 mode = has3D ? 1 : 0;
    previous->setRenderingMode(mode);
    for (const Unit &effect : mEffects)
        effect->setRenderingMode(mode);
    // Source and destination fade when a mute state differs from the last connection.
    if (changed) {
        mSource->startFading();
        mDestination->startFading();
    }
    mDestination->setRenderingMode(mode);
    mConsultant.setRenderingMode(mode);
    // The source is muted when no effect is connected, which includes an empty list, as 0 equals
    // 0.
    mSource->setMute(leftOut == mEffects.size());
    return 0;
}

qint32 QFDefaultAudioSystem::connectAudioSystem()
{
    mSource->setQualityConsultant(&mConsultant);
    mDestination->setQualityConsultant(&mConsultant);
    if (const qint32 status = mEngine->connectUnit(nullptr, *mSource))
        return status;
    // States kept for another number of effects no longer fit the indices, so they go and this
    // connection causes no fade.
    if (mMuteStates.size() != mEffects.size())
        mMuteStates.clear();
    SonvexEffect *previous = mSource.get();
    connectEffects(previous);
    if (auto *source = dynamic_cast<QFSourceUnit *>(mSource.get()))
        source->setEnableDynamicGainReduction(mEnableDynamicGainHandling);
    if (const qint32 status = mEngine->connectUnit(previous, *mDestination))
        return status;
    // An engine that keeps running through a reload has to be told of the new connections.
    if (canAvoidEngineRestartOnReload())
        mEngine->updateEngine();
    forEachUnit([](SonvexEffect &unit) { unit.applyInitialValues(); });
    return 0;
}

qint32 QFDefaultAudioSystem::unloadUnit(SonvexEffect &unit)
{
    // The consultant lets go of the unit before the engine takes it down.
    mConsultant.removeAudioUnitFromQualityConsultation(unit);
    return mEngine->unloadUnit(unit);
}

qint32 QFDefaultAudioSystem::pausePlayback()
{
    forEachUnit([](SonvexEffect &unit) { unit.pause(); });
    return mEngine ? mEngine->stopEngine() : 0;
}

// Without an engine this is an error, whereas pausePlayback returns 0 because there is nothing to
// pause.
qint32 QFDefaultAudioSystem::resumePlayback()
{
    if (!mEngine)
        return platform::audiostatus::kUninitialized;
    if (mEngine->isRunning())
        return 0;
    forEachUnit([](SonvexEffect &unit) { unit.resume(); });
    mEngine->prepare();
    return mEngine->startEngine();
}

void QFDefaultAudioSystem::restartPlayback()
{
    forEachUnit([](SonvexEffect &unit) { unit.resume(); });
}

qint32 QFDefaultAudioSystem::pauseSystem()
{
    // A second pause changes nothing. It would otherwise find the engine stopped and overwrite
    // mWasPlaying, and the resume would not start it again.
    if (mPaused || !mEngine)
        return 0;
    mPaused = true;
    mWasPlaying = mEngine->isRunning();
    forEachUnit([](SonvexEffect &unit) { unit.pause(); });
    if (!canAvoidEngineRestartOnReload())
        mEngine->stopEngine();
    // The source goes first, then the effects from last to first, then the destination. The first
    // failure ends the work, and mPaused stays set.
    if (const qint32 status = mEngine->removeConnectionForUnit(*mSource))
        return status;
    for (auto effect = mEffects.crbegin(); effect != mEffects.crend(); ++effect)
        if (const qint32 status = mEngine->removeConnectionForUnit(**effect))
            return status;
    return mEngine->removeConnectionForUnit(*mDestination);
}

// Undoes pauseSystem: formats if asked for, then connections, units and the engine, which is
// started only if it ran before the pause. mPaused is cleared on failure too, so that the next
// pauseSystem does its work.
qint32 QFDefaultAudioSystem::resumeSystemWithFormatReload(bool reloadFormats)
{
    if (!mEngine)
        return platform::audiostatus::kUninitialized;
    qint32 status = reloadFormats ? applyInputOutputFormats() : 0;
    if (!status)
        status = connectAudioSystem();
    if (!status)
        forEachUnit([](SonvexEffect &unit) { unit.resume(); });
    if (!canAvoidEngineRestartOnReload()) {
        mEngine->prepare();
        if (!status && mWasPlaying)
            status = mEngine->startEngine();
    }
    mPaused = false;
    return status;
}

qint32 QFDefaultAudioSystem::resumeSystemPlay()
{
    // If the system is still paused, the resume that follows will start the engine.
    mWasPlaying = true;
    return mEngine ? mEngine->startEngine() : platform::audiostatus::kUninitialized;
}

// Storing goes on after a failure; applying stops.
qint32 QFDefaultAudioSystem::applyInputOutputFormats()
{
    mSource->setInputFormat(mInputFormat);
    mSource->setOutputFormat(optimizedOutputFormatDescription());
    qint32 status = mSource->applyInputFormat(mInputFormat);
    if (!status)
        status = mSource->applyOutputFormat(mSource->outputFormat());
    // Hands formats along the chain as loadEffects does, so both have to follow the same rule. The
    // status returned is that of the first failure.
    platform::AudioFormat current = mSource->supportedOutputFormat();
    for (const Unit &effect : mEffects) {
        effect->setInputFormat(current);
        effect->setOutputFormat(current);
        if (!status)
            status = effect->applyFormats();
        if (shouldConnectOnGraph(*effect))
            current = effect->supportedOutputFormat();
    }
    mDestination->setInputFormat(current);
    mDestination->setOutputFormat(current);
    if (!status)
        status = mDestination->applyFormats();
    return status;
}

void QFDefaultAudioSystem::destroySystem()
{
    if (!mEngine)
        return;
    pauseSystem();
    // Needed although pauseSystem may have stopped the engine, since that leaves one running which
    // can avoid a restart. The units are unloaded before the engine they belong to is destroyed.
    mEngine->stopEngine();
    unloadUnit(*mSource);
    for (const Unit &effect : mEffects)
        unloadUnit(*effect);
    unloadUnit(*mDestination);
    mConsultant.reset();
    mEngine->destroyEngine();
    mEngine.reset();
    // The formats are not reset, so a later preparation with the same device need not ask the
    // destination again.
    mEffects.clear();
    mMuteStates.clear();
    mPaused = false;
}

void QFDefaultAudioSystem::reload(bool reloadFormats, BoolCompletion completion, int rebuilds)
{
    // Refused with false while a preparation is under way, as the chain is only partly loaded.
    if (mPreparing) {
        if (completion)
            completion(false);
        return;
    }
    qint32 status = pauseSystem();
    if (!status)
        status = resumeSystemWithFormatReload(reloadFormats);
    if (!status) {
        if (completion)
            completion(true);
        return;
    }
    qCWarning(lcAudioEngine, "Sonvex Error: AudioSystem: reloadSystem: %ld", long(status));
    rebuild(std::move(completion), rebuilds);
}

// The system built again from scratch; an engine that does not start is
// built again, up to kMaximumRebuilds times, and then the reload fails.
void QFDefaultAudioSystem::rebuild(BoolCompletion completion, int rebuilds)
{
    // Copied first because destroySystem empties mEffects.
    const QList<Unit> effects = mEffects;
    destroySystem();
    prepareSystemWithEffects(effects, [this, completion, rebuilds](bool prepared) {
        if (prepared && mEngine->startEngine() != 0) {
            // With a maximum of 3, counts 0 and 1 start another round and 2 gives up, so the
            // system is built three times at most in one reload.
            if (rebuilds + 1 < kMaximumRebuilds) {
                // Posted so that this callback has returned before the next round destroys the
                // engine it may have come from.
                onMainThread([this, completion, rebuilds] { rebuild(completion, rebuilds + 1); });
                return;
            }
            qCWarning(lcAudioEngine) << "Sonvex Error: AudioSystem: the engine did not start after" << kMaximumRebuilds << "rebuilds";
            prepared = false;
        }
        if (completion)
            completion(prepared);
    });
}
