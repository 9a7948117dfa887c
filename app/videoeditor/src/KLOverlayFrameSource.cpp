/*
 * Supplies the picture and the blurs that the video effects are drawn from. updatePlayerOutput
 * sets up one frame output for each track and has to run again when the movie's player item
 * changes. currentFrame pulls new frames from those outputs, places them on a canvas shrunk by
 * frameScale, and returns the previous picture when nothing has changed. willUpdateEffect and
 * didUpdateEffect enclose a redraw, and the time measured between them is added to the next frame
 * request. The time manager is held weakly, so it is locked at each use and may be gone.
 */
#include "app/videoeditor/KLOverlayFrameSource.h"

#include "app/videoeditor/KLTrackFrameOutput.h"

#include "shared/annotations/KLBlur.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieTimeManager.h"

#include "platform/av/PlayerItem.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPainter>

#include <cmath>

KLOverlayFrameSource::KLOverlayFrameSource(platform::Clock &clock, platform::AudioOutput &output)
    : mClock(clock), mOutput(output)
{
}

KLOverlayFrameSource::~KLOverlayFrameSource() = default;

void KLOverlayFrameSource::updatePlayerOutput()
{
    const std::shared_ptr<KLMovieTimeManager> manager = mTimeManager.lock();
    const std::shared_ptr<platform::PlayerItem> item = manager ? manager->compositions().playerItem() : nullptr;
    // With the same player item the outputs and their cached pictures are kept. A lost manager
    // gives a null item, so the outputs of a former item are still cleared below.
    if (item == mPlayerItem)
        return;
    cleanupTrackPlayerInfo();
    mPlayerItem = item;
    if (!manager)
        return;
    for (const std::shared_ptr<KLMovieClip> &clip : manager->queries().movieClips()) {
        const qint64 track = clip->trackIndex();
        // Several clips can share a track; the first one met creates the output and the others
        // reuse it.
        if (mTrackPlayerInfo.count(track))
            continue;
        mTrackPlayerInfo[track] = std::make_unique<KLTrackFrameOutput>(manager->compositions().playerItem(track), mClock, mOutput, [this] {
            platform::NotificationCenter::defaultCenter().post(kPlayerOutputMediaChangedNotification, this);
        });
    }
}

void KLOverlayFrameSource::cleanupTrackPlayerInfo()
{
    mTrackPlayerInfo.clear();
    mTrackCurrentImages.clear();
    // With this list empty, the next picture placed is bound to differ from it and forces a new
    // composite. mCurrentImage is left alone, so currentFrame has something to return until then.
    mCompositeTracks.clear();
}

KLTrackFrameOutput *KLOverlayFrameSource::trackOutput(qint64 track) const
{
    const auto found = mTrackPlayerInfo.find(track);
    return found == mTrackPlayerInfo.end() ? nullptr : found->second.get();
}

platform::MediaTime KLOverlayFrameSource::itemTime() const
{
    return mPlayerItem ? mPlayerItem->currentTime() : platform::MediaTime(0);
}

std::optional<QImage> KLOverlayFrameSource::pullPlaced(KLTrackFrameOutput &output, const KLMovieClip &clip,
                                                       const platform::MediaTime &time)
{
    const double scale = frameScale();
    const QRectF bounds(clip.finalBounds().topLeft() * scale, clip.finalBounds().size() * scale);
    // Mirrored bounds count by their magnitude, and a size is at least one pixel: a clip 1 wide at
    // scale 0.25 rounds to 0 and is raised to 1.
    const QSize size(std::max(1, int(std::lround(std::abs(bounds.width())))), std::max(1, int(std::lround(std::abs(bounds.height())))));
    output.requestFrame(time, size);
    std::optional<QImage> frame = output.takeNewFrame();
    // Three outcomes must stay distinct: no value means that nothing new came and the old picture
    // stays, a null image means that the track's picture is to be dropped, and anything else is a
    // new frame.
    if (!frame || frame->isNull())
        return frame ? std::optional<QImage>(QImage()) : std::nullopt;
    QImage placed = frame->size() == size ? *frame : frame->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The position on the canvas travels in the image's offset, which composite reads back when it
    // paints.
    const QPoint origin(int(std::lround(bounds.x())), int(std::lround(bounds.y())));
    if (placed.offset() != origin)
        placed.setOffset(origin);
    return placed;
}

QImage KLOverlayFrameSource::composite(const QList<QImage> &placed) const
{
    // A lone picture is returned as it is, without a black canvas around it, so the result can be
    // smaller than the project and its offset tells where it belongs.
    if (placed.size() == 1)
        return placed.first();
    const std::shared_ptr<KLMovieTimeManager> manager = mTimeManager.lock();
    const QRectF project = manager ? manager->originalProjectBounds() : QRectF();
    const QRect canvas = QRectF(project.topLeft() * frameScale(), project.size() * frameScale()).toAlignedRect();
    QImage result(canvas.size(), QImage::Format_RGB32);
    result.fill(Qt::black);
    result.setOffset(canvas.topLeft());
    QPainter painter(&result);
    // Later pictures cover earlier ones. On a canvas 100 high from y 0, a picture 20 high at
    // offset y 10 is drawn at row 70, from 99 + 1 - 10 - 20; the 1 is there because
    // QRect::bottom() is the last row, not the edge.
    for (const QImage &image : placed) {
        // Canvas y grows upwards, the picture's rows downwards.
        const QPoint at(image.offset().x() - canvas.x(), canvas.bottom() + 1 - image.offset().y() - image.height());
        painter.drawImage(at, image);
    }
    return result;
}

