#pragma once

#include "platform/av/MediaTime.h"

#include <QSize>
#include <QString>
#include <QTransform>

namespace platform {

enum class MediaKind { Video,
                       Audio,
                       Other };

// One track of a movie file as its header tells it.
struct MediaTrack
{
    // The container's identifier of the track (an MP4 track's ID).
    int trackId = 0;
    MediaKind kind = MediaKind::Other;
    // Where the track starts, from the start of the movie, and how long it
    // lasts (the movie's length when the track does not say).
    MediaTime start;
    MediaTime duration;

    // Video: the pictures' size with square pixels, before any turn.
    QSize naturalSize;
    // Video: degrees clockwise (0, 90, 180 or 270) by which a player turns
    // the pictures, the display matrix's turn taken to the nearest quarter.
    int rotation = 0;
    // Video: that turn as a transform of picture coordinates (origin at the
    // top left, y down) which maps the natural rectangle at the origin onto
    // the turned one at the origin.
    QTransform preferredTransform;
    // Video: the frames per second the track declares (its average rate,
    // else its base rate), and the shortest time one frame is shown (one
    // frame at the base rate); zero when the track does not say.
    double nominalFrameRate = 0;
    MediaTime minFrameDuration;

    // The codec's name as MovieInfo gives it ("H.264", "AAC" …).
    QString codec;
    // The track's name in the file (its title, else its handler's name);
    // empty when it has none.
    QString title;
    // Bits per second of the track's compressed data as the file tells
    // (its bytes over its length); 0 when it does not.
    qint64 estimatedDataRate = 0;
    // Audio: channels and samples per second.
    int channelCount = 0;
    int sampleRate = 0;

    MediaTime end() const;
};

} // namespace platform
