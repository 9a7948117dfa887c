#include "PlayerDecoder.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcPlayerDecoder, "pixmosa.platform.av")

// Decoding for playing uses two threads; more only cost setting up.
constexpr int kPlaybackDecoderThreads = 2;

// The columns from `left` to `right` (inclusive) that hold a pixel of the
// row that differs, narrowed; false when the rows are equal.
bool narrowToDifference(const quint32 *before, const quint32 *after, int width, int &left, int &right)
{
    if (std::memcmp(before, after, size_t(width) * 4) == 0)
        return false;
    int first = 0;
    while (first < left && before[first] == after[first])
        ++first;
    int last = width - 1;
    while (last > right && before[last] == after[last])
        --last;
    left = first;
    right = last;
    return true;
}

// The smallest rectangle that holds every pixel in which the pictures
// differ: all of `after` when they are not of one size and format.
QRect changedRect(const QImage &before, const QImage &after)
{
    if (before.isNull() || before.size() != after.size() || before.format() != after.format() || after.depth() != 32)
        return after.rect();
    int top = -1;
    int bottom = -1;
    int left = after.width();
    int right = -1;
    for (int y = 0; y < after.height(); ++y) {
        const auto *a = reinterpret_cast<const quint32 *>(before.constScanLine(y));
        const auto *b = reinterpret_cast<const quint32 *>(after.constScanLine(y));
        if (narrowToDifference(a, b, after.width(), left, right)) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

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
    mFilling = true;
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
    const auto notDue = std::find_if(mQueue.begin(), mQueue.end(), [&](const Picture &picture) {
        return backwards ? picture.time < time : picture.time > time;
    });
    return takeUpTo(notDue);
}

std::optional<PlayerDecoder::Picture> PlayerDecoder::takeAll()
{
    std::lock_guard lock(mMutex);
    mWake.notify_one();
    return takeUpTo(mQueue.end());
}

std::optional<PlayerDecoder::Picture> PlayerDecoder::takeUpTo(std::deque<Picture>::iterator end)
{
    if (end == mQueue.begin())
        return std::nullopt;
    Picture last = std::move(*std::prev(end));
    for (auto skipped = mQueue.begin(); skipped != std::prev(end); ++skipped)
        last.changed |= skipped->changed;
    mQueue.erase(mQueue.begin(), end);
    if (!mFilling && mQueue.size() <= kRefillAt) {
        mFilling = true;
        mWake.notify_one();
    }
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
    return !mPicturesDone && mFilling && mQueue.size() < kQueuedPictures;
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
    const QRect changed = image && generation == mLastPictureGeneration ? changedRect(mLastPicture, *image)
                                                                        : QRect(QPoint(), image ? image->size() : QSize());
    mLastPicture = image ? *image : QImage();
    mLastPictureGeneration = generation;
    lock.lock();
    if (generation != mGeneration)
        return;
    if (!image) {
        qCWarning(lcPlayerDecoder) << "A picture cannot be shown:" << image.error().localizedDescription();
        mPicturesDone = true;
        return;
    }
    mQueue.push_back({ time, *image, !keyFrame, changed });
    mFilling = mQueue.size() < kQueuedPictures;
    if (keyFrame) {
        mKeyFrameNext = false;
    } else {
        MediaTime next = time + plan.step;
        if (next < MediaTime(0) && time > MediaTime(0))
            next = MediaTime(0); // backwards, the very start is shown last
        mPicturesDone = plan.step.isZero() || next < MediaTime(0) || next >= plan.contents->composition.duration();
        mNextPicture = next;
    }
    // Pictures that join a queue already waiting are shown by the player's
    // ticks; only the first one may be awaited.
    if (mPictureHandler && mQueue.size() == 1)
        mPictureHandler(generation);
}

} // namespace platform
