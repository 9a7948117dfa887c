/*
 * Checks what the movie's manager keeps ready for playback and export, and when it builds that
 * again. An edit raises a flag in refresh(), the next request for a player item or composition
 * builds anew, and requests without an edit between them get the same object back. The other tests
 * cover track counting and the start times given to clips of older movies.
 */
#include "shared/movie/KLMovieCompositions.h"

#include "MovieTestSupport.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLTimelineObjectTypes.h"

#include "platform/av/PlayerItem.h"

#include <gtest/gtest.h>

using movietest::TestMovie;
using platform::MediaTime;

TEST(KLMovieCompositions, ThePreviewItemIsRebuiltOnlyAfterAnEditAndKeepsItsPosition)
{
    const std::shared_ptr<TestMovie> movie = TestMovie::make();
    KLMovieTimeManager &manager = movie->manager();
    const auto annotation = movietest::annotationOf(0, 12);
    manager.addTimelineObject(annotation);
    movietest::settle();

    const std::shared_ptr<platform::PlayerItem> first = manager.compositions().playerItem();
    EXPECT_EQ(first->duration(), KLMovieComposer::timeOf(12));
    // Compares pointers, so an equal but rebuilt item would fail.
    EXPECT_EQ(manager.compositions().playerItem(), first) << "nothing changed";
    first->seekToTime(KLMovieComposer::timeOf(3));

    // Starts at 2 and lasts 13 s, so the end of the movie moves from 12 to 15.
    manager.addTimelineObject(movietest::annotationOf(2, 13));
    movietest::settle();
    const std::shared_ptr<platform::PlayerItem> second = manager.compositions().playerItem();
    // The first item is still held here, so its address can't be reused and different pointers
    // mean a different item.
    ASSERT_NE(second, first);
    EXPECT_EQ(second->duration(), KLMovieComposer::timeOf(15));
    EXPECT_EQ(second->currentTime(), KLMovieComposer::timeOf(3));
    // Fetching the item has also cleared the flag, so the next request finds nothing to build.
    EXPECT_FALSE(manager.refresh().shouldUpdateComposition());

    // 14 s lies inside the movie of 15 s but past the 12 s that remain once the longer annotation
    // is gone. The position is then moved back to one frame of 1/30 s before the end, about
    // 11.967, not to the end itself.
    second->seekToTime(KLMovieComposer::timeOf(14));
    manager.removeTimelineObject(manager.queries().annotations().last());
    movietest::settle();
    const std::shared_ptr<platform::PlayerItem> third = manager.compositions().playerItem();
    EXPECT_EQ(third->currentTime(), KLMovieComposer::timeOf(12 - 1.0 / 30)) << "a frame before the new end";
}

TEST(KLMovieCompositions, TheCompositionsAreKeptUntilTheNextEdit)
{
    const std::shared_ptr<TestMovie> movie = TestMovie::make();
    KLMovieTimeManager &manager = movie->manager();
    manager.addTimelineObject(movietest::annotationOf(0, 4));
    manager.compositions().playerItem();
    // The address is kept, not a copy, to show that the second request returns the very same
    // composition.
    const platform::Composition *exported = &manager.compositions().exportComposition();
    EXPECT_EQ(&manager.compositions().exportComposition(), exported);
    EXPECT_EQ(manager.compositions().composition().duration(), KLMovieComposer::timeOf(4));

    manager.addTimelineObject(movietest::annotationOf(0, 6));
    EXPECT_TRUE(manager.refresh().shouldUpdateComposition());
    // Each request builds from the edited movie, so both compositions last 6 s after the change
    // from 4.
    EXPECT_EQ(manager.compositions().exportComposition().duration(), KLMovieComposer::timeOf(6)) << "built anew";
    EXPECT_EQ(manager.compositions().composition().duration(), KLMovieComposer::timeOf(6));
}

TEST(KLMovieCompositions, TracksCountTheHighestTrackOfClipsAndAnnotations)
{
    struct Case
    {
        QList<qint64> clipTracks;
        QList<qint64> annotationTracks;
        qint64 tracks;
        qint64 clipTracksCounted;
    };
    // The count is the highest index plus one, not the number of tracks in use: clips on 0 and 2
    // make 3. An annotation on 4 makes 5 tracks but leaves 1 clip track. A clip at -1 still counts
    // as one track, and an empty movie has none.
    const Case cases[] = {
        { {}, {}, 0, 0 },
        { { 0 }, {}, 1, 1 },
        { { 0, 2 }, { 1 }, 3, 3 },
        { { 0 }, { 4 }, 5, 1 },
        { { -1 }, {}, 1, 1 },
    };
    for (const Case &c : cases) {
        const std::shared_ptr<TestMovie> movie = TestMovie::make();
        for (const qint64 track : c.clipTracks)
            movie->manager().addTimelineObject(movietest::clipOf(0, 5, track));
        for (const qint64 track : c.annotationTracks)
            movie->manager().addTimelineObject(movietest::annotationOf(0, 5, track));
        EXPECT_EQ(movie->manager().compositions().numberOfTracks(), c.tracks) << c.clipTracks.size();
        EXPECT_EQ(movie->manager().compositions().numberOfClipTracks(), c.clipTracksCounted) << c.clipTracks.size();
    }
}

TEST(KLMovieCompositions, AnOlderMoviesClipsFollowOneAnother)
{
    const std::shared_ptr<TestMovie> movie = TestMovie::make();
    KLMovieTimeManager &manager = movie->manager();
    const auto first = movietest::clipOf(3, 10);
    const auto second = movietest::clipOf(40, 6);
    // The camera clip lies on layer 1 and starts at 10, where the first clip would have ended
    // without its cut.
    const auto camera = movietest::clipOf(10, 6, 1);
    camera->setLayerIndex(1);
    for (const auto &clip : { first, second, camera }) {
        clip->setIsOldMovieDocument(true);
        manager.addTimelineObject(clip);
    }
    // The cut takes 2 of the first clip's 10 s, so 8 s of it play.
    first->addCut(std::make_shared<KLAddonTimelineObject>(2, 4, kKLCutObjectType));
    // The first clip moves to 0 and plays until 8, the second follows from 8 to 14. The camera's
    // old start, 10, now falls within the second clip, so it takes that clip's start, 8.
    manager.compositions().updateStartTime();
    EXPECT_EQ(first->start(), 0);
    EXPECT_EQ(second->start(), 8) << "after what plays of the first";
    EXPECT_EQ(camera->start(), 8) << "with the clip that plays at its start once moved";
    for (const auto &clip : { first, second, camera })
        EXPECT_FALSE(clip->isOldMovieDocument());
}
