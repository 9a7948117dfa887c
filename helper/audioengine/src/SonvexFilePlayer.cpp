/*
 * Plays an audio file through a chain of effects, with a player unit and a music system that it
 * builds and tears down itself. Preparing builds the system or, where a player unit still exists,
 * reloads the file into it; play, pause and stop do nothing before that. mStatus decides how calls
 * act, and its changes are told to the delegate. Settings are kept in members so that they also
 * reach a system built later. The system's completions may come late, so they test the shared
 * mAlive flag before touching the player.
 */
#include "helper/audioengine/SonvexFilePlayer.h"

#include "helper/audioengine/QFAudioSystemError.h"
#include "helper/audioengine/QFMusicSystem.h"
#include "helper/audioengine/QFPlayerOutput.h"
#include "platform/av/AudioFileReader.h"

#include <QFileInfo>

namespace {
const QString kErrorKey = QStringLiteral("Error");
}

// An empty URL gives null instead of a player, so callers have to test the result.
std::unique_ptr<SonvexFilePlayer> SonvexFilePlayer::withPlayerItemURL(const QString &fileURL)
{
    if (fileURL.isEmpty())
        return nullptr;
    return std::unique_ptr<SonvexFilePlayer>(new SonvexFilePlayer(fileURL));
}

SonvexFilePlayer::SonvexFilePlayer(const QString &fileURL) : mPlayerURL(fileURL) {}

// The flag is lowered before the system is destroyed. Completions still pending hold a copy of it
// and return at once when it is false, instead of using a destroyed player.
SonvexFilePlayer::~SonvexFilePlayer()
{
    *mAlive = false;
    if (mMusicSystem)
        mMusicSystem->destroySystem();
}

// Opens the file just to read its channel count; 0 stands for a file that could not be opened.
int SonvexFilePlayer::getChannelsCount(const QString &fileURL)
{
    platform::Result<std::unique_ptr<platform::AudioFileReader>> reader = platform::AudioFileReader::open(fileURL);
    return reader ? (*reader)->fileChannels() : 0;
}

bool SonvexFilePlayer::usesAVAudioEngineFor(int channels, const QString &fileURL)
{
    // A six-channel file with the suffix m4a gives true, while a six-channel wav or any
    // two-channel file gives false.
    return channels == 6 && QFileInfo(fileURL).suffix() != QStringLiteral("wav");
}

void SonvexFilePlayer::updatePlayerStatus(qint64 status, const QVariantMap &info)
{
    // Stored before the delegate is told, so a call it makes back into the player acts on the new
    // status.
    mStatus = status;
    if (mDelegate)
        mDelegate->playerStatusDidChange(status, info);
}

void SonvexFilePlayer::playbackDidEndedWithError(qint32 error)
{
    // An error of 0 is replaced by 1, so the reported failure has a code other than 0.
    updatePlayerStatus(playerstatus::kFailed,
                       { { kErrorKey, QVariant::fromValue(platform::Error::make(QString(), error ? error : 1, QStringLiteral("The audio file could not be played to its end."))) } });
}

// Pauses the player unit before the system it feeds is destroyed. Resetting mPlayerUnit is what
// makes prepareWithEffects build anew and play, pause and stop return early, since mMusicSystem
// itself is kept until buildSystem replaces it.
void SonvexFilePlayer::tearDownSystem()
{
    if (mPlayerUnit)
        mPlayerUnit->pausePlayer();
    if (mMusicSystem) {
        mMusicSystem->pause();
        mMusicSystem->destroySystem();
    }
    mPlayerUnit.reset();
}

// Hands over the settings kept in members, because the setters reach only a system or player unit
// that exists at the time.
void SonvexFilePlayer::buildSystem(int channels)
{
    mPlayerUnit = std::make_shared<QFPlayerUnit>(mPlayerURL);
    mPlayerUnit->setEnableCrossFade(mEnableCrossfade);
    mPlayerUnit->setCrossfadeDuration(mCrossfadeDuration);
    mOutputUnit = std::make_shared<QFPlayerOutput>();
    mMusicSystem = std::make_unique<QFMusicSystem>(mPlayerUnit, mOutputUnit, QFDefaultAudioSystem::EngineMaker());
    // The choice is remembered because replacing the file, muting and reloading effects depend on
    // it later.
    mUseAVAudioEngine = usesAVAudioEngineFor(channels, mPlayerURL);
    mMusicSystem->setUseAVAudioEngine(mUseAVAudioEngine);
    mMusicSystem->qualityConsultant().setRequiresDistortionControl(mRequiresDistortionControl);
    mMusicSystem->qualityConsultant().setPreampGainFactor(float(mPreampGainFactor));
    mMusicSystem->setEnableOutputDeviceFormatBasedOptimization(false);
    mMusicSystem->setEnableDynamicGainHandling(true);
    mMusicSystem->setSoftRendering(mSoftRendering);
    mPlayerUnit->setPlayerDelegate(this);
    mMusicSystem->setRenderDelegate(this);
}

