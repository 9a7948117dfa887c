/*
 * Wraps a high-resolution player that the plug-in's factory makes and passes calls on to it.
 * Without a factory or a player the object still exists, but commands do nothing, times read 0 and
 * the album art is empty. The one answer it handles itself is that of replacePlayerWithURL, which
 * updates mStatus.
 */
#include "helper/audioengine/SonvexHighResFilePlayerInterface.h"

#include "helper/audioengine/SonvexHighResFilePlayerPlugin.h"

std::unique_ptr<SonvexHighResFilePlayerInterface> SonvexHighResFilePlayerInterface::withPlayerItemURL(const QString &fileURL,
                                                                                                      const SonvexHighResFilePlayerPlugin &plugin)
{
    // An empty URL is the only case that gives null, so a result does not prove that there is a
    // player behind it.
    if (fileURL.isEmpty())
        return nullptr;
    SonvexHighResFilePlayerFactory *factory = plugin.factory();
    return std::unique_ptr<SonvexHighResFilePlayerInterface>(
        new SonvexHighResFilePlayerInterface(fileURL, factory ? factory->playerWithItemURL(fileURL) : nullptr));
}

SonvexHighResFilePlayerInterface::SonvexHighResFilePlayerInterface(const QString &fileURL, std::unique_ptr<SonvexHighResAudioPlayer> player)
    : mPlayerURL(fileURL), mPlayer(std::move(player))
{
}

// Clears the flag shared with callbacks from replacePlayerWithURL, so that an answer arriving
// later leaves this object's members alone.
SonvexHighResFilePlayerInterface::~SonvexHighResFilePlayerInterface()
{
    *mAlive = false;
}

void SonvexHighResFilePlayerInterface::prepareWithEffects(const QList<std::shared_ptr<SonvexEffect>> &effects, const Completion &completion)
{
    // Without a player the completion is not called, so a caller must not wait for it.
    if (mPlayer)
        mPlayer->prepareWithEffects(effects, completion);
}

void SonvexHighResFilePlayerInterface::play()
{
    if (mPlayer)
        mPlayer->play();
}

void SonvexHighResFilePlayerInterface::pause()
{
    if (mPlayer)
        mPlayer->pause();
}

void SonvexHighResFilePlayerInterface::stop()
{
    if (mPlayer)
        mPlayer->stop();
}

void SonvexHighResFilePlayerInterface::muteAllEffects()
{
    if (mPlayer)
        mPlayer->muteAllEffects();
}

void SonvexHighResFilePlayerInterface::unMuteAllEffects()
{
    if (mPlayer)
        mPlayer->unMuteAllEffects();
}

void SonvexHighResFilePlayerInterface::muteEffect(const std::shared_ptr<SonvexEffect> &effect)
{
    if (mPlayer)
        mPlayer->muteEffect(effect);
}

void SonvexHighResFilePlayerInterface::unMuteEffect(const std::shared_ptr<SonvexEffect> &effect)
{
    if (mPlayer)
        mPlayer->unMuteEffect(effect);
}

void SonvexHighResFilePlayerInterface::reloadEffects()
{
    if (mPlayer)
        mPlayer->reloadEffects();
}

void SonvexHighResFilePlayerInterface::seekToTime(double seconds)
{
    if (mPlayer)
        mPlayer->seekToTime(seconds);
}

double SonvexHighResFilePlayerInterface::duration() const
{
    return mPlayer ? mPlayer->duration() : 0;
}

double SonvexHighResFilePlayerInterface::currentTime() const
{
    return mPlayer ? mPlayer->currentTime() : 0;
}

void SonvexHighResFilePlayerInterface::setDelegate(SonvexPlayerDelegate *delegate)
{
    // The delegate is not remembered here; one set while there is no player is lost.
    if (mPlayer)
        mPlayer->setDelegate(delegate);
}

void SonvexHighResFilePlayerInterface::setRequiresDistortionControl(bool required)
{
    if (mPlayer)
        mPlayer->setRequiresDistortionControl(required);
}

void SonvexHighResFilePlayerInterface::replacePlayerWithURL(const QString &fileURL, const ReplaceCompletion &completion)
{
    // The URL is taken over even without a player, in which case the completion is not called.
    mPlayerURL = fileURL;
    if (!mPlayer)
        return;
    mPlayer->replacePlayerWithURL(mPlayerURL, [this, alive = mAlive, completion](qint32 flag, const QVariant &object) {
        // The flag is tested first because mStatus belongs to an object that may be gone. Any
        // answer other than 0 counts as prepared.
        if (*alive && flag != 0)
            mStatus = playerstatus::kPrepared;
        // The caller gets its answer even if this object has been destroyed, since the lambda
        // holds its own copy of the completion.
        if (completion)
            completion(flag, object);
    });
}

QImage SonvexHighResFilePlayerInterface::albumArtImage() const
{
    return mPlayer ? mPlayer->albumArtImage() : QImage();
}
