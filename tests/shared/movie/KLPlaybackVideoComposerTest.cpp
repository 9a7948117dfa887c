/*
 * Builds small movies on disk, places them as clips on the timeline of a test movie, and checks
 * what the playback composer makes of them. A test first asks for the composition of one track
 * index and then hands that result to videoComposition, because the instructions are checked
 * against the same media they draw. The composer also fills a table from clip identifiers to
 * composition track ids, which the expected instruction lists are written with. The last test goes
 * through the manager's player item as well, to see the frame duration that playback gets.
 */
#include "shared/movie/KLPlaybackVideoComposer.h"

#include "MovieTestSupport.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieComposer.h"
#include "shared/movie/KLTimelineObjectTypes.h"

#include "platform/av/PlayerItem.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using movietest::TestMovie;
using platform::MediaKind;
using platform::MediaTime;
using platform::MediaTimeRange;

namespace {

// Expected times go through KLMovieComposer's conversion from seconds, so exact comparisons do not
// depend on a second way of rounding.
MediaTime at(double seconds)
{
    return KLMovieComposer::timeOf(seconds);
}

class KLPlaybackVideoComposerTest : public ::testing::Test
{
protected:
    // The clip gets its start and track before it joins the manager. A movie that cannot be
    // written is reported as a failure, but the test goes on.
    std::shared_ptr<KLMovieClip> clipAt(double start, double seconds, qint64 track, int framesPerSecond = 10)
    {
        // Counting up before use gives clip1.mp4, clip2.mp4 and so on, so two clips of a test do
        // not share a file.
        const QString path = mFolder.filePath(QStringLiteral("clip%1.mp4").arg(++mFiles));
        EXPECT_TRUE(movietest::writeSmallMovie(path, seconds, 0, true, framesPerSecond).isEmpty());
        const auto clip = KLMovieClip::movieClipWithAsset(std::make_shared<KLAsset>(path, KLAsset::kVideoAsset));
        clip->setStart(start);
        clip->setTrackIndex(track);
        mMovie->manager().addTimelineObject(clip);
        return clip;
    }

    // The spans of the instructions, each with the track it draws (0 for none).
    static QList<std::pair<MediaTimeRange, int>> instructionsOf(const platform::VideoComposition &composition)
    {
        QList<std::pair<MediaTimeRange, int>> spans;
        // Only the first layer of an instruction is looked at. A gap has no layers, and first() on
        // an empty list is not allowed, hence the 0.
        for (const auto &instruction : composition.instructions)
            spans.append({ instruction.timeRange,
                           instruction.layerInstructions.isEmpty() ? 0 : instruction.layerInstructions.first().trackId() });
        return spans;
    }

    // Declared before the movie, so it is destroyed after it and the files outlast the movie's
    // last use by the fixture.
    QTemporaryDir mFolder;
    int mFiles = 0;
    // The canvas is ten times the 32 x 24 of the written movies in both directions, which makes
    // the expected scale a plain 10.
    std::shared_ptr<TestMovie> mMovie = TestMovie::make({ 320, 240 });
};

} // namespace

TEST_F(KLPlaybackVideoComposerTest, AClipIsPaddedToThePlayLengthAndScaledToTheCanvas)
{
    const auto clip = clipAt(0, 10, 0);
    // The annotation outlasts the 10 s clip by 5 s, so the play length is 15 s and the clip's
    // track needs an empty segment from 10 to 15.
    mMovie->manager().addTimelineObject(movietest::annotationOf(0, 15));
    KLPlaybackVideoComposer composer(mMovie->manager());
    const platform::Composition composition = composer.composition(0);
    const int trackId = composer.tracksInfo().value(clip->timelineObjectId());
    const auto &segments = composition.track(trackId)->segments();
    // Stops the test here on a wrong count, since both segments are read by position below.
    ASSERT_EQ(segments.size(), 2);
    EXPECT_EQ(segments.at(0).target, (MediaTimeRange { at(0), at(10) }));
    EXPECT_TRUE(segments.at(1).isEmpty());
    EXPECT_EQ(segments.at(1).target.end(), at(15));

    const platform::VideoComposition video = composer.videoComposition(0, composition);
    EXPECT_FALSE(video.validate(composition)) << video.validate(composition).localizedDescription().toStdString();
    // The second range is a start and a duration: 5 s from 10 on, with no track to draw.
    EXPECT_EQ(instructionsOf(video), (QList<std::pair<MediaTimeRange, int>> { { { at(0), at(10) }, trackId }, { { at(10), at(5) }, 0 } }));
    EXPECT_EQ(video.instructions.first().layerInstructions.first().transformAt(at(1)), QTransform::fromScale(10, 10))
        << "the 32 x 24 clip fills the 320 x 240 canvas";
    EXPECT_EQ(video.renderSize, QSize(320, 240));
}

