/*
 * Checks how fades, volume levels and background music turn into volume ramps, and which track of
 * a composition each ramp ends up on. The first test feeds overlapping transitions straight to the
 * static method that resolves them. The others build a movie in the fixture, ask a new composer
 * for its ramps or its mix, and compare them as short texts. Clips and music are put into the
 * movie before the composer is asked, and tests with several cases replace the movie for each
 * case.
 */
#include "shared/movie/KLGenericAudioComposer.h"

#include "MovieTestSupport.h"

#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLMediaUtility.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLVolumeLevelObject.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using movietest::TestMovie;
using platform::MediaKind;
using platform::MediaTime;

namespace {

// The smallest step at the time scale used here, 1/600 of a second. Overlapping ramps are expected
// to be set apart by exactly this much.
const MediaTime kUnit(1, 600);

// Uses the same scale as kUnit, so sums and differences of the two are exact and can be compared
// without a tolerance.
MediaTime seconds(double value)
{
    return MediaTime::fromSeconds(value, 600);
}

// A duration of 0 stands for a volume that changes at once.
KLVolumeTransition ramp(double start, double duration, double from, double to)
{
    return { seconds(start), seconds(duration), from, to };
}

// Ramps to a tenth of a second: "from>to@start+duration".
QStringList rampsOf(const QList<platform::VolumeRamp> &ramps)
{
    // Times are rounded to one decimal, so a ramp shorter than 0.05 seconds is written "+0.0" and
    // a shift of one unit does not show. Volumes are written with up to six significant digits,
    // which makes a float of 0.8 read "0.8".
    QStringList written;
    for (const platform::VolumeRamp &r : ramps)
        written.append(QStringLiteral("%1>%2@%3+%4")
                           .arg(r.fromVolume)
                           .arg(r.toVolume)
                           .arg(r.range.start.seconds(), 0, 'f', 1)
                           .arg(r.range.duration.seconds(), 0, 'f', 1));
    return written;
}

// Converts to the platform's ramps first, so that transitions and finished mixes share one written
// form.
QStringList rampsOf(const QList<KLVolumeTransition> &transitions)
{
    QList<platform::VolumeRamp> ramps;
    for (const KLVolumeTransition &t : transitions)
        ramps.append({ { t.start, t.duration }, float(t.fromVolume), float(t.toVolume) });
    return rampsOf(ramps);
}

// A missing mix and a track without parameters both give "no parameters", so the comparison fails
// with a readable text and no null pointer is followed.
QStringList rampsOf(const std::optional<platform::AudioMix> &mix, int trackId)
{
    const platform::AudioMixInputParameters *parameters = mix ? mix->parametersForTrack(trackId) : nullptr;
    return parameters ? rampsOf(parameters->ramps()) : QStringList { QStringLiteral("no parameters") };
}

// Holds one movie at a time and, in mAudio, the audio clips in the order they were made. Tests
// reach an audio clip by its place in that list, so a case that replaces the movie and reads
// mAudio has to clear the list as well.
class KLGenericAudioComposerTest : public ::testing::Test
{
protected:
    // A clip over the span with one audio clip per sound track of its media.
    std::shared_ptr<KLMovieClip> clipWithSound(double start, double duration, qint64 track, int soundTracks = 1)
    {
        const auto clip = movietest::clipOf(start, duration, track);
        manager().addTimelineObject(clip);
        for (int index = 0; index < soundTracks; ++index) {
            auto audio = movietest::audioOf(*clip, index, duration);
            manager().addTimelineObject(audio);
            mAudio.append(audio);
        }
        return clip;
    }

    // Writes a real sound file of the given length and adds it as looping or single music. The
    // volume is set to 0.5, so the music's ramps rise to 0.5 and not to 1. A failed assertion
    // leaves this helper only: the calling test goes on without music.
    void addMusic(double length, bool loop, double fadeIn, double fadeOut)
    {
        const QString path = mFolder.filePath(QStringLiteral("song.m4a"));
        ASSERT_TRUE(movietest::writeSmallMovie(path, length, 1, false).isEmpty());
        const auto asset = std::make_shared<KLAsset>(path, KLAsset::kAudioAsset);
        auto music = std::make_shared<KLBackGroundAudioTrack>(asset, KLMediaUtility::audioTrack(*asset->avAsset()));
        music->setLoop(loop);
        music->setVolume(0.5);
        music->setFadeInDuration(fadeIn);
        music->setFadeOutDuration(fadeOut);
        manager().addTimelineObject(music);
    }

