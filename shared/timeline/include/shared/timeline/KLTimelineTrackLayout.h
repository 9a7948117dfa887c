#pragma once

#include <QList>

// The rows of the timeline's objects track, in one pass: a content track for
// every track index the movie's objects use, in ascending order, with a thin
// placeholder track below, between and above them (a drop there opens a new
// track). Places are y up from the bottom of the tracks view: first the
// edge margin and the background-music band, then the tracks, each the
// spacing apart, a track holding a clip leaving room for its cut markers
// above it. A content track is 40 points high and 36 more for each sound
// row of its clips; cells sit 4 points inside it, a clip's strip above the
// sound rows.
class KLTimelineTrackLayout
{
public:
    static constexpr double kEdgeMargin = 6;
    static constexpr double kSpacing = 2;
    static constexpr double kPlaceholderHeight = 5;
    static constexpr double kContentHeight = 32 + 8;
    static constexpr double kAudioRowHeight = 32;
    static constexpr double kInset = 4;
    static constexpr double kBackgroundMusicAreaHeight = 40;
    static constexpr double kBackgroundMusicHeight = 32;
    static constexpr double kCutCellOffset = 10;

    // What a content track holds, as far as its height goes.
    struct Content
    {
        qint64 trackIndex = 0;
        int audioRows = 0;
        bool holdsClip = false;
    };
    struct Track
    {
        // −1 for a placeholder.
        qint64 trackIndex = -1;
        int audioRows = 0;
        double y = 0;
        double height = 0;

        bool isPlaceholder() const { return trackIndex < 0; }
        double maxY() const { return y + height; }
    };
    // A cell's row: its y and height.
    struct Row
    {
        double y = 0;
        double height = 0;
        bool operator==(const Row &) const = default;
    };

    // The contents in ascending track index.
    static QList<Track> layout(const QList<Content> &contents, bool hasBackgroundMusic, bool movieHasCuts);
    // The top of the last track and the edge margin.
    static double trackViewHeight(const QList<Track> &tracks);

    static Row clipRow(const Track &track);
    static Row audioRow(const Track &track, qint64 childIndex);
    // Annotations and every other kind of cell.
    static Row contentRow(const Track &track);
    static Row backgroundMusicRow();
};
