/*
 * Plays an item: works out the present time, has the decoder make pictures and sound from there,
 * shows pictures when due and calls observers. Changes of position or item follow one order:
 * settle the time, stop the sound, set the origin, hand the decoder a new plan, start the sound
 * again. Two numbers keep late work out: mPlan marks the decoder's current plan, mTicks the
 * current series of ticks.
 */
#include "platform/av/Player.h"

#include "PlayerAudioSource.h"
#include "PlayerDecoder.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcPlayer, "pixmosa.platform.av")

constexpr qint32 kSoundScale = AudioOutput::kSampleRate;
// The longest a playing player without pictures waits between ticks.
constexpr double kLongestQuietTick = 0.5;

void logSilenceOnce(const QString &reason)
{
    static std::once_flag logged;
    std::call_once(logged, [&reason] { qCInfo(lcPlayer).noquote() << "Movies play without sound:" << reason; });
}

} // namespace

Player::Player(std::shared_ptr<PlayerItem> item, Clock &clock, AudioOutput &output)
    : mClock(clock), mOutput(output), mSound(std::make_unique<PlayerAudioSource>()), mDecoder(std::make_unique<PlayerDecoder>(*mSound))
{
    mDecoder->setPictureHandler([this, alive = std::weak_ptr<bool>(mAlive)](quint64 plan) {
        // The handler runs on the decoder's thread, so the work moves to the main thread; by then
        // the player may be gone, which the weak pointer tells.
        dispatchMain([this, alive, plan] {
            if (alive.lock())
                pictureReady(plan);
        });
    });
    replaceCurrentItem(item);
}

Player::~Player()
{
    stopSound();
    mAlive.reset();
    if (mVideoOutput)
        mVideoOutput->detach();
    if (mItem)
        mItem->setPlayer(nullptr);
    // Joins the decoding thread, which writes into mSound and may still call the picture handler,
    // while the members it uses exist.
    mDecoder.reset();
}

MediaTime Player::duration() const
{
    return mItem ? mItem->duration() : MediaTime(0);
}

MediaTime Player::step() const
{
    const MediaTime frame = mItem ? mItem->frameDuration() : MediaTime(1, 30);
    // Whole rates keep the frame's own timescale and stay exact: 1001/30000 s at rate -2 steps by
    // -2002/30000. Rate 0 gives a zero step, on which the decoder stops after one exact picture.
    if (mRate == std::trunc(mRate) && std::abs(mRate) < 1000)
        return MediaTime(frame.value() * qint64(mRate), frame.timescale());
    return MediaTime::fromSeconds(frame.seconds() * mRate, kSoundScale);
}

MediaTime Player::currentTime() const
{
    if (!mItem)
        return MediaTime(0);
    // The time holds here while paused, and with sound until the first block is heard. Otherwise
    // it may be reckoned from the clock: origin 10 s, rate -2 and 3 s elapsed give 4 s.
    MediaTime time = mOrigin;
    if (mRate != 0.0 && mPlaysSound && !mClock.followsPlayer()) {
        if (const std::optional<qint64> heard = mSound->heardMoment(mOutput.playedFrames()))
            time = MediaTime(*heard, kSoundScale);
    } else if (mRate != 0.0) {
        time = mOrigin + MediaTime::fromSeconds((mClock.now() - mOriginClock) * mRate, kSoundScale);
    }
    return std::clamp(time, MediaTime(0), duration());
}

std::optional<qint64> Player::streamFrameOfItemTime(const MediaTime &time) const
{
    if (!mPlaysSound)
        return std::nullopt;
    return mSound->streamFrameOfMoment(time.convertedTo(kSoundScale).value());
}

void Player::plan(const MediaTime &from, bool keyFrameFirst)
{
    PlayerDecoder::Plan plan;
    plan.contents = mItem ? mItem->contents() : nullptr;
    plan.pictureSize = mVideoOutput && mItem ? mVideoOutput->size() : QSize();
    plan.from = from;
    plan.step = step();
    plan.keyFrameFirst = keyFrameFirst;
    plan.sound = mPlaysSound;
    // setPlan() empties the decoder's queue and numbers the plan; pictureReady() drops pictures
    // announced under an older number.
    mPlan = mDecoder->setPlan(std::move(plan));
}

