/*
 * Holds the sizes, margins and ratios of the timeline's layout. Track heights are derived from the
 * thumbnail height through a chain of calls, so a change to the thumbnail size moves the tracks,
 * the music area and the whole timeline with it.
 */
#include "shared/values/KLTimelineMetrics.h"

double KLTimelineMetrics::defaultVideoTimelineElementDuration() { return 10; }
// The height of 32 feeds the video, audio and music tracks; a clip track stacks video on audio and
// so comes to 64.
QSizeF KLTimelineMetrics::timelineThumbnailSize() { return QSizeF(112, 32); }
double KLTimelineMetrics::timelineThumbnailHeight() { return timelineThumbnailSize().height(); }
double KLTimelineMetrics::videoTrackHeight() { return timelineThumbnailHeight(); }
double KLTimelineMetrics::audioTrackHeight() { return videoTrackHeight(); }
double KLTimelineMetrics::backgroundMusicTrackHeight() { return audioTrackHeight(); }
double KLTimelineMetrics::clipTrackHeight() { return videoTrackHeight() + audioTrackHeight(); }
double KLTimelineMetrics::timelineTrackHeight() { return clipTrackHeight(); }
double KLTimelineMetrics::timelineTrackHorizontalEdgeMargin() { return 6; }
double KLTimelineMetrics::trackSpacing() { return 2; }
double KLTimelineMetrics::timelineRulerHeight() { return 20; }
double KLTimelineMetrics::trackViewBottomMargin() { return 8; }
// With the present values this is 6 + 2 + 32 = 40.
double KLTimelineMetrics::bgMusicAreaHeight()
{
    return timelineTrackHorizontalEdgeMargin() + trackSpacing() + backgroundMusicTrackHeight();
}
// Room for one music track, two clip tracks and the ruler, with spacing: 6 + 32 + 2 + 2 * 64 + 2 *
// 2 + 20 = 192.
double KLTimelineMetrics::timelineHeight()
{
    return timelineTrackHorizontalEdgeMargin() + backgroundMusicTrackHeight() + trackSpacing()
        + 2 * timelineTrackHeight() + 2 * trackSpacing() + timelineRulerHeight();
}
double KLTimelineMetrics::annotationTrackHeight() { return 18; }
double KLTimelineMetrics::placeholderTrackHeight() { return 5; }
double KLTimelineMetrics::cutHeadOffset() { return 16; }
double KLTimelineMetrics::cutCellOffset() { return 10; }
double KLTimelineMetrics::minimumTimelineCellWidth() { return 4; }
double KLTimelineMetrics::minEmptyThumbnailWidth() { return 2; }
double KLTimelineMetrics::minThumbnailWidth() { return 12; }
double KLTimelineMetrics::timelineZoomToFitRatio() { return 0.8; }
double KLTimelineMetrics::timelineViewMargin() { return 2; }
double KLTimelineMetrics::videoEditorMargin() { return 10; }

QString KLTimelineMetrics::timelineNibName() { return QStringLiteral("KLVideoTimeline"); }
