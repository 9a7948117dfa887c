/*
 * Plays one media file through an output unit, with an effect processor between the file's item
 * and the output. Loading a URL resets the item, and preparing defers the file check to the event
 * loop, which then marks the player prepared and starts it. From there the output's thread calls
 * render(), which pulls the item and hands each block to the processor. mStatus decides which of
 * play() and pause() may act, while mPlaying alone tells render() whether to give sound or
 * silence.
 */
#include "helper/audioengine/SonvexAVPlayer.h"

#include "AudioEngineLog.h"
#include "helper/audioengine/QFAudioSystemError.h"
#include "helper/audioengine/SonvexAVAudioProcessor.h"
#include "platform/audio/AudioFilePlayerUnit.h"
#include "platform/audio/HalOutputUnit.h"
#include "platform/av/AudioFileReader.h"
#include "platform/av/MediaAsset.h"
#include "platform/av/MovieError.h"

#include <QTimer>

#include <algorithm>

SonvexAVPlayer::SonvexAVPlayer(const QString &fileURL)
{
    loadPlayerWithURL(fileURL);
}

SonvexAVPlayer::~SonvexAVPlayer()
{
    *mAlive = false;
    // The output's callback uses this object's item and processor, so the output has to go before
    // those members are destroyed.
    mOutput.reset();
}

void SonvexAVPlayer::updatePlayerStatus(qint64 status, const QVariantMap &info)
{
    mStatus = status;
    if (mDelegate)
        mDelegate->playerStatusDidChange(status, info);
}

// The output stops before the item it renders is replaced.
void SonvexAVPlayer::loadPlayerWithURL(const QString &fileURL)
{
    mOutput.reset();
    mPlaying = false;
    mFileURL = fileURL;
    mStartSeconds = 0;
    mItem = std::make_unique<platform::AudioFilePlayerUnit>();
    mItem->setOutputFormat(0, { kSampleRate, kChannels });
    mItem->initialize();
    updatePlayerStatus(playerstatus::kCreated);
}

void SonvexAVPlayer::prepareWithEffects(const QList<std::shared_ptr<SonvexEffect>> &effects, const Completion &completion)
{
    mEffects = effects;
    // The zero timer lets the caller return first, so the completion below runs before the item is
    // opened. The alive flag covers a player deleted in between.
    QTimer::singleShot(0, [this, alive = mAlive] {
        if (*alive)
            itemDidBecomeReady();
    });
    if (completion)
        completion(0);
}

// An item that cannot be read is left alone; one without sound plays without effects.
void SonvexAVPlayer::itemDidBecomeReady()
{
    platform::Result<std::unique_ptr<platform::AudioFileReader>> reader = platform::AudioFileReader::open(mFileURL);
    mHasSound = bool(reader);
    if (!reader && reader.error().code() != platform::kMovieNoAudio) {
        qCWarning(lcAudioEngine) << "The media item" << mFileURL << "cannot be played:" << reader.error().localizedDescription();
        return;
    }
    if (!mHasSound) {
        mFileRate = kSampleRate;
        // With no audio frames to count, the length is worked out from the asset's duration at the
        // playback rate, so duration() and seeking work the same for silent items.
        mFileFrames = qint64(platform::MediaAsset(mFileURL).duration().seconds() * kSampleRate);
        updatePlayerStatus(playerstatus::kPrepared);
        play();
        return;
    }
    mFileRate = (*reader)->fileSampleRate();
    mFileFrames = (*reader)->lengthFrames();
    if (mItem->setScheduledFile(mFileURL))
        return;
    if (!mProcessor) {
        mProcessor = std::make_unique<SonvexAVAudioProcessor>(mEffects);
        mProcessor->prepare({ kSampleRate, kChannels });
    }
    updatePlayerStatus(playerstatus::kPrepared);
    play();
}

bool SonvexAVPlayer::scheduleFrom(double seconds)
{
    mStartSeconds = std::clamp(seconds, 0.0, duration());
    // Regions are counted at the file's own rate. In a 10 second file at 44100 Hz, 2.5 seconds is
    // frame 110250, leaving 330750 frames to schedule; a request for 12 seconds is clamped to 10.
    const qint64 frame = qint64(mStartSeconds * mFileRate);
    mSilentFrames = 0;
    if (!mHasSound)
        return true;
    if (mItem->scheduleRegion(frame, mFileFrames - frame, {}) != platform::audiostatus::kNoError)
        return false;
    return mItem->startAtNextRender() == platform::audiostatus::kNoError;
}

void SonvexAVPlayer::play()
{
    if (mStatus != playerstatus::kPrepared && mStatus != playerstatus::kPaused)
        return;
    // Only a prepared item is scheduled here. A paused one still has its region and carries on
    // from where it stood.
    if (mStatus == playerstatus::kPrepared && !scheduleFrom(mStartSeconds))
        return;
    if (!mOutput) {
        auto output = platform::HalOutputUnit::defaultOutput();
        output->setInputFormat(0, { kSampleRate, kChannels });
        output->setOutputFormat(0, { kSampleRate, kChannels });
        output->setLatencyMilliseconds(100);
        output->setInputCallback(0, [this](platform::AudioBuffers &buffers, qint64) { return render(buffers); });
        platform::Error error = platform::Error::make(audioSystemErrorDomain(), output->initialize(), QString());
        if (error.code() == 0)
            error = output->start();
        if (error) {
            updatePlayerStatus(playerstatus::kFailed, { { QStringLiteral("Error"), QVariant::fromValue(error) } });
            return;
        }
        mOutput = std::move(output);
    }
    // The output is already running by now and has been given silence; setting the flag lets the
    // item through.
    mPlaying = true;
    updatePlayerStatus(playerstatus::kPlaying);
}

void SonvexAVPlayer::pause()
{
    if (mStatus != playerstatus::kPlaying)
        return;
    // The output keeps running while paused, and because render() then skips the item, its
    // position holds.
    mPlaying = false;
    updatePlayerStatus(playerstatus::kPaused);
}

void SonvexAVPlayer::stop()
{
    mPlaying = false;
}

double SonvexAVPlayer::duration() const
{
    return mFileRate > 0 ? double(mFileFrames) / mFileRate : 0;
}

double SonvexAVPlayer::currentTime() const
{
    // The item is rendered at kSampleRate, so the frames played are divided by that rate and not
    // by the file's. A negative play time counts as zero.
    const qint64 played = mHasSound ? mItem->currentPlayTime() : mSilentFrames.load();
    return mStartSeconds + double(std::max<qint64>(0, played)) / kSampleRate;
}

void SonvexAVPlayer::seekToTime(double seconds)
{
    if (mFileRate > 0)
        scheduleFrom(seconds);
}

// On the output's thread: the item's next frames through the processing step.
platform::AudioStatus SonvexAVPlayer::render(platform::AudioBuffers &buffers)
{
    if (!mPlaying.load() || !mHasSound) {
        buffers.silence();
        if (mPlaying.load())
            mSilentFrames.fetch_add(buffers.frames());
        return platform::audiostatus::kNoError;
    }
    mItem->render(0, buffers, mSampleTime);
    mSampleTime += buffers.frames();
    // When the processor declines, the buffers still hold the item's own sound, so playback goes
    // on without effects.
    if (mProcessor && mProcessor->process(buffers))
        mProcessed.fetch_add(1);
    return platform::audiostatus::kNoError;
}