// Comes after plan(), which restarts the source when there is sound: that is allowed only while
// the output does not ask it, so stopSound() must come before plan().
void Player::startSound()
{
    if (mPlaysSound && !mSoundAdded) {
        mOutput.addSource(mSound.get());
        mSoundAdded = true;
    }
}

void Player::stopSound()
{
    if (mSoundAdded) {
        mOutput.removeSource(mSound.get());
        mSoundAdded = false;
    }
}

void Player::setRate(double rate)
{
    // Read before anything changes, as currentTime() depends on the old rate, origin and sound
    // anchors.
    const MediaTime now = currentTime();
    stopSound();
    mOrigin = now;
    mOriginClock = mClock.now();
    mLastTime = now;
    mRate = std::isfinite(rate) ? rate : 0.0;
    const bool heard = mRate == 1.0 && mOutput.ensureAvailable();
    mPlaysSound = mItem && heard;
    if (mRate == 1.0 && !heard)
        logSilenceOnce(mOutput.unavailableReason());
    // Makes waiting ticks stale, also when the new rate is 0 and no new series starts.
    ++mTicks;
    if (mItem) {
        plan(now);
        startSound();
        if (mRate != 0.0)
            startTicks();
    }
    callPeriodicObservers(now, true);
}

void Player::seekToTime(const MediaTime &time, const MediaTime &toleranceBefore, const MediaTime &toleranceAfter,
                        std::function<void(bool finished)> completion)
{
    finishSeek(false);
    const MediaTime target = std::clamp(time, MediaTime(0), duration());
    stopSound();
    mOrigin = target;
    mOriginClock = mClock.now();
    mLastTime = target;
    // Any tolerance lets a key frame come first; the exact picture follows it.
    plan(target, toleranceBefore > MediaTime(0) || toleranceAfter > MediaTime(0));
    startSound();
    // pictureReady() ends the seek at the first picture of this plan. With no picture to wait for,
    // the completion is posted and does not run inside this call.
    if (mVideoOutput && mItem) {
        mSeekPlan = mPlan;
        mSeekCompletion = std::move(completion);
    } else if (completion) {
        dispatchMain([alive = std::weak_ptr<bool>(mAlive), completion = std::move(completion)] {
            if (alive.lock())
                completion(true);
        });
    }
    callPeriodicObservers(target, true);
}

void Player::finishSeek(bool finished)
{
    mSeekPlan.reset();
    // Taken out before it is called, so that a completion may start another seek.
    if (std::function<void(bool)> completion = std::exchange(mSeekCompletion, {}))
        completion(finished);
}

void Player::replaceCurrentItem(const std::shared_ptr<PlayerItem> &item)
{
    finishSeek(false);
    const MediaTime position = currentTime();
    stopSound();
    if (mItem) {
        mItem->setPosition(position);
        mItem->setPlayer(nullptr);
    }
    mItem = item;
    MediaTime from(0);
    if (mItem) {
        // An item with a position of its own resumes there; another takes over the old time, cut
        // to its length: 12 s becomes 8 s in an item of 8 s.
        from = mItem->hasPosition() ? mItem->mPosition : std::min(position, mItem->duration());
        mItem->setPlayer(this);
    }
    mOrigin = from;
    mOriginClock = mClock.now();
    mLastTime = from;
    mPlaysSound = mItem && mRate == 1.0 && mOutput.ensureAvailable();
    ++mTicks;
    plan(from);
    startSound();
    if (mItem && mRate != 0.0)
        startTicks();
}

void Player::itemAudioMixChanged()
{
    // Needs no new plan: the mix applies from a block decoded later, and sound already in the ring
    // keeps the old one.
    mDecoder->setAudioMix(mItem->audioMix());
}

void Player::itemVideoCompositionChanged()
{
    const MediaTime now = currentTime();
    stopSound();
    // A plan with sound discards the anchors, so currentTime() rests on this origin until sound is
    // heard again. mLastTime stays, so boundary times passed since the last tick are still
    // noticed.
    mOrigin = now;
    mOriginClock = mClock.now();
    plan(now);
    startSound();
}

