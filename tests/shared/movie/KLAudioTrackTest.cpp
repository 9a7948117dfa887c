/*
 * Pins down how an audio track combines its own volume, its fades and the volume levels laid over
 * parts of it. Fades give way to levels, a new level cuts older ones, and outside the levels the
 * track's own volume applies. Simple value checks use a bare KLAudioTrack; tests that need
 * parents, undo or a clip's cuts put the track into a TestMovie first.
 */
#include "MovieTestSupport.h"

#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/movie/KLVolumeLevelObject.h"

#include "shared/undo/KLUndoManager.h"

#include <gtest/gtest.h>

using movietest::TestMovie;

namespace {

// Sets neither a parent nor a time manager; a test that needs them has to add them itself.
std::shared_ptr<KLVolumeLevelObject> unparentedLevel(double start, double end, float volume)
{
    auto level = std::make_shared<KLVolumeLevelObject>();
    level->setStart(start);
    level->setEnd(end);
    level->setVolume(volume);
    return level;
}

} // namespace

// The room for a fade ends at the nearest level. The first level starts at 3, so a fade-in of 5
// becomes 3; the last ends at 18 of 20, so a fade-out of 4 becomes 2, while 1.5 fits and is kept.
// A negative duration becomes 0.
TEST(KLAudioTrack, FadesNeverReachIntoTheLevels)
{
    KLAudioTrack audio;
    audio.setDuration(20);
    audio.addVolumeLevel(unparentedLevel(3, 5, 0.5f));
    audio.addVolumeLevel(unparentedLevel(16, 18, 0.5f));
    audio.setFadeInDuration(5);
    EXPECT_EQ(audio.fadeInDuration(), 3);
    audio.setFadeInDuration(-1);
    EXPECT_EQ(audio.fadeInDuration(), 0);
    audio.setFadeOutDuration(4);
    EXPECT_EQ(audio.fadeOutDuration(), 2);
    audio.setFadeOutDuration(1.5);
    EXPECT_EQ(audio.fadeOutDuration(), 1.5);
}

// A new level cuts those it overlaps; the part after it moves through the
// time manager, which records the move for undo.
TEST(KLAudioTrack, ANewLevelCutsTheLevelsItOverlaps)
{
    const std::shared_ptr<TestMovie> movie = TestMovie::make();
    auto audio = std::make_shared<KLAudioTrack>();
    audio->setDuration(20);
    movie->manager().addTimelineObject(audio);
    const auto wide = unparentedLevel(2, 10, 0.8f);
    audio->addVolumeLevel(wide);
    const auto narrow = unparentedLevel(4, 6, 0.2f);
    audio->addVolumeLevel(narrow);
    EXPECT_EQ(movietest::levelSpans(audio->volumeLevels()), (QList<QPair<double, double>> { { 2, 4 }, { 4, 6 }, { 6, 10 } }));
    EXPECT_EQ(audio->volumeLevels().at(1), narrow);
    EXPECT_NE(audio->volumeLevels().at(0), wide) << "the pieces are copies";
    EXPECT_EQ(audio->volumeLevels().at(2)->volume(), 0.8f);
    EXPECT_TRUE(movie->undo().canUndo());

    // Nothing of the old level sticks out on either side, so no pieces are left over and the count
    // stays 3.
    const auto exact = unparentedLevel(4, 6, 1.0f);
    audio->addVolumeLevel(exact);
    EXPECT_EQ(audio->volumeLevels().size(), 3);
    EXPECT_EQ(audio->volumeLevels().at(1), exact) << "a level covering one exactly replaces it";
}

