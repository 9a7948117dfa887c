/*
 * Plays tracks through two file units on buses 0 and 1 of a mixer, so that one can fade out while
 * the other fades in. A new track is loaded into the unit that isn't active, which then becomes
 * the active one. The render callback records the position and only flags that a cross-fade is
 * due; a timer picks up the flag and runs the fade through the mixer gains. mCrossFadeState goes
 * from none or ended to running, to next loaded once the new track is in, and back to ended.
 * Positions count frames at the playback rate, while a file's length counts frames at its own
 * rate.
 */
#include "helper/audioengine/QFPlayerUnit.h"

#include "AudioEngineLog.h"
#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFFadeUtility.h"
#include "platform/audio/MixerUnit.h"

#include <QTimer>

#include <algorithm>

namespace audiostatus = platform::audiostatus;

QFPlayerUnit::QFPlayerUnit(const QString &fileURL)
    : QFSourceUnit(QFAudioComponentDescription::multiChannelMixerComponentDescription()), mFileURL(fileURL)
{
}

QFPlayerUnit::~QFPlayerUnit() = default;

void QFPlayerUnit::loadAudioNodesIntoGraph(QFAudioEngine &engine, Completion completion)
{
    mFirst = std::make_shared<QFFileUnit>();
    // Only the first unit gets the file now; the second stays empty until reloadPlayerWithURL()
    // gives it a track.
    mFirst->setFileURL(mFileURL);
    mFirst->setOutputBusNumber(0);
    mSecond = std::make_shared<QFFileUnit>();
    mSecond->setOutputBusNumber(1);
    for (QFFileUnit *unit : { mFirst.get(), mSecond.get() }) {
        unit->setInputFormat(inputFormat());
        unit->setOutputFormat(inputFormat());
    }
    // Clears the unit's loaded flag, so it must come before the load that opens the file.
    setActiveUnit(mFirst.get());
    // The mixer is loaded first, then the first file unit, then the second, each after the one
    // before has succeeded. The callbacks hold this player and the engine by reference, so both
    // must outlive the load.
    QFSourceUnit::loadAudioNodesIntoGraph(engine, [this, &engine, completion](const platform::Error &error) {
        if (error) {
            completion(error);
            return;
        }
        mFirst->loadAudioNodesIntoGraph(engine, [this, &engine, completion](const platform::Error &firstError) {
            if (firstError) {
                completion(firstError);
                return;
            }
            mSecond->loadAudioNodesIntoGraph(engine, [this, completion](const platform::Error &secondError) {
                for (QFFileUnit *unit : { mFirst.get(), mSecond.get() })
                    unit->applyOutputFormat(unit->outputFormat());
                mInGraph = true;
                completion(secondError);
            });
        });
    });
}

qint32 QFPlayerUnit::unloadUnitFromEngine(QFAudioEngine &engine)
{
    QFSourceUnit::unloadUnitFromEngine(engine);
    qint32 status = audiostatus::kNoError;
    // Both units are null if the player is unloaded before it was loaded.
    for (QFFileUnit *unit : { mFirst.get(), mSecond.get() })
        if (unit)
            status = unit->unloadUnitFromEngine(engine);
    // From now on the end of a file is no longer reported as the end of the track.
    mInGraph = false;
    return status;
}

qint32 QFPlayerUnit::connectToUnit(SonvexEffect *upstream, QFAudioEngine &engine)
{
    QFAudioEngineNode *mixer = getOutputAudioUnit();
    if (!mixer || !mFirst || !mSecond)
        return audiostatus::kNoConnection;
    // The upstream unit supplies no sound here; it only decides whether units or nodes are
    // connected.
    const bool direct = upstream && upstream->isAudioUnitWithoutNode();
    qint32 status = audiostatus::kNoError;
    for (QFFileUnit *unit : { mFirst.get(), mSecond.get() }) {
        QFAudioEngineNode *from = unit->getOutputAudioUnit();
        if (!from)
            return audiostatus::kNoConnection;
        // The same bus number later addresses the unit's gain, so the wiring and the fade must
        // agree on it.
        const quint8 bus = quint8(unit->outputBusNumber());
        status = direct ? engine.connectSourceUnit(*from, *mixer, 0, bus) : engine.connectSource(*from, *mixer, 0, bus);
    }
    const_cast<SonvexUnitNode &>(engineNode()).setHasActiveConnection(true);
    return status;
}

