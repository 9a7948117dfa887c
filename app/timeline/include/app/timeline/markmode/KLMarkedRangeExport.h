#pragma once

#include "platform/av/MediaTimeRange.h"

class KLMovieTimelineObject;
class QWidget;

// The export of a range marked on the timeline: of the active movie
// document, with the video export handler's dialog and formats, trimmed to
// the range (media times of time scale 600). A project whose media are
// missing gets the missing-media alert as a sheet instead. One written
// export counts as "Export Selected Region" for the usage statistics.
class KLMarkedRangeExport
{
public:
    KLMarkedRangeExport() = delete;

    static platform::MediaTimeRange exportTimeRange(const KLMovieTimelineObject &range);
    static void exportRange(const KLMovieTimelineObject &range, QWidget *window);
};