TEST(KLAudioTrack, TheVolumeAtATimeIsThatOfTheLevelPlayingThen)
{
    KLAudioTrack audio;
    audio.setDuration(20);
    audio.setVolume(0.9);
    // 0.5 and 0.25 are exact as float, so they can be compared with double literals below.
    const auto first = unparentedLevel(2, 4, 0.5f);
    const auto second = unparentedLevel(4, 6, 0.25f);
    audio.addVolumeLevel(first);
    audio.addVolumeLevel(second);
    // Without a parent a level plays nowhere.
    first->setParentTimelineObjectId(QStringLiteral("none"));
    // With no level playing, the track's own volume is the answer.
    EXPECT_EQ(audio.volumeLevelAtTime(3), 0.9);

    const std::shared_ptr<TestMovie> movie = TestMovie::make();
    auto held = std::make_shared<KLAudioTrack>();
    held->setDuration(20);
    held->setVolume(0.9);
    movie->manager().addTimelineObject(held);
    // The same two level objects are used again, now naming a track in the movie as their parent.
    // Parent and time manager are set before a level is added, and with them the lookups below
    // find it.
    for (const auto &level : { first, second }) {
        level->setParentTimelineObjectId(held->timelineObjectId());
        level->setTimeManager(movie->timeManager());
        held->addVolumeLevel(level);
    }
    EXPECT_EQ(held->volumeLevelAtTime(3), 0.5);
    EXPECT_EQ(held->volumeLevelAtTime(4), 0.25) << "a level's real end belongs to the next one";
    // The second level ends at 6 and nothing follows, so the track's volume is back. The range
    // query on the next line does count that same end, so the two treat a level's end differently.
    EXPECT_EQ(held->volumeLevelAtTime(6), 0.9);
    EXPECT_EQ(held->volumeLevelsIntersectingTimeRange(6, 8).size(), 1) << "touching counts";
    EXPECT_EQ(held->volumeLevelsIntersectingTimeRange(6.001, 8).size(), 0);
}

TEST(KLAudioTrack, SoundChangesAreAnnouncedForTheMix)
{
    KLAudioTrack audio;
    movietest::NotificationCounter counter({ kKLMovieClipUpdated, kAudioHiddenStateChangeNotification });
    audio.setVolume(0.5);
    // An ASSERT, because first() on the next line needs a posted notification. The flags ask for
    // the audio alone to be updated, not the composition or the video.
    ASSERT_EQ(counter.count(kKLMovieClipUpdated), 1);
    const QVariantMap flags = counter.posted(kKLMovieClipUpdated).first().userInfo;
    EXPECT_EQ(flags, (QVariantMap { { kUpdateComposionParamName, false }, { kUpdateAudioParamName, true }, { kUpdateVideoParamName, false } }));
    audio.setFadeInDuration(1);
    audio.removeVolumeLevel(unparentedLevel(0, 1, 1));
    // One each for the volume, the fade-in and the removal. Hiding the track is announced under a
    // name of its own.
    EXPECT_EQ(counter.count(kKLMovieClipUpdated), 3) << "removing a level it does not hold still announces";
    audio.setIsHidden(true);
    EXPECT_EQ(counter.count(kAudioHiddenStateChangeNotification), 1);
}

// The own time of a keyed clip's sound: timeline time less the clip's start,
// with the clip's cuts put back.
TEST(KLAudioTrack, OwnTimeOfASoundFollowingItsClip)
{
    const std::shared_ptr<TestMovie> movie = TestMovie::make();
    const std::shared_ptr<KLMovieClip> clip = movietest::clipOf(12, 20);
    movie->manager().addTimelineObject(clip);
    // The cut takes 1 to 2 in the clip's own time, so one second is missing from the timeline
    // after it.
    const auto cut = std::make_shared<KLAddonTimelineObject>(1, 2, kKLCutObjectType);
    cut->setParentTimelineObjectId(clip->timelineObjectId());
    movie->manager().addTimelineObject(cut);
    const std::shared_ptr<KLAudioTrack> audio = movietest::audioOf(*clip, 0, 20);
    movie->manager().addTimelineObject(audio);
    EXPECT_DOUBLE_EQ(audio->ownTimeOfTimelineTime(12.5), 0.5);
    // 15 - 12 = 3, plus the cut second makes 4. At 12.5 the cut is not yet reached, so 0.5 needs
    // no correction, and times before the clip are held at 0.
    EXPECT_DOUBLE_EQ(audio->ownTimeOfTimelineTime(15), 4);
    EXPECT_DOUBLE_EQ(audio->ownTimeOfTimelineTime(3), 0) << "before the clip";
}