// Each clip's cuts come out of its own track only, and its instruction
// covers where its media lies afterwards.
TEST_F(KLPlaybackVideoComposerTest, EachClipsCutsStayInItsOwnTrack)
{
    const auto first = clipAt(0, 6, 0);
    // Cutting 1 to 3 out of 6 s leaves 4 s of media, so the first instruction ends at 4.
    first->addCut(std::make_shared<KLAddonTimelineObject>(1, 3, kKLCutObjectType));
    const auto second = clipAt(8, 5, 0);
    // Keeping 1 to 5 of the 5 s leaves 4 s, the length of the last instruction.
    second->setTrim(std::make_shared<KLAddonTimelineObject>(1, 5, kKLTrimObjectType));
    // Lies on track index 1 while track 0 is composed, so it must not show up in the table of
    // tracks.
    const auto other = clipAt(0, 12, 1);

    KLPlaybackVideoComposer composer(mMovie->manager());
    const platform::Composition composition = composer.composition(0);
    const platform::VideoComposition video = composer.videoComposition(0, composition);
    EXPECT_FALSE(video.validate(composition)) << video.validate(composition).localizedDescription().toStdString();
    const int firstTrack = composer.tracksInfo().value(first->timelineObjectId());
    const int secondTrack = composer.tracksInfo().value(second->timelineObjectId());
    // Asked of the clip instead of written as a number, which ties the instruction to the start
    // the timeline itself reports after the cut and the trim.
    const MediaTime secondStart = at(second->realStartTime());
    EXPECT_EQ(instructionsOf(video), (QList<std::pair<MediaTimeRange, int>> {
                                         { { at(0), at(4) }, firstTrack },
                                         { MediaTimeRange::fromStartToEnd(at(4), secondStart), 0 },
                                         { { secondStart, at(4) }, secondTrack },
                                     }));
    // The trim drops the first second of the file, so the first picture shown is the one at 1 s of
    // the source.
    EXPECT_EQ(composition.track(secondTrack)->segmentAt(secondStart)->sourceTimeAt(secondStart), at(1))
        << "the kept media starts where the preview plays the clip";
    EXPECT_FALSE(composer.tracksInfo().contains(other->timelineObjectId()));
    for (const platform::CompositionTrack &track : composition.tracks())
        EXPECT_EQ(track.timeRange().end(), at(mMovie->manager().queries().playerDuration()))
            << track.trackId() << ": every track lasts the play length, whatever the other clips cut";
}

TEST_F(KLPlaybackVideoComposerTest, EveryTrackRunsAtTheFastestClipsRate)
{
    // The 60 frame clip is on the other track, yet the item for track 0 must take its rate: a
    // frame lasts 1/60 s and not 1/30 s.
    clipAt(0, 1, 0, 30);
    clipAt(0, 1, 1, 60);
    const std::shared_ptr<platform::PlayerItem> item = mMovie->manager().compositions().playerItem(0);
    ASSERT_TRUE(item->videoComposition());
    EXPECT_EQ(item->videoComposition()->frameDuration, MediaTime(1, 60));

    KLPlaybackVideoComposer composer(mMovie->manager());
    // Track index 5 holds no clip. That gives an empty composition, which videoComposition must
    // accept as well.
    const platform::Composition beyond = composer.composition(5);
    EXPECT_TRUE(beyond.tracks().empty());
    EXPECT_TRUE(composer.videoComposition(5, beyond).instructions.isEmpty()) << "no clips, no instructions";
}