qint32 QFPlayerUnit::removeConnectionfromGraph(QFAudioEngine &engine)
{
    SonvexUnitNode &node = const_cast<SonvexUnitNode &>(engineNode());
    // A second call, or one without a connection, does nothing and counts as success.
    if (!node.hasActiveConnection() || !node.node())
        return audiostatus::kNoError;
    node.setHasActiveConnection(false);
    engine.disconnectDestinationNode(*node.node(), 0);
    engine.disconnectDestinationNode(*node.node(), 1);
    return audiostatus::kNoError;
}

qint32 QFPlayerUnit::applySettings()
{
    QFSourceUnit::applySettings();
    if (platform::AudioUnit *mixer = nodeUnit()) {
        // Set only while the mixer is not yet initialised.
        if (mixer->inputFormat(1) != inputFormat() && !mixer->isInitialized())
            mixer->setInputFormat(1, inputFormat());
    }
    setMixerInputState(0, 1.0f);
    setMixerInputState(1, 1.0f);
    setMixerInputGain(0, 1.0f, platform::AudioScope::Input);
    setMixerInputGain(1, 1.0f, platform::AudioScope::Input);
    return setMixerInputGain(0, 1.0f, platform::AudioScope::Output);
}

qint32 QFPlayerUnit::setMixerInputState(quint32 bus, float value)
{
    platform::AudioUnit *mixer = nodeUnit();
    const qint32 status = mixer ? mixer->setParameter(platform::MixerUnit::kEnable, platform::AudioScope::Input, bus, value)
                                : audiostatus::kUninitialized;
    if (status)
        QF_LOG_AUDIO_STATUS(status);
    return status;
}

qint32 QFPlayerUnit::setMixerInputGain(quint32 bus, float gain, platform::AudioScope scope)
{
    platform::AudioUnit *mixer = nodeUnit();
    // The clamp also tames the open-ended fade curves. With an end at 200 and a fade of 10, time
    // 100 gives (100 - 190) * -0.1 + 1 = 10, which becomes 1.
    const qint32 status = mixer ? mixer->setParameter(platform::MixerUnit::kVolume, scope, bus, std::clamp(gain, 0.0f, 1.0f))
                                : audiostatus::kUninitialized;
    if (status)
        QF_LOG_AUDIO_STATUS(status);
    return status;
}

void QFPlayerUnit::setActiveUnit(QFFileUnit *unit)
{
    if (unit == mActive)
        return;
    // Only the active unit may report to the player, so the unit left behind can't end the new
    // track.
    if (mActive)
        mActive->setPlaybackDelegate(nullptr);
    // The newly active unit starts out unloaded; it needs a file before a seek has any effect.
    unit->unloadUnit();
    mActive = unit;
    mActive->setPlaybackDelegate(this);
}

void QFPlayerUnit::swapAudioUnits()
{
    setActiveUnit(lastActiveUnit());
    // A running fade into the next song goes on across the swap. In the other cases it ends here,
    // which also resets the unit just left.
    if (!(mShouldFadeNextSong && mEnableCrossFade && mCrossFadeState.load() == kCrossFadeRunning))
        endCrossFade();
}

qint32 QFPlayerUnit::reloadPlayerWithURL(const QString &fileURL)
{
    // Must come before the state changes below: the swap keeps the fade only while the state is
    // still running.
    swapAudioUnits();
    qint64 running = kCrossFadeRunning;
    // Only a running fade moves on; an ended one stays ended. In the next-loaded state the render
    // callback can't ask for another fade.
    mCrossFadeState.compare_exchange_strong(running, kCrossFadeNextLoaded);
    mTrackPosition = 0;
    mFileURL = fileURL;
    mActive->reloadUnitWithURL(fileURL);
    // resumePlayer() seeks to this position, so it is cleared first to start the new track at its
    // beginning.
    mPausedPosition = 0;
    return resumePlayer();
}

void QFPlayerUnit::pausePlayer()
{
    if (!mPlaying)
        return;
    mActive->pausePlayer();
    // Kept because resumePlayer() seeks back to it and currentTime() reads it while nothing plays.
    mPausedPosition = quint64(mTrackPosition.load());
    mPlaying = false;
    if (mWatchTimer)
        mWatchTimer->stop();
}