void Player::outputResized()
{
    itemVideoCompositionChanged();
}

std::shared_ptr<PlayerVideoOutput> Player::videoOutput(QSize size)
{
    if (!mVideoOutput) {
        mVideoOutput.reset(new PlayerVideoOutput(*this, size));
        outputResized();
    } else {
        mVideoOutput->setSize(size);
    }
    return mVideoOutput;
}

void Player::removeVideoOutput()
{
    if (!mVideoOutput)
        return;
    // Others may still hold the output, so it is cut off from the player before the pointer is
    // dropped.
    mVideoOutput->detach();
    mVideoOutput.reset();
    outputResized();
}

void Player::startTicks()
{
    // A new number ends the series before it, so only one series of ticks runs.
    scheduleTick(++mTicks);
}

// The next tick comes when the next picture is due (it is shown on time),
// else a frame later. A player that shows no pictures wakes only when an
// observer is to be called or the end comes, and at least twice a second.
void Player::scheduleTick(quint64 ticks)
{
    const double frame = mItem->frameDuration().seconds();
    double wait = frame;
    if (!mVideoOutput)
        wait = std::clamp(untilObserverOrEnd().seconds() / std::abs(mRate), 0.0, kLongestQuietTick);
    else if (const std::optional<MediaTime> next = mDecoder->nextPictureTime(); next && mRate != 0.0)
        wait = std::clamp((*next - currentTime()).seconds() / mRate, 0.0, frame);
    // Rounded up, so that the tick does not come before the picture is due: 33.4 ms waits 34. The
    // small subtraction keeps a rounding error from turning 20 ms into 21.
    const auto delay = std::chrono::milliseconds(std::max<qint64>(1, qint64(std::ceil(wait * 1000 - 1e-6))));
    if (mVideoOutput && mRate != 0.0)
        mDecoder->expectTakeAt(std::chrono::steady_clock::now() + delay);
    mClock.after(delay, &mTicker, [this, ticks] { tick(ticks); });
}

// How much of the item plays until the end, a boundary observer's time or
// a periodic observer's next call, in the direction of play.
MediaTime Player::untilObserverOrEnd() const
{
    const MediaTime now = currentTime();
    const bool forwards = mRate > 0;
    const auto ahead = [&](const MediaTime &time) { return forwards ? time - now : now - time; };
    // At 4 s forwards, a boundary at 4.2 s and a periodic call due at 4.3 s leave 0.2 s. Boundary
    // times already reached are passed over, else the wait would stay at zero.
    MediaTime until = ahead(forwards ? duration() : MediaTime(0));
    for (const BoundaryObserver &observer : mBoundaryObservers)
        for (const MediaTime &time : observer.times)
            if (ahead(time) > MediaTime(0))
                until = std::min(until, ahead(time));
    const MediaTime frame = mItem->frameDuration();
    for (const PeriodicObserver &observer : mPeriodicObservers) {
        if (!observer.lastCalled)
            return MediaTime(0);
        const MediaTime interval = std::max(observer.interval, frame);
        until = std::min(until, ahead(forwards ? *observer.lastCalled + interval : *observer.lastCalled - interval));
    }
    return until;
}

void Player::tick(quint64 ticks)
{
    if (ticks != mTicks || mRate == 0.0 || !mItem)
        return;
    const MediaTime time = currentTime();
    if (mRate > 0 && time >= duration())
        return reachEnd(duration());
    if (mRate < 0 && time <= MediaTime(0))
        return reachEnd(MediaTime(0));
    if (mVideoOutput)
        showPictures(time);
    const MediaTime before = std::exchange(mLastTime, time);
    callBoundaryObservers(before, time);
    callPeriodicObservers(time, false);
    // An observer may have changed the rate or item, which began another series or none; this one
    // then ends.
    if (ticks == mTicks)
        scheduleTick(ticks);
}

void Player::reachEnd(const MediaTime &at)
{
    stopSound();
    mRate = 0.0;
    mPlaysSound = false;
    mOrigin = at;
    ++mTicks;
    // Comes before plan(), which empties the queue; the last picture made is shown even if it was
    // not due yet.
    if (mVideoOutput)
        showPictures(std::nullopt);
    plan(at);
    const MediaTime before = std::exchange(mLastTime, at);
    callBoundaryObservers(before, at);
    NotificationCenter::defaultCenter().post(kPlayerItemDidPlayToEndTimeNotification, mItem.get());
    callPeriodicObservers(at, true);
}

