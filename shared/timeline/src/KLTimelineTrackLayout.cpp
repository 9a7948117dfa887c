/*
 * Stacks the timeline's tracks by growing y, a thin placeholder track before, between and after
 * the content tracks. layout() gives the tracks their places; the row functions then divide one
 * such track into audio rows and a clip row. They share audioHeight(), so the room reserved and
 * the rows placed in it agree.
 */
#include "shared/timeline/KLTimelineTrackLayout.h"

namespace {

double audioHeight(int rows)
{
    return rows * (KLTimelineTrackLayout::kAudioRowHeight + KLTimelineTrackLayout::kInset);
}

} // namespace

QList<KLTimelineTrackLayout::Track> KLTimelineTrackLayout::layout(const QList<Content> &contents, bool hasBackgroundMusic,
                                                                  bool movieHasCuts)
{
    QList<Track> tracks;
    double y = kEdgeMargin + (hasBackgroundMusic ? kBackgroundMusicAreaHeight : 0);
    // Moves y past the track just added, so calls must come in stacking order. Two contents give
    // five tracks: placeholder, content, placeholder, content, placeholder.
    const auto add = [&](const Track &track, bool holdsClip) {
        tracks.append(track);
        y = track.maxY() + kSpacing + (holdsClip && movieHasCuts ? kCutCellOffset : 0);
    };
    add(Track { -1, 0, y, kPlaceholderHeight }, false);
    for (const Content &content : contents) {
        add(Track { content.trackIndex, content.audioRows, y, kContentHeight + audioHeight(content.audioRows) }, content.holdsClip);
        add(Track { -1, 0, y, kPlaceholderHeight }, false);
    }
    return tracks;
}

double KLTimelineTrackLayout::trackViewHeight(const QList<Track> &tracks)
{
    // Without tracks this is kEdgeMargin alone.
    return (tracks.isEmpty() ? 0 : tracks.last().maxY()) + kEdgeMargin;
}

KLTimelineTrackLayout::Row KLTimelineTrackLayout::contentRow(const Track &track)
{
    return { track.y + kInset, track.height - 2 * kInset };
}

KLTimelineTrackLayout::Row KLTimelineTrackLayout::clipRow(const Track &track)
{
    const double audio = audioHeight(track.audioRows);
    const Row row = contentRow(track);
    // The audio rows come off again, so a clip row is kContentHeight - 2 * kInset high however
    // many there are.
    return { row.y + audio, row.height - audio };
}

KLTimelineTrackLayout::Row KLTimelineTrackLayout::audioRow(const Track &track, qint64 childIndex)
{
    return { track.y + kInset + double(childIndex) * (kAudioRowHeight + kInset), kAudioRowHeight };
}

KLTimelineTrackLayout::Row KLTimelineTrackLayout::backgroundMusicRow()
{
    return { kEdgeMargin + kSpacing + 5, kBackgroundMusicHeight - 10 };
}
