/*
 * Plays a stream through a chain of effects. The streaming player reads the URL and calls
 * connectNode() with its graph; there a chain is built whose source pulls the player's converter
 * and whose end is pulled by the player's output through renderChain(). mChainOutput is the link
 * between the threads: the control side refreshes it after the chain changes and the render thread
 * loads it. Changes to the effects hold playback, alter the chain, refresh that pointer and then
 * resume. Callbacks that may come late hold a copy of mAlive and test it before they touch the
 * player.
 */
#include "helper/audioengine/SonvexStreamPlayer.h"

#include "AudioEngineLog.h"
#include "helper/audioengine/QFCallbackSourceUnit.h"
#include "helper/audioengine/QFDefaultAudioSystem.h"
#include "helper/audioengine/QFDestinationUnit.h"
#include "helper/audioengine/SonvexAudioFactory.h"
#include "platform/audio/GenericOutputUnit.h"

#include <QTimer>

using Streaming = QFAudioStreamingPlayer;

std::unique_ptr<SonvexStreamPlayer> SonvexStreamPlayer::withPlayerItemURL(const QUrl &url)
{
    // An empty URL gives no player, so the result must be tested for null.
    if (url.isEmpty())
        return nullptr;
    return std::unique_ptr<SonvexStreamPlayer>(new SonvexStreamPlayer(url));
}

SonvexStreamPlayer::SonvexStreamPlayer(const QUrl &url) : mPlayerURL(url)
{
    updatePlayerStatus(playerstatus::kCreated);
}

// The streaming player's output stops before the chain it pulls goes.
SonvexStreamPlayer::~SonvexStreamPlayer()
{
    *mAlive = false;
    // mAlive is already false here, so a completion that runs during or after this teardown
    // returns at once.
    stop();
}

void SonvexStreamPlayer::updatePlayerStatus(qint64 status)
{
    mPlayerStatus = status;
    // Stays true once set by this method, whatever status follows.
    if (status == playerstatus::kPrepared)
        mPrepared = true;
    if (mDelegate)
        mDelegate->playerStatusDidChange(status, {});
}

QFAudioStreamingPlayer &SonvexStreamPlayer::streamingPlayerMade()
{
    // stop() drops the player, so the next use makes a new one, which needs the certificates
    // again.
    if (!mStreamingPlayer) {
        mStreamingPlayer = std::make_unique<QFAudioStreamingPlayer>(static_cast<QFAudioStreamingFilterProcessor *>(this));
        mStreamingPlayer->setCaCertificates(mCaCertificates);
    }
    return *mStreamingPlayer;
}

// The stream is read again from its beginning.
void SonvexStreamPlayer::prepareToPlay(const std::function<void()> &prepared)
{
    QFAudioStreamingPlayer &player = streamingPlayerMade();
    // Stopped before the URL is tested, so an empty URL still ends the old stream. In that case
    // prepared is not called.
    player.stop();
    if (mPlayerURL.isEmpty())
        return;
    player.preparePlayerWithURL(mPlayerURL);
    player.setDelegate(this);
    if (mPlayRequested)
        player.play();
    // Called before this method returns; it does not wait for the stream to be ready.
    if (prepared)
        prepared();
}

void SonvexStreamPlayer::prepareWithEffects(const QList<std::shared_ptr<SonvexEffect>> &effects, const Completion &completion)
{
    mEffects = effects;
    if (mPlayerURL.isEmpty())
        updatePlayerStatus(playerstatus::kCompleted);
    else
        prepareToPlay();
    // Reports 0 also when there was no URL and the status went straight to kCompleted.
    if (completion)
        completion(0);
}

void SonvexStreamPlayer::replacePlayerWithURL(const QUrl &url, const Completion &completion)
{
    mPlayerURL = url;
    updatePlayerStatus(playerstatus::kPrepared);
    prepareToPlay();
    if (completion)
        completion(0);
}

void SonvexStreamPlayer::play()
{
    // The flag holds just for the call below, where it makes prepareToPlay() start the player.
    // Other callers of prepareToPlay() leave the stream prepared but not started.
    mPlayRequested = true;
    prepareToPlay();
    mPlayRequested = false;
}

void SonvexStreamPlayer::pause()
{
    mPlayRequested = false;
    // A repeated pause does not tell the delegate again.
    if (mPlayerStatus == playerstatus::kPaused)
        return;
    if (mStreamingPlayer)
        mStreamingPlayer->pause();
    updatePlayerStatus(playerstatus::kPaused);
}

void SonvexStreamPlayer::stop()
{
    if (mStreamingPlayer) {
        mStreamingPlayer->stop();
        mStreamingPlayer->destroy();
        mStreamingPlayer.reset();
    }
    destroyProcessor();
}

