/*
 * Turns a clip's zoom animations into one layer instruction for the first video track of a
 * composition. The picture is first scaled from its natural size to the clip's final bounds. Each
 * zoom then ramps from the transform that the one before it reached, so zooms add up in the order
 * in which the clip lists them.
 */
#include "shared/movie/KLAnimationInstruction.h"

#include "shared/movie/KLMediaUtility.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieZoomAnimation.h"

#include "platform/av/Composition.h"

using platform::MediaTime;

platform::LayerInstruction KLAnimationInstruction::transformationInstructionForComposition(const platform::Composition &composition,
                                                                                           const KLMovieClip &clip) const
{
    const QList<const platform::CompositionTrack *> video = composition.tracksWithKind(platform::MediaKind::Video);
    platform::LayerInstruction layer(video.isEmpty() ? 0 : video.first()->trackId());
    const QSizeF natural = KLMediaUtility::naturalVideoSize(composition);
    const QSizeF shown = clip.finalBounds().size();
    QTransform current;
    // Without a natural size there is nothing to divide by, and the transform stays the identity.
    if (natural.width() > 0 && natural.height() > 0)
        current = QTransform::fromScale(shown.width() / natural.width(), shown.height() / natural.height());
    layer.setTransform(current, MediaTime(0));
    const std::shared_ptr<const KLMovieTimeManager> timeline = mTimeline.lock();
    const qint32 timescale = timeline ? timeline->timeScale() : KLMovieTimeManager::kTimeScale;
    for (const auto &animation : clip.timelineAnimationObjects()) {
        const auto zoom = std::dynamic_pointer_cast<KLMovieZoomAnimation>(animation);
        if (!zoom)
            continue;
        const QPointF centre = zoom->zoomCanvasRect().center();
        const double value = zoom->zoomValue();
        // About the centre: x -> c + (x - c) * v.
        const QTransform about(value, 0, 0, value, centre.x() * (1 - value), centre.y() * (1 - value));
        // Qt applies the left factor first, so the picture is fitted to the bounds before it is
        // zoomed. With v = 2 and c = 100, x = 150 goes to 200 while x = 100 stays in place.
        const QTransform end = current * about;
        layer.setTransformRamp(current, end,
                               { MediaTime::fromSeconds(zoom->start(), timescale), MediaTime::fromSeconds(zoom->duration(), timescale) });
        current = end;
    }
    return layer;
}