void SonvexFilePlayer::prepareWithEffects(const QList<std::shared_ptr<SonvexEffect>> &effects, Completion completion)
{
    // Without a URL the sound counts as already ended: the completed status comes first, then the
    // end of playback, then a 0 to the caller.
    if (mPlayerURL.isEmpty()) {
        updatePlayerStatus(playerstatus::kCompleted);
        playbackDidCompleted();
        if (completion)
            completion(0);
        return;
    }
    mPrepared = false;
    const int channels = getChannelsCount(mPlayerURL);
    // Six channels force a rebuild, as the engine is chosen in buildSystem from the channel count
    // and suffix. The teardown clears mPlayerUnit, which leads past the reload below.
    if (channels == 6)
        tearDownSystem();
    mEffects = effects;
    if (mPlayerUnit) {
        mPlayerUnit->reloadPlayerWithURL(mPlayerURL);
        // The status becomes kPrepared below, after which play calls start and not resume, so a
        // paused system is set going again here.
        if (mStatus == playerstatus::kPaused)
            mMusicSystem->restartPlayback();
        updatePlayerStatus(playerstatus::kPrepared);
        mPrepared = true;
        if (completion)
            completion(0);
        return;
    }
    buildSystem(channels);
    // Until this completion runs mPrepared stays false, which keeps reloadEffects away from an
    // unfinished chain.
    mMusicSystem->prepareSystemWithEffects(effects, [this, alive = mAlive, completion](bool prepared) {
        if (!*alive)
            return;
        // A chain that could not be built is told, not taken for prepared.
        mPrepared = prepared;
        if (prepared)
            updatePlayerStatus(playerstatus::kPrepared);
        else
            updatePlayerStatus(playerstatus::kFailed,
                               { { kErrorKey, QVariant::fromValue(platform::Error::make(audioSystemErrorDomain(), kPrepareFailed, QStringLiteral("The sound's chain could not be built."))) } });
        if (completion)
            completion(prepared ? 0 : kPrepareFailed);
    });
}

void SonvexFilePlayer::replacePlayerWithURL(const QString &fileURL, Completion completion)
{
    mPlayerURL = fileURL;
    const int channels = getChannelsCount(fileURL);
    if (channels == 0) {
        if (completion)
            completion(0);
        return;
    }
    // Rebuilds for a new six-channel file, for a system on the AV engine and when no player unit
    // is left, with the effects of the last preparation. Going from one stereo file to another on
    // the other engine only swaps the file.
    if (channels == 6 || mUseAVAudioEngine || !mPlayerUnit) {
        tearDownSystem();
        prepareWithEffects(mEffects, std::move(completion));
        return;
    }
    if (mStatus == playerstatus::kPaused)
        mMusicSystem->restartPlayback();
    updatePlayerStatus(playerstatus::kPrepared);
    mPlayerUnit->reloadPlayerWithURL(mPlayerURL);
    if (completion)
        completion(0);
}

void SonvexFilePlayer::play()
{
    if (mStatus == playerstatus::kPlaying || !mMusicSystem || !mPlayerUnit)
        return;
    // Only a paused system is resumed; from any other status, such as kPrepared, it is started.
    // The player unit follows once the system has been told to run.
    if (mStatus == playerstatus::kPaused)
        mMusicSystem->resume();
    else
        mMusicSystem->start();
    mPlayerUnit->resumePlayer();
    updatePlayerStatus(playerstatus::kPlaying);
}

void SonvexFilePlayer::pause()
{
    if (mStatus == playerstatus::kPaused || !mMusicSystem || !mPlayerUnit)
        return;
    // The reverse order of play: the player unit is paused before the system it feeds.
    mPlayerUnit->pausePlayer();
    mMusicSystem->pause();
    updatePlayerStatus(playerstatus::kPaused);
}

void SonvexFilePlayer::stop()
{
    if (!mMusicSystem || !mPlayerUnit)
        return;
    mPlayerUnit->pausePlayer();
    mMusicSystem->pause();
}

