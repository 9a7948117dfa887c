#include "PlayerDecoder.h"

#include <QLoggingCategory>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcPlayerDecoder, "pixmosa.platform.av")

// Decoding for playing uses two threads; more only cost setting up.
constexpr int kPlaybackDecoderThreads = 2;

} // namespace

PlayerDecoder::PlayerDecoder(PlayerAudioSource &sound)
    : mSound(sound), mSoundBlock(size_t(kSoundBlock * CompositionAudioReader::kChannels))
{
    mThread = std::thread([this] { run(); });
}

PlayerDecoder::~PlayerDecoder()
{
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mWake.notify_one();
    mThread.join();
}

void PlayerDecoder::setPictureHandler(std::function<void(quint64)> handler)
{
    std::lock_guard lock(mMutex);
    mPictureHandler = std::move(handler);
}

quint64 PlayerDecoder::setPlan(Plan plan)
{
    std::lock_guard lock(mMutex);
    mPlan = std::move(plan);
    mNextPicture = mPlan.from;
    mPicturesDone = mPlan.pictureSize.isEmpty() || !mPlan.contents;
    mKeyFrameNext = mPlan.keyFrameFirst;
    mQueue.clear();
    mPendingMix.reset();
    if (mPlan.sound) {
        mSound.restart(mPlan.from.convertedTo(CompositionAudioReader::kSampleRate).value());
        mSoundSeekPending = true;
    }
    mWake.notify_one();
    return ++mGeneration;
}

void PlayerDecoder::setAudioMix(const std::optional<AudioMix> &mix)
{
    std::lock_guard lock(mMutex);
    mPendingMix = mix;
}

std::optional<PlayerDecoder::Picture> PlayerDecoder::takeDue(const MediaTime &time)
{
    std::lock_guard lock(mMutex);
    const bool backwards = mPlan.step < MediaTime(0);
    std::optional<Picture> due;
    while (!mQueue.empty() && (backwards ? mQueue.front().time >= time : mQueue.front().time <= time)) {
        due = std::move(mQueue.front());
        mQueue.pop_front();
    }
    if (due)
        mWake.notify_one();
    return due;
}

std::optional<PlayerDecoder::Picture> PlayerDecoder::takeAll()
{
    std::lock_guard lock(mMutex);
    std::optional<Picture> last;
    if (!mQueue.empty())
        last = std::move(mQueue.back());
    mQueue.clear();
    mWake.notify_one();
    return last;
}

std::optional<MediaTime> PlayerDecoder::nextPictureTime()
{
    std::lock_guard lock(mMutex);
    return mQueue.empty() ? std::nullopt : std::optional<MediaTime>(mQueue.front().time);
}

bool PlayerDecoder::needsSound() const
{
    return mPlan.sound && mPlan.contents && mSound.ring().writable() >= kSoundBlock
        && mSound.ring().readable() < kSoundAhead;
}

bool PlayerDecoder::needsPicture() const
{
    return !mPicturesDone && mQueue.size() < kQueuedPictures;
}

void PlayerDecoder::run()
{
    std::unique_lock lock(mMutex);
    while (!mStopping) {
        if (needsSound())
            decodeSound(lock);
        else if (needsPicture())
            decodePicture(lock);
        else if (mPlan.sound)
            mWake.wait_for(lock, std::chrono::milliseconds(5)); // the output drains the ring
        else
            mWake.wait(lock);
    }
}

void PlayerDecoder::readersFor(const std::shared_ptr<const PlayerItem::Contents> &contents)
{
    if (contents == mReadersContents)
        return;
    mReadersContents = contents;
    mPictures = std::make_unique<CompositionReader>(contents->composition, contents->videoComposition, kPlaybackDecoderThreads);
    mSoundReader = std::make_unique<CompositionAudioReader>(contents->composition, contents->audioMix);
}

// Decodes one block into the ring, outside the lock; a block of a plan that
// was replaced meanwhile is dropped.
void PlayerDecoder::decodeSound(std::unique_lock<std::mutex> &lock)
{
    const quint64 generation = mGeneration;
    const std::shared_ptr<const PlayerItem::Contents> contents = mPlan.contents;
    const bool seek = std::exchange(mSoundSeekPending, false);
    const MediaTime from = mPlan.from;
    const std::optional<std::optional<AudioMix>> mix = std::exchange(mPendingMix, std::nullopt);
    lock.unlock();
    readersFor(contents);
    if (seek)
        mSoundReader->seek(from);
    if (mix)
        mSoundReader->setAudioMix(*mix);
    mSoundReader->read(mSoundBlock.data(), kSoundBlock);
    lock.lock();
    if (generation == mGeneration)
        mSound.ring().write(mSoundBlock.data(), kSoundBlock);
}

void PlayerDecoder::decodePicture(std::unique_lock<std::mutex> &lock)
{
    const quint64 generation = mGeneration;
    const Plan plan = mPlan;
    const MediaTime time = mNextPicture;
    const bool keyFrame = mKeyFrameNext;
    lock.unlock();
    readersFor(plan.contents);
    mPictures->setKeepsGroups(plan.step < MediaTime(0));
    // At its very end the item still shows its last picture.
    const MediaTime end = plan.contents->composition.duration();
    const MediaTime shown = time >= end && end > MediaTime(0) ? end - MediaTime(1, 1'000'000) : time;
    const Result<QImage> image = mPictures->frameAt(shown, plan.pictureSize,
                                                    keyFrame ? CompositionReader::Precision::KeyFrame : CompositionReader::Precision::Exact);
    lock.lock();
    if (generation != mGeneration)
        return;
    if (!image) {
        qCWarning(lcPlayerDecoder) << "A picture cannot be shown:" << image.error().localizedDescription();
        mPicturesDone = true;
        return;
    }
    mQueue.push_back({ time, *image, !keyFrame });
    if (keyFrame) {
        mKeyFrameNext = false;
    } else {
        MediaTime next = time + plan.step;
        if (next < MediaTime(0) && time > MediaTime(0))
            next = MediaTime(0); // backwards, the very start is shown last
        mPicturesDone = plan.step.isZero() || next < MediaTime(0) || next >= plan.contents->composition.duration();
        mNextPicture = next;
    }
    if (mPictureHandler)
        mPictureHandler(generation);
}

} // namespace platform
