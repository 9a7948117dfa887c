#pragma once

#include "platform/av/MediaTime.h"

#include <QList>
#include <QMap>

// The composition tracks the movie composer made for one clip, through which
// the transition composer, the audio mix and the export find the clip's
// video and sound: the video track, the audio tracks, and the composition
// time range of each track by its identifier.
struct KLTrackInfo
{
    struct TimeRange
    {
        platform::MediaTime start;
        platform::MediaTime duration;
    };

    qint32 baseVideoTrackId = 0;
    QList<qint32> audioTrackIds;
    QMap<qint32, TimeRange> timeRanges;
};
