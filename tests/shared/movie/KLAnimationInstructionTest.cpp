/*
 * Checks the transform that KLAnimationInstruction gives a clip's video track over time: a scale
 * from the clip's own size to its final bounds, multiplied by the zooms placed on it. A small
 * movie file is written and composed first, then the instruction is asked for twice, without and
 * with zooms, and its transforms are sampled at single times.
 */
#include "shared/movie/KLAnimationInstruction.h"

#include "MovieTestSupport.h"

#include "shared/movie/KLAsset.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieComposer.h"
#include "shared/movie/KLMovieZoomAnimation.h"

#include "platform/av/Composition.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::MediaTime;

namespace {

std::shared_ptr<KLMovieZoomAnimation> zoomOf(double start, double duration, double value, const QRectF &rect)
{
    auto zoom = std::make_shared<KLMovieZoomAnimation>();
    zoom->setStart(start);
    zoom->setDuration(duration);
    zoom->setZoomValue(value);
    zoom->setZoomCanvasRect(rect);
    return zoom;
}

// Uses the composer's own conversion, so the sampled times are rounded as the composed ones are.
MediaTime zoomTime(double seconds)
{
    return KLMovieComposer::timeOf(seconds);
}

} // namespace

TEST(KLAnimationInstruction, ZoomsCompoundAboutTheirCentresFromTheClipsFinalSize)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("clip.mp4"));
    ASSERT_TRUE(movietest::writeSmallMovie(path, 10).isEmpty());
    const std::shared_ptr<movietest::TestMovie> movie = movietest::TestMovie::make({ 320, 240 });
    const auto clip = KLMovieClip::movieClipWithAsset(std::make_shared<KLAsset>(path, KLAsset::kVideoAsset));
    movie->manager().addTimelineObject(clip);
    platform::Composition composition;
    KLMovieComposer(movie->manager()).compose(composition, *clip, true);
    const KLAnimationInstruction instruction(movie->timeManager());

    // 64 / 32 and 48 / 24 both give 2. The origin (10, 10) does not show up in the expected
    // transform, which is a pure scale.
    clip->setFinalBounds(QRectF(10, 10, 64, 48));
    platform::LayerInstruction layer = instruction.transformationInstructionForComposition(composition, *clip);
    EXPECT_EQ(layer.trackId(), clip->trackInfo()->baseVideoTrackId);
    ASSERT_EQ(layer.transformRamps().size(), 1) << "no zooms: the scale alone";
    EXPECT_EQ(layer.transformAt(zoomTime(5)), QTransform::fromScale(2, 2)) << "the 32 x 24 clip at its 64 x 48 on the canvas";

    clip->setFinalBounds(QRectF(0, 0, 32, 24));
    // The zooms run from 1 to 2 s and from 4 to 6 s. At 3 s the scale is 2, at 8 s it is 2 * 1.5 =
    // 3.
    clip->addTimelineAnimationObject(zoomOf(1, 1, 2, QRectF(0, 0, 20, 10)));
    clip->addTimelineAnimationObject(zoomOf(4, 2, 1.5, QRectF(10, 10, 4, 4)));
    layer = instruction.transformationInstructionForComposition(composition, *clip);
    EXPECT_EQ(layer.transformAt(zoomTime(0.5)), QTransform()) << "the clip's own size needs no scale";
    EXPECT_DOUBLE_EQ(layer.transformAt(zoomTime(3)).m11(), 2) << "the first zoom holds between the two";
    EXPECT_DOUBLE_EQ(layer.transformAt(zoomTime(8)).m11(), 3) << "the second builds on the first";

    const QPointF centre(12, 12);
    // (12, 12) is the centre of the second zoom's rectangle, 10 + 4 / 2 each way. The inverse at 3
    // s finds the clip point that the first zoom has put there; that point must map to the same
    // place at the start, middle and end of the second zoom.
    const QPointF held = layer.transformAt(zoomTime(3)).inverted().map(centre);
    for (const double time : { 4.0, 4.5, 5.0, 6.0 })
        EXPECT_EQ(layer.transformAt(zoomTime(time)).map(held), centre) << time << ": the zoom's centre stays put";
}