    // Looks the manager up through mMovie on each call, so it follows when a case puts in a new
    // movie.
    KLMovieTimeManager &manager() const { return mMovie->manager(); }
    KLGenericAudioComposer composer() const { return KLGenericAudioComposer(mMovie->timeManager()); }

    QTemporaryDir mFolder;
    std::shared_ptr<TestMovie> mMovie = TestMovie::make();
    QList<std::shared_ptr<KLAudioTrack>> mAudio;
};

} // namespace

TEST(KLGenericAudioComposer, LaterRampsWinOverEarlierOnes)
{
    struct Case
    {
        const char *name;
        QList<KLVolumeTransition> given;
        QList<KLVolumeTransition> kept;
    };
    // Each case lists the given transitions, then the expected ones. A fade over 0 to 2 broken by
    // a change at 1 lasts 599 units, yet keeps its target of 0.8. When the later of two at 4 moves
    // back a unit, it also loses a unit of length and still ends at 6. Where two are merged, the
    // first volume comes from the earlier one, the last volume and the timing from the later one:
    // 0.4>0.6 and 0.9>0.1 become 0.4>0.1 over 3 to 5.
    const Case cases[] = {
        { "apart", { ramp(0, 1, 0, 1), ramp(2, 1, 1, 0) }, { ramp(0, 1, 0, 1), ramp(2, 1, 1, 0) } },
        { "a change inside a fade cuts the fade a unit before it",
          { ramp(0, 2, 0, 0.8), ramp(1, 0, 0.8, 0.3) },
          { { seconds(0), seconds(1) - kUnit, 0, 0.8 }, ramp(1, 0, 0.8, 0.3) } },
        { "the same start: the later one starts a unit later",
          { ramp(4, 0, 1, 0.5), ramp(4, 2, 0.5, 0) },
          { ramp(4, 0, 1, 0.5), { seconds(4) + kUnit, seconds(2) - kUnit, 0.5, 0 } } },
        { "the same start, at once: one change from the first volume", { ramp(4, 1, 1, 0.5), ramp(4, 0, 0.2, 0.7) }, { ramp(4, 0, 1, 0.7) } },
        { "ending where the last starts: one ramp from the first volume",
          { ramp(5, 0, 0.4, 0.6), ramp(3, 2, 0.9, 0.1) },
          { ramp(3, 2, 0.4, 0.1) } },
        { "the same end: the later one lasts a unit", { ramp(0, 3, 0, 1), ramp(1, 2, 1, 0) }, { ramp(0, 3, 0, 1), { seconds(1), kUnit, 1, 0 } } },
        { "a fade left with less than two units goes",
          { { seconds(1), kUnit + kUnit, 0, 1 }, { seconds(1) + kUnit, seconds(1), 1, 0 } },
          { { seconds(1) + kUnit, seconds(1), 1, 0 } } },
        { "after a change in the past, a fade starts a unit after it",
          { ramp(2, 0, 1, 0), { seconds(1), seconds(3), 0, 1 } },
          { ramp(2, 0, 1, 0), { seconds(2) + kUnit, seconds(2) - kUnit, 0, 1 } } },
    };
    for (const Case &c : cases) {
        const QList<KLVolumeTransition> kept = KLGenericAudioComposer::transitionsByRemovingOverlaps(c.given);
        // Stops the test when the counts differ, since the loop below indexes both lists by the
        // same number.
        ASSERT_EQ(kept.size(), c.kept.size()) << c.name;
        for (qsizetype index = 0; index < kept.size(); ++index) {
            EXPECT_EQ(kept.at(index).start, c.kept.at(index).start) << c.name << " #" << index;
            EXPECT_EQ(kept.at(index).duration, c.kept.at(index).duration) << c.name << " #" << index;
            EXPECT_EQ(kept.at(index).fromVolume, c.kept.at(index).fromVolume) << c.name << " #" << index;
            EXPECT_EQ(kept.at(index).toVolume, c.kept.at(index).toVolume) << c.name << " #" << index;
        }
    }
}