// The track argument is ignored: the clips now playing are merged into one picture.
QImage KLOverlayFrameSource::currentFrame(qint64)
{
    const std::shared_ptr<KLMovieTimeManager> manager = mTimeManager.lock();
    if (!manager)
        return mCurrentImage;
    // Asks ahead by the duration of the last redraw, so that the frame suits the moment at which
    // it will be shown.
    const platform::MediaTime time = itemTime() + mUpdateDelay.value_or(platform::MediaTime(0));
    QList<qint64> tracks;
    QList<QImage> placed;
    bool changed = false;
    for (const std::shared_ptr<KLMovieClip> &clip : manager->refresh().currentPlayingClips()) {
        KLTrackFrameOutput *output = clip ? trackOutput(clip->trackIndex()) : nullptr;
        // A track enters the list once it has a picture, so the first clip with one wins, and a
        // clip without one does not block a later clip of the same track.
        if (!output || tracks.contains(clip->trackIndex()))
            continue;
        const qint64 track = clip->trackIndex();
        if (std::optional<QImage> image = pullPlaced(*output, *clip, time)) {
            mTrackCurrentImages[track] = *image;
            changed = true;
        }
        // For a track that has delivered nothing yet, this lookup inserts a null image, which the
        // next test leaves out.
        const QImage &last = mTrackCurrentImages[track];
        if (!last.isNull()) {
            tracks.append(track);
            placed.append(last);
        }
    }
    // A change in the tracks needs a new composite even without a new frame: going from tracks 0
    // and 1 to 0 alone must remove the picture of track 1. With nothing placed, the last composite
    // stays.
    if (!placed.isEmpty() && (changed || tracks != mCompositeTracks)) {
        mCurrentImage = composite(placed);
        mCompositeTracks = tracks;
    }
    return mCurrentImage;
}

QList<std::shared_ptr<KLBlur>> KLOverlayFrameSource::blursAtCurrentTime(std::optional<qint64> track) const
{
    QList<std::shared_ptr<KLBlur>> blurs;
    const std::shared_ptr<KLMovieTimeManager> manager = mTimeManager.lock();
    const std::shared_ptr<KLMovieInterface> movie = manager ? manager->movie() : nullptr;
    if (movie) {
        const double time = manager->fromPlayTime(movie->currentTime());
        for (const std::shared_ptr<KLMovieAnnotation> &annotation : manager->queries().annotationsAtTime(time)) {
            auto blur = std::dynamic_pointer_cast<KLBlur>(annotation->annotation());
            // Blurs that are independent layers are left out, and an empty track lets the blurs of
            // any track through.
            if (blur && !blur->isIndependentLayer() && (!track || annotation->trackIndex() == *track))
                blurs.append(blur);
        }
    }
    // The pending blur is added whatever track was asked for, as it is not looked up among the
    // movie's annotations.
    if (std::shared_ptr<KLBlur> pending = mPendingBlur ? mPendingBlur() : nullptr)
        blurs.append(pending);
    return blurs;
}

QList<std::shared_ptr<KLBlur>> KLOverlayFrameSource::blurObjects(qint64 trackIndex) const
{
    return blursAtCurrentTime(trackIndex);
}

QList<std::shared_ptr<KLBlur>> KLOverlayFrameSource::blurObjects() const
{
    return blursAtCurrentTime(std::nullopt);
}

QRectF KLOverlayFrameSource::cropRect() const
{
    const std::shared_ptr<KLMovieTimeManager> manager = mTimeManager.lock();
    return manager ? manager->finalProjectBounds() : QRectF();
}

double KLOverlayFrameSource::frameScale() const
{
    const std::shared_ptr<KLMovieTimeManager> manager = mTimeManager.lock();
    const double width = manager ? manager->originalProjectBounds().width() : 0.0;
    // Shrinks but never enlarges: a project twice as wide as kFrameWidth gives 0.5, while a
    // narrower one, or a missing manager, gives 1.
    return width > KLBlur::kFrameWidth ? KLBlur::kFrameWidth / width : 1.0;
}

bool KLOverlayFrameSource::needsUpdateEffect() const
{
    if (mNeedsUpdate)
        return true;
    const QList<std::shared_ptr<KLBlur>> blurs = blurObjects();
    return std::any_of(blurs.begin(), blurs.end(), [](const std::shared_ptr<KLBlur> &blur) { return blur->dirty(); });
}

void KLOverlayFrameSource::willUpdateEffect()
{
    mLastUpdateTime = itemTime();
}

void KLOverlayFrameSource::didUpdateEffect()
{
    // Relies on willUpdateEffect having run first. The delay is counted in the item's own time, so
    // it is zero if that time stood still during the redraw.
    mUpdateDelay = itemTime() - mLastUpdateTime;
    for (const std::shared_ptr<KLBlur> &blur : blurObjects())
        blur->setDirty(false);
    mNeedsUpdate = false;
}