qint32 QFPlayerUnit::resumePlayer()
{
    if (!mActive)
        return audiostatus::kUninitialized;
    // Holds the render callback off mTrackPosition until the seek is done and the position below
    // is set.
    mPlaying = false;
    seekActiveUnit(mPausedPosition);
    const qint32 status = mActive->resumePlayer();
    mTrackPosition = double(mPausedPosition);
    mPlaying = true;
    // The timer is made on the first start and reused after that.
    if (!mWatchTimer) {
        mWatchTimer = std::make_unique<QTimer>();
        mWatchTimer->setInterval(kCrossFadeTickMilliseconds);
        QObject::connect(mWatchTimer.get(), &QTimer::timeout, [this] { watchRenderThread(); });
    }
    mWatchTimer->start();
    return status;
}

void QFPlayerUnit::seekActiveUnit(quint64 frames)
{
    mActive->seekToPosition(frames);
}

void QFPlayerUnit::seekToTime(double seconds)
{
    if (!mActive)
        return;
    const bool wasPlaying = mPlaying;
    const double rate = playbackSampleRate();
    const double fileRate = sampleRate();
    // Ten seconds at a playback rate of 48000 are position 480000, while the test below counts
    // 441000 frames for a 44100 Hz file. A negative time counts as 0.
    mPausedPosition = quint64(std::max(0.0, rate * seconds));
    if (mActive->totalFrames() < double(quint64(std::max(0.0, fileRate * seconds)))) {
        mPausedPosition = fileRate > 0 ? quint64(mActive->totalFrames() / (rate / fileRate)) : 0;
        mPlaying = false;
        if (mWatchTimer)
            mWatchTimer->stop();
    }
    mTrackPosition = double(mPausedPosition);
    // Beyond the fade-in stretch the track should be at full gain, which endCrossFade() sets while
    // it resets the other unit.
    if (seconds > mCrossfadeDuration)
        endCrossFade();
    // A seek past the end has cleared mPlaying, so playback isn't started again.
    if (wasPlaying && mPlaying)
        resumePlayer();
}

double QFPlayerUnit::duration() const
{
    const float rate = sampleRate();
    // Uses the file's own rate because totalFrames() counts frames of the file: 441000 at 44100
    // are 10 seconds.
    return rate > 0 && mActive ? mActive->totalFrames() / rate : 0;
}

double QFPlayerUnit::currentTime() const
{
    const double position = mPlaying ? mTrackPosition.load() : double(mPausedPosition);
    const float rate = playbackSampleRate();
    return rate > 0 ? std::min(position / rate, duration()) : 0;
}

// Asks the unit itself, since mTrackPosition follows only the active one and a fade also needs the
// time of the outgoing one.
double QFPlayerUnit::currentTimeOfUnit(const QFFileUnit &unit) const
{
    const float rate = playbackSampleRate();
    return rate > 0 ? unit.getTrackPosition() / rate : 0;
}

void QFPlayerUnit::informPlayerCompletion()
{
    if (!mPlaying)
        return;
    // Settled before the delegate is told, because it may start the next track from within the
    // call; stopping afterwards would halt that track. It also drops a second report for the same
    // track.
    mPlaying = false;
    if (mWatchTimer)
        mWatchTimer->stop();
    if (mPlayerDelegate)
        mPlayerDelegate->playbackDidCompleted();
}

void QFPlayerUnit::handlePlaybackError(qint32 error)
{
    if (mPlaying && mPlayerDelegate)
        mPlayerDelegate->playbackDidEndedWithError(error);
}

void QFPlayerUnit::didCompletePlaybackWithError(qint32 error)
{
    if (error)
        handlePlaybackError(error);
    else if (mInGraph)
        informPlayerCompletion();
}

// On the render thread: reads the position and sees whether the cross-fade's time has come.
void QFPlayerUnit::handleRenderCallback(platform::RenderPhase phase, platform::AudioBuffers &buffers)
{
    if (phase != platform::RenderPhase::PreRender) {
        QFSourceUnit::handleRenderCallback(phase, buffers);
        return;
    }
    // The position is left alone while paused, so a value set by a seek isn't overwritten.
    if (!mPlaying.load(std::memory_order_relaxed) || !mActive)
        return;
    mTrackPosition = mActive->getTrackPosition();
    const float rate = playbackSampleRate();
    const double total = duration();
    const double elapsed = rate > 0 ? mTrackPosition.load() / rate : 0;
    if (!mEnableCrossFade || mCrossfadeDuration <= 0 || total <= 0 || elapsed <= 0)
        return;
    const qint64 state = mCrossFadeState.load();
    // With a track of 200 seconds and a fade of 10, this holds from 190 seconds on. The state test
    // keeps later render passes from asking again.
    if (mCrossfadeDuration >= total - elapsed && (state == kCrossFadeNone || state == kCrossFadeEnded)) {
        // Set before the flag, so that the timer finds the fade running when it sees the request.
        mCrossFadeState = kCrossFadeRunning;
        mCrossFadeAsked = true;
    }
}

