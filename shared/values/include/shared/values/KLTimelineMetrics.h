#pragma once

#include <QSizeF>
#include <QString>

// The metrics of the video editor and its timeline: track heights built on
// the thumbnail size, spacings, cell widths, the zoom-to-fit ratio. A part of
// KLValue, which callers name.
class KLTimelineMetrics
{
public:
    KLTimelineMetrics() = delete;

    // Timeline and video editor metrics (points unless stated).
    static double defaultVideoTimelineElementDuration(); // seconds
    static QSizeF timelineThumbnailSize();
    static double timelineThumbnailHeight();
    static double videoTrackHeight();
    static double audioTrackHeight();
    static double backgroundMusicTrackHeight();
    static double clipTrackHeight();
    static double timelineTrackHeight();
    static double timelineTrackHorizontalEdgeMargin();
    static double trackSpacing();
    static double timelineRulerHeight();
    static double trackViewBottomMargin();
    static double bgMusicAreaHeight();
    static double timelineHeight();
    static double annotationTrackHeight();
    static double placeholderTrackHeight();
    static double cutHeadOffset();
    static double cutCellOffset();
    static double minimumTimelineCellWidth();
    static double minEmptyThumbnailWidth();
    static double minThumbnailWidth();
    static double timelineZoomToFitRatio(); // ratio
    static double timelineViewMargin();
    static double videoEditorMargin();

    // Interface file names.
    static QString timelineNibName();
};