void SonvexStreamPlayer::seekToTime(double seconds)
{
    if (mStreamingPlayer)
        mStreamingPlayer->seekToTime(seconds);
}

// Told on the main thread. The player's status always answers the last
// one mapped, also when the delegate is not told it as a status.
void SonvexStreamPlayer::playerStateDidChanged(int status)
{
    switch (status) {
    case Streaming::kPrepared:
        // Set without telling the delegate; connectNode() reports kPrepared once the chain is
        // ready.
        mPlayerStatus = playerstatus::kPrepared;
        break;
    case Streaming::kBuffering:
        updatePlayerStatus(playerstatus::kBuffering);
        if (mDelegate)
            mDelegate->showProgress();
        break;
    case Streaming::kPlaying:
    case Streaming::kPaused:
        updatePlayerStatus(status == Streaming::kPlaying ? playerstatus::kPlaying : playerstatus::kPaused);
        if (mDelegate)
            mDelegate->stopProgress();
        break;
    case Streaming::kEnded:
        mPlayerStatus = playerstatus::kCompleted;
        if (mDelegate)
            mDelegate->stopProgress();
        break;
    // Any status without a case above counts as a failure.
    default:
        mPlayerStatus = playerstatus::kFailed;
        reportFailure();
    }
}

SonvexStreamPlayer::Failure SonvexStreamPlayer::failureFor(int streamErrorCode)
{
    // The stream's own code is kept in the error; the domain and the message tell a network
    // failure from the rest.
    if (streamErrorCode == Streaming::kNetworkError)
        return { QStringLiteral("Network"), platform::Error::make(QLatin1String(kNetworkFailureDomain), streamErrorCode, QString()) };
    return { QStringLiteral("Playback"), platform::Error::make(QLatin1String(kStreamFailureDomain), streamErrorCode, QString()) };
}

void SonvexStreamPlayer::reportFailure()
{
    const Failure failure = failureFor(mStreamingPlayer ? mStreamingPlayer->streamErrorCode() : Streaming::kGeneralError);
    mFailureMessage = failure.message;
    qCWarning(lcAudioEngine).noquote() << "The stream failed:" << failure.message << failure.error.code();
    if (mDelegate)
        mDelegate->handlePlaybackError(failure.error);
}

// The streaming player's converter feeds the chain's source; its output
// pulls the chain's end. Both ends are set before the graph is initialised.
void SonvexStreamPlayer::connectNode(platform::AudioGraph::Node source, const platform::AudioFormat &sourceFormat, int sourceBus,
                                     platform::AudioGraph::Node destination, const platform::AudioFormat &destinationFormat,
                                     int destinationBus, platform::AudioGraph &graph, QFAudioStreamingFilterProcessor::Completion completion)
{
    platform::AudioUnit *converter = graph.unit(source);
    platform::AudioUnit *output = graph.unit(destination);
    // A status other than 0 from setInputCallback() is an error. The callback is installed only
    // when both units exist.
    if (!converter || !output
        || output->setInputCallback(destinationBus, [this](platform::AudioBuffers &buffers, qint64) { return renderChain(buffers); })) {
        completion(false);
        return;
    }
    // The converter is a plain pointer taken from the graph, so this source can be pulled only
    // while the graph keeps that unit.
    mSourceUnit = std::make_shared<QFCallbackSourceUnit>(
        [converter, sourceBus](platform::AudioBuffers &buffers, qint64 sampleTime) { return converter->render(sourceBus, buffers, sampleTime); });
    std::shared_ptr<QFDestinationUnit> end = SonvexAudioFactory::genericOutput();
    mAudioSystem = std::make_unique<QFDefaultAudioSystem>(mSourceUnit, end);
    QFQualityConsultant &consultant = mAudioSystem->qualityConsultant();
    // The new system starts from the values kept in the members, so settings made before a chain
    // existed take effect here.
    consultant.setRequiresDistortionControl(mRequiresDistortionControl);
    consultant.setPreampGainFactor(float(mPreampGainFactor));
    consultant.setSupports3D(false);
    consultant.setUseGlobal(true);
    mAudioSystem->setEnableDynamicGainHandling(true);
    mAudioSystem->setSoftRendering(mSoftRendering);
    mAudioSystem->setInputFormatDescription(sourceFormat);
    mAudioSystem->setOutputFormatDescription(destinationFormat);
    // The lambda holds its own copy of the shared flag, which outlives the player. If the player
    // is gone, completion is not called.
    mAudioSystem->prepareSystemWithEffects(mEffects, [this, alive = mAlive, completion](bool prepared) {
        if (!*alive)
            return;
        // Set before completion runs, so the output finds the chain's end on its first pull after
        // that.
        refreshChainOutput();
        if (prepared)
            updatePlayerStatus(playerstatus::kPrepared);
        completion(prepared);
    });
}

