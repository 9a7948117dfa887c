/*
 * Checks the vertical stacking of timeline tracks, from the list of used tracks to the rows inside
 * each one. The layout puts a placeholder before, between and after the tracks, and the row
 * functions then work from a laid-out track alone. Places grow upwards, so a sound row with a
 * smaller y lies below its clip.
 */
#include "shared/timeline/KLTimelineTrackLayout.h"

#include <gtest/gtest.h>

using Layout = KLTimelineTrackLayout;

// One clip with one sound track on track 0, no background music, no cuts.
TEST(TimelineTrackLayout, AClipTrackLiesBetweenTwoPlaceholdersWithItsSoundBelowItsStrip)
{
    const QList<Layout::Track> tracks = Layout::layout({ { 0, 1, true } }, false, false);
    ASSERT_EQ(tracks.size(), 3);
    const struct
    {
        qint64 index;
        double y;
        double height;
    } expected[] = { { -1, 6, 5 }, { 0, 13, 76 }, { -1, 91, 5 } };
    // From a margin of 6: 6 + 5 + 2 = 13 for the track, 13 + 76 + 2 = 91 for the last placeholder.
    // The 76 are 40 for the clip row with its 4-point borders and 36 for one sound row.
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        EXPECT_EQ(tracks[i].trackIndex, expected[i].index) << i;
        EXPECT_DOUBLE_EQ(tracks[i].y, expected[i].y) << i;
        EXPECT_DOUBLE_EQ(tracks[i].height, expected[i].height) << i;
    }
    EXPECT_EQ(Layout::clipRow(tracks[1]), (Layout::Row { 53, 32 }));
    EXPECT_EQ(Layout::audioRow(tracks[1], 0), (Layout::Row { 17, 32 }));
    // The last placeholder ends at 96, and the margin of 6 follows again.
    EXPECT_DOUBLE_EQ(Layout::trackViewHeight(tracks), 102);
}

TEST(TimelineTrackLayout, MusicCutsAndSecondSoundRowsMakeRoom)
{
    // Track 0: a clip with two sound tracks; track 2: annotations only.
    const QList<Layout::Track> tracks = Layout::layout({ { 0, 2, true }, { 2, 0, false } }, true, true);
    // Unused track 1 gets no place of its own: one placeholder stands between tracks 0 and 2.
    ASSERT_EQ(tracks.size(), 5);
    EXPECT_DOUBLE_EQ(tracks[0].y, 46) << "above the music band";
    EXPECT_DOUBLE_EQ(tracks[1].y, 53);
    EXPECT_DOUBLE_EQ(tracks[1].height, 40 + 72);
    EXPECT_DOUBLE_EQ(tracks[2].y, 53 + 112 + 2 + 10) << "room for the cut markers above a clip track";
    EXPECT_DOUBLE_EQ(tracks[3].y, tracks[2].maxY() + 2) << "a placeholder leaves none";
    EXPECT_EQ(tracks[3].trackIndex, 2);
    // Each sound row takes 32 points and a gap of 4, so the clip row starts after two steps of 36.
    EXPECT_EQ(Layout::audioRow(tracks[1], 1), (Layout::Row { 53 + 4 + 36, 32 }));
    EXPECT_EQ(Layout::clipRow(tracks[1]), (Layout::Row { 53 + 4 + 72, 32 }));
    EXPECT_EQ(Layout::contentRow(tracks[3]), (Layout::Row { tracks[3].y + 4, 32 }));
    EXPECT_EQ(Layout::backgroundMusicRow(), (Layout::Row { 13, 22 }));
}

TEST(TimelineTrackLayout, AnEmptyMovieHasOnePlaceholder)
{
    const QList<Layout::Track> tracks = Layout::layout({}, false, false);
    ASSERT_EQ(tracks.size(), 1);
    EXPECT_TRUE(tracks[0].isPlaceholder());
    // Without any track only the margin is left.
    EXPECT_DOUBLE_EQ(Layout::trackViewHeight({}), 6);
}