void Player::pictureReady(quint64 plan)
{
    if (plan != mPlan || !mVideoOutput)
        return;
    // Paused, the picture asked for; playing, one that came late is shown at
    // once, and the ticks follow the pictures that came.
    showPictures(mRate == 0.0 ? std::nullopt : std::optional<MediaTime>(currentTime()));
    if (mRate != 0.0)
        startTicks();
    // After a seek with a tolerance this is the key frame's picture, so the seek does not wait for
    // the exact one.
    if (mSeekPlan == plan)
        finishSeek(true);
}

// Shows the last of the pictures due at the time (without one, of all those
// made). The picture shown before is let go of on the decoding thread, where
// its buffer goes back to the pool it came from.
void Player::showPictures(const std::optional<MediaTime> &dueAt)
{
    std::optional<PlayerDecoder::Picture> picture = dueAt ? mDecoder->takeDue(*dueAt) : mDecoder->takeAll();
    if (!picture)
        return;
    const std::optional<qint64> streamFrame = mPlaysSound ? std::optional<qint64>(mOutput.playedFrames()) : std::nullopt;
    mDecoder->letGo(mVideoOutput->show(std::move(picture->image), picture->changed, picture->time, streamFrame));
}

int Player::addPeriodicTimeObserver(const MediaTime &interval, std::function<void(const MediaTime &)> observer)
{
    // Both kinds of observer draw on one counter, so removal can search both lists for a token.
    mPeriodicObservers.push_back({ mNextToken, interval, std::nullopt, std::move(observer) });
    return mNextToken++;
}

int Player::addBoundaryTimeObserver(const QList<MediaTime> &times, std::function<void()> observer)
{
    mBoundaryObservers.push_back({ mNextToken, times, std::move(observer) });
    return mNextToken++;
}

void Player::removeTimeObserver(int token)
{
    std::erase_if(mPeriodicObservers, [token](const PeriodicObserver &observer) { return observer.token == token; });
    std::erase_if(mBoundaryObservers, [token](const BoundaryObserver &observer) { return observer.token == token; });
}

// Observers may add or remove observers, or change the player, while called.
void Player::callPeriodicObservers(const MediaTime &time, bool jumped)
{
    const MediaTime frame = mItem ? mItem->frameDuration() : MediaTime(1, 30);
    QList<int> due;
    for (PeriodicObserver &observer : mPeriodicObservers) {
        const MediaTime interval = std::max(observer.interval, frame);
        // Distance counts in both directions, for playing backwards: last called at 3 s with an
        // interval of 0.5 s, it is due at 3.5 s and at 2.5 s.
        const bool waited = !observer.lastCalled || time - *observer.lastCalled >= interval
            || *observer.lastCalled - time >= interval;
        if (jumped || waited) {
            observer.lastCalled = time;
            due.append(observer.token);
        }
    }
    // Each is looked up anew, as an earlier call may have removed it or moved the list.
    for (const int token : due) {
        const auto found = std::find_if(mPeriodicObservers.begin(), mPeriodicObservers.end(),
                                        [token](const PeriodicObserver &observer) { return observer.token == token; });
        if (found != mPeriodicObservers.end()) {
            // A copy, as the observer may remove itself, and with it the stored function, while
            // running.
            const std::function<void(const MediaTime &)> call = found->call;
            call(time);
        }
    }
}

void Player::callBoundaryObservers(const MediaTime &from, const MediaTime &to)
{
    QList<std::function<void()>> due;
    // The start is left out and the end counted, so a time on the edge of two ticks is called
    // once: going from 1.00 to 1.04 to 1.08 s, 1.04 belongs to the first.
    for (const BoundaryObserver &observer : mBoundaryObservers)
        for (const MediaTime &time : observer.times)
            if ((from < time && time <= to) || (to <= time && time < from)) {
                due.append(observer.call);
                break;
            }
    for (const std::function<void()> &call : due)
        call();
}

} // namespace platform
