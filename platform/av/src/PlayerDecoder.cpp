#include "PlayerDecoder.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcPlayerDecoder, "pixmosa.platform.av")

// The decoder's threads for playing: one decodes a 1080p picture in a few
// milliseconds, far within the time of a picture at up to 30 a second, and
// each further thread holds pictures and tables of its own (about 7 MiB at
// 1080p, twice that once playing). Faster movies take a second one.
int playbackDecoderThreads(const PlayerItem::Contents &contents)
{
    return contents.frameDuration() < MediaTime(1, 30) ? 2 : 1;
}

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
    mNextTake.reset();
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
    if (mNextTake || mQueue.size() <= kRefillAt)
        mFilling = true;
    if (mQueue.size() <= (mNextTake ? kRunningLow : kRefillAt))
        mWake.notify_one();
    return last;
}

std::optional<MediaTime> PlayerDecoder::nextPictureTime()
{
    std::lock_guard lock(mMutex);
    return mQueue.empty() ? std::nullopt : std::optional<MediaTime>(mQueue.front().time);
}

void PlayerDecoder::expectTakeAt(std::chrono::steady_clock::time_point moment)
{
    std::lock_guard lock(mMutex);
    mNextTake = moment;
    // A thread that waits for no moment is woken to wait for this one.
    if (mWaitsUntimed)
        mWake.notify_one();
}

void PlayerDecoder::letGo(QImage picture)
{
    if (picture.isNull())
        return;
    std::lock_guard lock(mMutex);
    mShown.push_back(std::move(picture));
    if (mWaitsUntimed)
        mWake.notify_one();
}

void PlayerDecoder::letGoOfShownPictures(std::unique_lock<std::mutex> &lock)
{
    mLettingGo.swap(mShown);
    lock.unlock();
    mLettingGo.clear();
    lock.lock();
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

bool PlayerDecoder::needsWarming() const
{
    return mNextTake && !mQueue.empty() && !mQueue.front().warmed
        && std::chrono::steady_clock::now() >= *mNextTake - kReadAhead;
}

void PlayerDecoder::run()
{
    std::unique_lock lock(mMutex);
    while (!mStopping) {
        if (!mShown.empty())
            letGoOfShownPictures(lock);
        else if (needsSound())
            decodeSound(lock);
        else if (needsPicture())
            decodePicture(lock);
        else if (needsWarming())
            warmFrontPicture(lock);
        else
            waitForWork(lock);
    }
}

// While the player says when it takes its next picture: until the moment
// to read that picture, then until the moment to fill the queue again
// after it was taken. A player later than that, or at the end of its
// pictures, wakes the thread itself. With sound, at least every 5 ms, as
// the output drains the ring meanwhile.
void PlayerDecoder::waitForWork(std::unique_lock<std::mutex> &lock)
{
    const auto now = std::chrono::steady_clock::now();
    if (mNextTake && (mPicturesDone || now >= *mNextTake + kRefillAfter))
        mNextTake.reset();
    std::optional<std::chrono::steady_clock::time_point> until;
    if (mNextTake) {
        const bool warms = !mQueue.empty() && !mQueue.front().warmed;
        until = warms ? *mNextTake - kReadAhead : *mNextTake + kRefillAfter;
    }
    if (mPlan.sound)
        until = std::min(until.value_or(now + kSoundPoll), now + kSoundPoll);
    if (until) {
        mWake.wait_until(lock, *until);
        return;
    }
    mWaitsUntimed = true;
    mWake.wait(lock);
    mWaitsUntimed = false;
}

// Reads the part of the next picture that the player will draw, outside
// the lock: the picture is not written again once queued.
void PlayerDecoder::warmFrontPicture(std::unique_lock<std::mutex> &lock)
{
    Picture &front = mQueue.front();
    front.warmed = true;
    const QImage image = front.image;
    const QRect part = front.changed & image.rect();
    lock.unlock();
    constexpr int kPixelsALine = 16; // 64 bytes of 32-bit pixels
    quint32 sum = 0;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto *row = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        for (int x = part.left(); x <= part.right(); x += kPixelsALine)
            sum += row[x];
    }
    mWarmedSum.store(sum, std::memory_order_relaxed);
    lock.lock();
}

void PlayerDecoder::readersFor(const std::shared_ptr<const PlayerItem::Contents> &contents)
{
    if (contents == mReadersContents)
        return;
    mReadersContents = contents;
    mPictures = std::make_unique<CompositionReader>(contents->composition, contents->videoComposition,
                                                    playbackDecoderThreads(*contents));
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