void SonvexFilePlayer::seekToTime(double seconds)
{
    if (mPlayerUnit)
        mPlayerUnit->seekToTime(seconds);
}

// The change is made with the player unit held, and playing goes on after it as before.
void SonvexFilePlayer::withPlaybackHeld(const std::function<void()> &change)
{
    if (!mMusicSystem || !mPlayerUnit)
        return;
    // Copied before the change runs, so what is restored afterwards depends on the state before
    // it.
    const qint64 status = mStatus;
    if (status == playerstatus::kPlaying)
        mPlayerUnit->pausePlayer();
    change();
    // A paused system is paused again in case the change set it going.
    if (status == playerstatus::kPaused) {
        mMusicSystem->pause();
    } else if (status == playerstatus::kPlaying) {
        // On the AV engine the system may have stopped during the change, so it is resumed before
        // the player unit feeds it again.
        if (mUseAVAudioEngine && !mMusicSystem->isRunning())
            mMusicSystem->resumeSystemPlay();
        mPlayerUnit->resumePlayer();
    }
}

// Like the three calls after it, this goes through withPlaybackHeld, so it does nothing without a
// system and playing continues as before.
void SonvexFilePlayer::muteAllEffects()
{
    withPlaybackHeld([this] { mMusicSystem->muteAllEffects(); });
}

void SonvexFilePlayer::unMuteAllEffects()
{
    withPlaybackHeld([this] { mMusicSystem->unmuteAllEffects(); });
}

void SonvexFilePlayer::muteEffect(const std::shared_ptr<SonvexEffect> &effect)
{
    withPlaybackHeld([this, effect] { mMusicSystem->muteEffect(effect); });
}

void SonvexFilePlayer::unMuteEffect(const std::shared_ptr<SonvexEffect> &effect)
{
    withPlaybackHeld([this, effect] { mMusicSystem->unmuteEffect(effect); });
}

void SonvexFilePlayer::reloadEffects()
{
    if (!mPrepared || !mMusicSystem)
        return;
    // Both flags are captured by value, since mStatus may have moved on when the reload completes.
    // withPlaybackHeld does not fit here: it restores playback as soon as the change returns,
    // which can be before the reload is done.
    const bool wasPlaying = mStatus == playerstatus::kPlaying;
    const bool wasPaused = mStatus == playerstatus::kPaused;
    if (wasPlaying)
        mPlayerUnit->pausePlayer();
    mMusicSystem->reloadSystem([this, alive = mAlive, wasPlaying, wasPaused](bool) {
        if (!*alive)
            return;
        if (wasPaused) {
            mMusicSystem->pause();
        } else if (wasPlaying) {
            if (mUseAVAudioEngine && !mMusicSystem->isRunning())
                mMusicSystem->resumeSystemPlay();
            mPlayerUnit->resumePlayer();
        }
    });
}

void SonvexFilePlayer::setPreampGainFactor(double factor)
{
    // Kept as a double even without a system and narrowed to float only when passed on, here or in
    // buildSystem.
    mPreampGainFactor = factor;
    if (mMusicSystem)
        mMusicSystem->qualityConsultant().setPreampGainFactor(float(factor));
}

void SonvexFilePlayer::setRequiresDistortionControl(bool required)
{
    if (required == mRequiresDistortionControl)
        return;
    mRequiresDistortionControl = required;
    if (mMusicSystem)
        mMusicSystem->qualityConsultant().setRequiresDistortionControl(required);
}

void SonvexFilePlayer::setSoftRendering(bool soft)
{
    // A repeated value returns before the system is touched.
    if (soft == mSoftRendering)
        return;
    mSoftRendering = soft;
    if (mMusicSystem)
        mMusicSystem->setSoftRendering(soft);
}

void SonvexFilePlayer::setEnableCrossfade(bool enable)
{
    if (enable == mEnableCrossfade)
        return;
    // Crossfade belongs to the player unit, which tearDownSystem discards, so the member is what
    // carries the setting over to the next one.
    mEnableCrossfade = enable;
    if (mPlayerUnit)
        mPlayerUnit->setEnableCrossFade(enable);
}

void SonvexFilePlayer::setCrossfadeDuration(float seconds)
{
    // The exact comparison only filters repeats: 2.5 after 2.5 does nothing, while 2.6 is stored
    // and passed on.
    if (seconds == mCrossfadeDuration)
        return;
    mCrossfadeDuration = seconds;
    if (mPlayerUnit)
        mPlayerUnit->setCrossfadeDuration(seconds);
}
