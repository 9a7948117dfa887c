/*
 * Plays audio that a provider supplies in memory, through a music system with effects. The player
 * is itself the data source of the chain: its source unit calls pullData(), which passes the
 * request on to the provider. Preparing builds the system, and play, pause and stop drive it and
 * report each new status to the delegate. Mute and reload calls do nothing until a system exists.
 */
#include "helper/audioengine/SonvexBufferPlayer.h"

#include "helper/audioengine/QFMusicSystem.h"
#include "helper/audioengine/SonvexAudioFactory.h"
#include "helper/audioengine/SonvexAudioProvider.h"
#include "helper/audioengine/SonvexFormatConverter.h"

SonvexBufferPlayer::SonvexBufferPlayer(SonvexAudioProvider *provider) : mProvider(provider) {}

SonvexBufferPlayer::~SonvexBufferPlayer()
{
    *mAlive = false;
    // The source unit holds a plain pointer to this player, so the system is taken down while the
    // player can still answer it.
    if (mAudioSystem)
        mAudioSystem->destroySystem();
}

void SonvexBufferPlayer::prepareWithEffects(const QList<std::shared_ptr<SonvexEffect>> &effects, Completion completion)
{
    // A repeated call is ignored until stop() clears the flag, after which a new system can be
    // built.
    if (mPrepared)
        return;
    mPrepared = true;
    mSourceUnit = std::make_shared<SonvexFormatConverter>(static_cast<SonvexAudioDataSource *>(this));
    mDestinationUnit = SonvexAudioFactory::defaultSystemUnit();
    mAudioSystem = std::make_unique<QFMusicSystem>(mSourceUnit, mDestinationUnit, QFDefaultAudioSystem::EngineMaker());
    mAudioSystem->setRenderDelegate(this);
    mAudioSystem->setEnableDynamicGainHandling(true);
    mAudioSystem->setSoftRendering(mSoftRendering);
    // Without a provider the format stays at zero rate and zero channels. Both sides of the system
    // get the same format, and they get it before the chain is prepared.
    const platform::AudioFormat format = mProvider ? mProvider->audiodataFormat() : platform::AudioFormat { 0, 0 };
    mAudioSystem->setInputFormatDescription(format);
    mAudioSystem->setOutputFormatDescription(format);
    mAudioSystem->prepareSystemWithEffects(effects, [alive = mAlive, completion](bool) {
        if (*alive && completion)
            completion(0);
    });
}

void SonvexBufferPlayer::updatePlayerStatus(qint64 status)
{
    mStatus = status;
    if (mDelegate)
        mDelegate->playerStatusDidChange(status, {});
}

void SonvexBufferPlayer::play()
{
    if (mAudioSystem)
        mAudioSystem->start();
    updatePlayerStatus(playerstatus::kPlaying);
}

void SonvexBufferPlayer::pause()
{
    if (mAudioSystem)
        mAudioSystem->pause();
    updatePlayerStatus(playerstatus::kPaused);
}

void SonvexBufferPlayer::stop()
{
    if (mAudioSystem) {
        mAudioSystem->pause();
        mAudioSystem->destroySystem();
    }
    mPrepared = false;
    updatePlayerStatus(playerstatus::kCompleted);
}

void SonvexBufferPlayer::muteAllEffects()
{
    if (mAudioSystem)
        mAudioSystem->muteAllEffects();
}

void SonvexBufferPlayer::unMuteAllEffects()
{
    if (mAudioSystem)
        mAudioSystem->unmuteAllEffects();
}

void SonvexBufferPlayer::muteEffect(const std::shared_ptr<SonvexEffect> &effect)
{
    if (mAudioSystem)
        mAudioSystem->muteEffect(effect);
}

void SonvexBufferPlayer::unMuteEffect(const std::shared_ptr<SonvexEffect> &effect)
{
    if (mAudioSystem)
        mAudioSystem->unmuteEffect(effect);
}

void SonvexBufferPlayer::reloadEffects()
{
    if (mAudioSystem)
        mAudioSystem->reloadSystem();
}

void SonvexBufferPlayer::setSoftRendering(bool soft)
{
    if (soft == mSoftRendering)
        return;
    // The choice is kept even when there is no system yet, and prepareWithEffects() hands it to
    // the one it builds.
    mSoftRendering = soft;
    if (mAudioSystem)
        mAudioSystem->setSoftRendering(soft);
}

platform::AudioStatus SonvexBufferPlayer::pullData(platform::AudioBuffers &buffers, quint32 frames, qint64)
{
    // Silence with a success status keeps the chain running when there is nothing to play.
    if (!mProvider) {
        buffers.silence();
        return platform::audiostatus::kNoError;
    }
    return mProvider->fillAudioData(buffers, frames);
}
