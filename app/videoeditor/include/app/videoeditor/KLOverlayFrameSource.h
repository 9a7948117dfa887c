#pragma once

#include "app/videoeditor/KLEffectDataSource.h"

#include "platform/av/MediaTime.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace platform {
class AudioOutput;
class Clock;
class PlayerItem;
} // namespace platform
class KLMovieClip;
class KLMovieTimeManager;
class KLTrackFrameOutput;

// The frames and blurs behind the overlay's effect views. For every track
// with a clip it keeps a KLTrackFrameOutput of that track's own item; a
// frame asked for is pulled from the track of every clip under the play
// head at the preview item's time plus the time the last effect draw took
// (so that it matches the picture on screen when the draw ends), each
// placed in its clip's final bounds, higher tracks over lower ones. Only a
// track that gives a new picture is placed again; a track without one keeps
// its last. Nothing is pulled while no blur shows: the effect layers ask
// for frames only then.
//
// Frames are decoded at the size the blurs work at: a canvas wider than
// KLBlur::kFrameWidth is handed out scaled down to that width
// (frameScale()), so no draw scales a frame.
//
// Before the first effect draw no draw time is known: pulls ask for the
// preview item's own time.
//
// Main thread.
class KLOverlayFrameSource : public KLEffectDataSource
{
public:
    KLOverlayFrameSource(platform::Clock &clock, platform::AudioOutput &output);
    ~KLOverlayFrameSource() override;
    KLOverlayFrameSource(const KLOverlayFrameSource &) = delete;
    KLOverlayFrameSource &operator=(const KLOverlayFrameSource &) = delete;

    void setTimeManager(const std::weak_ptr<KLMovieTimeManager> &manager) { mTimeManager = manager; }
    // The blur the session is drawing now, shown on every track until it is added.
    void setPendingBlurObject(std::function<std::shared_ptr<KLBlur>()> pending) { mPendingBlur = std::move(pending); }

    // Builds a track output per track of the clips for the time manager's
    // preview item; nothing when the item is the one they were built for.
    void updatePlayerOutput();
    void cleanupTrackPlayerInfo();
    const std::shared_ptr<platform::PlayerItem> &playerItem() const { return mPlayerItem; }
    // The output of the track; null when the track had no clip at the build.
    KLTrackFrameOutput *trackOutput(qint64 track) const;
    // How long the last effect draw took; none before the first.
    std::optional<platform::MediaTime> updateDelay() const { return mUpdateDelay; }
    // The blurs of every track now.
    QList<std::shared_ptr<KLBlur>> blurObjects() const;
    // The effects draw again at their next display (full screen entered or left).
    void updateEffect(bool needsUpdate) { mNeedsUpdate = needsUpdate; }

    QImage currentFrame(qint64 trackIndex) override;
    bool needsUpdateEffect() const override;
    void willUpdateEffect() override;
    void didUpdateEffect() override;
    QList<std::shared_ptr<KLBlur>> blurObjects(qint64 trackIndex) const override;
    QRectF cropRect() const override;
    double frameScale() const override;

private:
    platform::MediaTime itemTime() const;
    QList<std::shared_ptr<KLBlur>> blursAtCurrentTime(std::optional<qint64> track) const;
    // The track's new picture placed in the clip's bounds, if one came.
    std::optional<QImage> pullPlaced(KLTrackFrameOutput &output, const KLMovieClip &clip, const platform::MediaTime &time);
    QImage composite(const QList<QImage> &placed) const;

    platform::Clock &mClock;
    platform::AudioOutput &mOutput;
    std::weak_ptr<KLMovieTimeManager> mTimeManager;
    std::function<std::shared_ptr<KLBlur>()> mPendingBlur;
    std::shared_ptr<platform::PlayerItem> mPlayerItem;
    std::map<qint64, std::unique_ptr<KLTrackFrameOutput>> mTrackPlayerInfo;
    std::map<qint64, QImage> mTrackCurrentImages;
    QList<qint64> mCompositeTracks;
    QImage mCurrentImage;
    platform::MediaTime mLastUpdateTime;
    std::optional<platform::MediaTime> mUpdateDelay;
    bool mNeedsUpdate = false;
};