void SonvexStreamPlayer::destroyProcessor()
{
    // Cleared before the system goes, so later pulls get silence. The source is released last, as
    // the system was built on it.
    mChainOutput = nullptr;
    if (mAudioSystem) {
        mAudioSystem->destroySystem();
        mAudioSystem.reset();
    }
    mSourceUnit.reset();
}

// The chain's end after a change that may have built it again.
void SonvexStreamPlayer::refreshChainOutput()
{
    platform::AudioUnit *end = mAudioSystem ? mAudioSystem->destinationUnit()->engineNode().unit() : nullptr;
    // Null without a system or when the end is not a generic output unit; renderChain() then plays
    // silence.
    mChainOutput = dynamic_cast<platform::GenericOutputUnit *>(end);
}

// On the streaming player's render thread.
platform::AudioStatus SonvexStreamPlayer::renderChain(platform::AudioBuffers &buffers)
{
    // Loaded once into a local, as another thread may clear the member between the test and the
    // call. A failed render becomes silence and still returns kNoError, so the output does not see
    // the chain's error.
    platform::GenericOutputUnit *end = mChainOutput.load();
    if (!end || end->renderSlice(buffers) != platform::audiostatus::kNoError)
        buffers.silence();
    return platform::audiostatus::kNoError;
}

bool SonvexStreamPlayer::holdPlayback()
{
    // The result belongs to the matching playStreamingPlayerIf(), which resumes only what was
    // playing before the change.
    const bool playing = mStreamingPlayer && mStreamingPlayer->isAudioPlaying();
    if (playing)
        mStreamingPlayer->pause();
    return playing;
}

void SonvexStreamPlayer::playStreamingPlayerIf(bool wasPlaying)
{
    refreshChainOutput();
    if (wasPlaying && mStreamingPlayer)
        mStreamingPlayer->play();
}

void SonvexStreamPlayer::setEffectMute(const std::shared_ptr<SonvexEffect> &effect, bool mute)
{
    const bool wasPlaying = holdPlayback();
    if (mAudioSystem) {
        if (mute)
            mAudioSystem->muteEffect(effect);
        else
            mAudioSystem->unmuteEffect(effect);
    }
    playStreamingPlayerIf(wasPlaying);
}

// A chain that cannot be reloaded is built again with the stream.
void SonvexStreamPlayer::setAllEffectsMute(bool mute)
{
    const bool wasPlaying = holdPlayback();
    // The effects are marked first and the chain reloaded once for all of them. Without a chain
    // the marks stay on the effects for the next one built.
    for (const std::shared_ptr<SonvexEffect> &effect : mEffects)
        effect->setMute(mute);
    if (!mAudioSystem)
        return;
    mAudioSystem->reloadSystemWithoutFormatChange([this, alive = mAlive, wasPlaying](bool reloaded) {
        if (!*alive)
            return;
        if (reloaded) {
            playStreamingPlayerIf(wasPlaying);
            return;
        }
        // Not from inside the system that goes.
        QTimer::singleShot(0, [this, alive, wasPlaying] {
            // Tested again, because the player may have been destroyed between the callback and
            // the timer.
            if (!*alive)
                return;
            // Drops the streaming player with the chain, so prepareToPlay() makes a new one.
            stop();
            prepareToPlay([this, wasPlaying] { playStreamingPlayerIf(wasPlaying); });
        });
    });
}

// The chain reloaded with each effect as it stands, and the stream read again.
void SonvexStreamPlayer::reloadEffects()
{
    const bool wasPlaying = holdPlayback();
    if (mAudioSystem)
        mAudioSystem->reloadSystem();
    prepareToPlay([this, wasPlaying] { playStreamingPlayerIf(wasPlaying); });
}

void SonvexStreamPlayer::setPreampGainFactor(double factor)
{
    // Kept for the next chain as well as passed to a running one.
    mPreampGainFactor = factor;
    if (mAudioSystem)
        mAudioSystem->qualityConsultant().setPreampGainFactor(float(factor));
}

void SonvexStreamPlayer::setRequiresDistortionControl(bool required)
{
    if (required == mRequiresDistortionControl)
        return;
    mRequiresDistortionControl = required;
    if (mAudioSystem)
        mAudioSystem->qualityConsultant().setRequiresDistortionControl(required);
}

void SonvexStreamPlayer::setSoftRendering(bool soft)
{
    // An unchanged value does not reach the audio system; a new one is also kept for the next
    // connectNode().
    if (soft == mSoftRendering)
        return;
    mSoftRendering = soft;
    if (mAudioSystem)
        mAudioSystem->setSoftRendering(soft);
}