void QFPlayerUnit::watchRenderThread()
{
    // Reads and clears the flag in one step, so each request is served once.
    if (mCrossFadeAsked.exchange(false))
        didCrossFadeBegin();
}

void QFPlayerUnit::didCrossFadeBegin()
{
    // Decided before the completion is reported: if the delegate loads the next track during that
    // call, swapAudioUnits() reads this to keep the fade alive.
    mShouldFadeNextSong = mPlayerDelegate && mPlayerDelegate->shouldCrossfadeForNextItem();
    if (mShouldFadeNextSong)
        informPlayerCompletion();
    beginCrossfadeTimer();
}

void QFPlayerUnit::beginCrossfadeTimer()
{
    // The first step is taken at once instead of a tick later, and it may already end the fade,
    // hence the state test below.
    crossFade();
    endCrossfadeTimer();
    if (mCrossFadeState.load() == kCrossFadeEnded)
        return;
    mCrossFadeTimer = std::make_unique<QTimer>();
    mCrossFadeTimer->setInterval(kCrossFadeTickMilliseconds);
    QObject::connect(mCrossFadeTimer.get(), &QTimer::timeout, [this] { crossFade(); });
    mCrossFadeTimer->start();
}

void QFPlayerUnit::crossFade()
{
    // If the next song fades in, the other unit is the one going out; otherwise the active unit
    // fades out alone.
    QFFileUnit *outgoing = mShouldFadeNextSong ? lastActiveUnit() : mActive;
    if (!outgoing || outgoing->hasCompletedPlayback() || mCrossFadeState.load() == kCrossFadeEnded) {
        endCrossFade();
        return;
    }
    // Makes the outgoing unit report its end without the usual delay.
    outgoing->setCrossfadeStarted(true);
    const float time = float(currentTime());
    const float fade = mCrossfadeDuration;
    // With a fade of 10, four seconds into the new track the gain is 0.4.
    const float fadeIn = time <= fade ? QFFadeUtility::fadeInVolumeForMediaTime(time, 0, fade) : 0.0f;
    // An outgoing track of 200 seconds that stands at 194 gets (194 - 190) * -0.1 + 1 = 0.6.
    const float fadeOut = QFFadeUtility::fadeOutVolumeForTime(float(currentTimeOfUnit(*outgoing)), float(outgoing->duration()), fade);
    if (mShouldFadeNextSong) {
        setMixerInputGain(mActive->outputBusNumber(), fadeIn, platform::AudioScope::Input);
        setMixerInputGain(outgoing->outputBusNumber(), fadeOut, platform::AudioScope::Input);
    } else {
        setMixerInputGain(mActive->outputBusNumber(), fadeOut, platform::AudioScope::Input);
    }
}

// Destroys the timer outright, so it must not be called from that timer's own tick; endCrossFade()
// serves that case.
void QFPlayerUnit::endCrossfadeTimer()
{
    if (mCrossFadeTimer)
        mCrossFadeTimer->stop();
    mCrossFadeTimer.reset();
}

void QFPlayerUnit::endCrossFade()
{
    // A tick may end the fade from inside the timer's own signal: the timer goes later.
    if (mCrossFadeTimer) {
        mCrossFadeTimer->stop();
        mCrossFadeTimer.release()->deleteLater();
    }
    // Lets the render callback ask for a fade again near the end of the current track.
    mCrossFadeState = kCrossFadeEnded;
    if (!mActive)
        return;
    // The fade may stop at any gain, so the active bus is brought back to full.
    setMixerInputGain(mActive->outputBusNumber(), 1.0f, platform::AudioScope::Input);
    QFFileUnit *last = lastActiveUnit();
    // Silences the other unit for good: its pending completion becomes stale and it needs a new
    // load, while its bus is closed below.
    last->reset();
    setMixerInputGain(last->outputBusNumber(), 0.0f, platform::AudioScope::Input);
}
