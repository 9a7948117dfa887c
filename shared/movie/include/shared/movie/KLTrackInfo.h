#pragma once

#include "platform/av/MediaTimeRange.h"

#include <QList>
#include <QMap>

#include <optional>

// The composition tracks the movie composer made for one clip, through which
// the transition composer, the audio mix and the export find the clip's
// video and sound: the video track, the audio tracks, and by video track the
// composition time spans of the clip's transitions at its start and its end.
struct KLTrackInfo
{
    struct TransitionSpans
    {
        std::optional<platform::MediaTimeRange> start;
        std::optional<platform::MediaTimeRange> end;
    };

    qint32 baseVideoTrackId = 0;
    QList<qint32> audioTrackIds;
    QMap<qint32, TransitionSpans> timeRanges;
};