// The clip runs from 5 to 15, so a fade-out of 3 begins at 12 in movie time and at 7 in clip time.
// The level lies 3 to 5 after the clip's start: the volume drops to 0.3 at 8 and returns to 0.8 at
// 10. A tiny fade-in still leaves an opening ramp, written with no length.
TEST_F(KLGenericAudioComposerTest, FadesAndLevelsBecomeRampsInMovieAndClipTime)
{
    struct Case
    {
        const char *name;
        double fadeIn;
        bool level;
        QStringList movie;
        QStringList clip;
    };
    const Case cases[] = {
        { "fades", 2, false, { "0>0.8@5.0+2.0", "0.8>0@12.0+3.0" }, { "0>0.8@0.0+2.0", "0.8>0@7.0+3.0" } },
        { "a fade-in under a millisecond is none", 0.0004, false, { "0>0.8@5.0+0.0", "0.8>0@12.0+3.0" }, { "0>0.8@0.0+0.0", "0.8>0@7.0+3.0" } },
        { "a level",
          2,
          true,
          { "0>0.8@5.0+2.0", "0.8>0.3@8.0+0.0", "0.3>0.8@10.0+0.0", "0.8>0@12.0+3.0" },
          { "0>0.8@0.0+2.0", "0.8>0.3@3.0+0.0", "0.3>0.8@5.0+0.0", "0.8>0@7.0+3.0" } },
    };
    for (const Case &c : cases) {
        // A new movie for each case, with the list cleared, so that first() below is the audio
        // clip of this case and not of the one before.
        mMovie = TestMovie::make();
        mAudio.clear();
        const auto clip = clipWithSound(5, 10, 0);
        const auto audio = mAudio.first();
        audio->setVolume(0.8);
        audio->setFadeInDuration(c.fadeIn);
        audio->setFadeOutDuration(3);
        if (c.level)
            manager().addTimelineObject(movietest::levelFor(*audio, 3, 5, 0.3f));
        EXPECT_EQ(rampsOf(composer().effectiveVolumeLevelTransitionsForTrackIndex(0, *clip)), c.movie) << c.name;
        EXPECT_EQ(rampsOf(composer().effectiveVolumeLevelTransitionsForTrackIndexForClip(0, *clip)), c.clip) << c.name;
        EXPECT_TRUE(composer().effectiveVolumeLevelTransitionsForTrackIndex(1, *clip).isEmpty()) << "no audio clip of index 1";
    }
}

// The first two entries of mAudio belong to the screen clip and the third to the camera clip. All
// three cover 0 to 10, so ramps chosen by time alone would mix them up.
TEST_F(KLGenericAudioComposerTest, OverlappingClipsKeepTheirOwnFadesInTheExport)
{
    const auto screen = clipWithSound(0, 10, 0, 2);
    const auto camera = clipWithSound(0, 10, 1);
    mAudio.at(0)->setFadeInDuration(2);
    mAudio.at(1)->setFadeOutDuration(1);
    addMusic(3, false, 1, 0);
    platform::Composition composition;
    // Gives a clip one video track and the wanted number of audio tracks in the composition, and
    // notes their identifiers in its track info. The checks below look up the mix by those
    // identifiers.
    const auto audioTracks = [&](KLMovieClip &clip, int count) {
        clip.setTrackInfo(std::make_shared<KLTrackInfo>());
        clip.trackInfo()->baseVideoTrackId = composition.addTrack(MediaKind::Video);
        for (int index = 0; index < count; ++index)
            clip.trackInfo()->audioTrackIds.append(composition.addTrack(MediaKind::Audio));
    };
    audioTracks(*screen, 2);
    audioTracks(*camera, 1);
    // This track is listed in no clip's track info, and the mix is still expected to give it the
    // music's ramps.
    const int musicTrack = composition.addTrack(MediaKind::Audio);

    const std::optional<platform::AudioMix> mix = composer().composeWithAsset(composition);
    ASSERT_TRUE(mix);
    // Two tracks of the screen, one of the camera and one of the music.
    EXPECT_EQ(mix->inputParameters.size(), 4);
    // A fade-out of 0 still closes the sound, with a drop to 0 at the clip's end at 10.
    EXPECT_EQ(rampsOf(mix, screen->trackInfo()->audioTrackIds.at(0)), (QStringList { "0>1@0.0+2.0", "1>0@10.0+0.0" }));
    EXPECT_EQ(rampsOf(mix, screen->trackInfo()->audioTrackIds.at(1)), (QStringList { "0>1@0.0+0.0", "1>0@9.0+1.0" }))
        << "the second sound track of the same media has its own audio clip";
    EXPECT_EQ(rampsOf(mix, camera->trackInfo()->audioTrackIds.at(0)), (QStringList { "0>1@0.0+0.0", "1>0@10.0+0.0" }))
        << "the camera's sound does not take the screen's fades";
    EXPECT_EQ(rampsOf(mix, musicTrack), (QStringList { "0>0.5@0.0+1.0", "0.5>0@3.0+0.0" })) << "the music's own";
}

// Music of 30 seconds under a movie of 70 plays three passes, starting at 0, 30 and 60, and each
// fades out over its own last 2 seconds, at 28, 58 and 88. The last fade-out is listed although it
// lies after the movie's end. Music that does not loop fades out towards the end of the shorter
// movie: 20 less 4 gives 16.
TEST_F(KLGenericAudioComposerTest, EveryPassOfLoopedMusicFades)
{
    struct Case
    {
        bool loop;
        double movie;
        double fadeOut;
        QStringList ramps;
    };
    const Case cases[] = {
        { true,
          70,
          2,
          { "0>0.5@0.0+2.0", "0.5>0@28.0+2.0", "0>0.5@30.0+2.0", "0.5>0@58.0+2.0", "0>0.5@60.0+2.0", "0.5>0@88.0+2.0" } },
        { false, 20, 4, { "0>0.5@0.0+2.0", "0.5>0@16.0+4.0" } },
    };
    for (const Case &c : cases) {
        mMovie = TestMovie::make();
        // The annotation is here to give the movie its length; there is no clip to do so.
        manager().addTimelineObject(movietest::annotationOf(0, c.movie));
        addMusic(30, c.loop, 2, c.fadeOut);
        const std::optional<platform::AudioMix> mix = composer().backgroundMusicCompose();
        ASSERT_TRUE(mix);
        // All passes share one set of parameters, since they play on one track.
        ASSERT_EQ(mix->inputParameters.size(), 1) << "the music's parameters once";
        EXPECT_EQ(rampsOf(mix->inputParameters.first().ramps()), c.ramps) << c.loop;
    }
}

// Here no track info is set: the composition's audio tracks are matched to the clip's audio clips
// by their order. Times count from the clip's start, so the closing drop is at 6 and not at 10,
// where the clip ends in the movie.
TEST_F(KLGenericAudioComposerTest, AClipsOwnPlayerTakesTheRampsOfItsSoundTracksInOrder)
{
    const auto clip = clipWithSound(4, 6, 0, 2);
    mAudio.at(1)->setFadeInDuration(1);
    platform::Composition alone;
    EXPECT_FALSE(composer().composeForCompositon(alone, *clip)) << "no audio track, no mix";
    const int first = alone.addTrack(MediaKind::Audio);
    const int second = alone.addTrack(MediaKind::Audio);
    const std::optional<platform::AudioMix> mix = composer().composeForCompositon(alone, *clip);
    EXPECT_EQ(rampsOf(mix, first), (QStringList { "0>1@0.0+0.0", "1>0@6.0+0.0" }));
    EXPECT_EQ(rampsOf(mix, second), (QStringList { "0>1@0.0+1.0", "1>0@6.0+0.0" }));

    EXPECT_FALSE(composer().backgroundMusicCompose()) << "no music";
    // Made before the reset, because composer() reads mMovie. Once the movie is gone the composer
    // is expected to answer with no mix.
    const KLGenericAudioComposer orphan(mMovie->timeManager());
    mMovie.reset();
    EXPECT_FALSE(orphan.composeWithAsset(alone)) << "the movie closed";
}
