/*
 * Computes the track and the time span for an annotation from the arguments alone.
 */
#include "app/videoeditor/KLVideoAnnotationPlacement.h"

#include <algorithm>
#include <cmath>
#include <optional>

// Considers the annotation tracks between the target and the nearest clip track above it, and
// returns one past the highest. With target 1, clips on 1 and 5 and annotations on 2, 3 and 7, the
// result is 4.
qint64 KLVideoAnnotationPlacement::trackAbove(qint64 targetTrack, const QList<qint64> &clipTracks,
                                              const QList<qint64> &annotationTracks)
{
    std::optional<qint64> nextClip;
    for (const qint64 track : clipTracks) {
        if (track > targetTrack && (!nextClip || track < *nextClip))
            nextClip = track;
    }
    qint64 highest = targetTrack;
    for (const qint64 track : annotationTracks) {
        if (track > targetTrack && (!nextClip || track < *nextClip))
            highest = std::max(highest, track);
    }
    return highest + 1;
}

KLVideoAnnotationPlacement::Span KLVideoAnnotationPlacement::span(double currentTime, double duration,
                                                                  double defaultDuration, bool keepsRemainingTime)
{
    // Times are compared in hundredths. At 9.998 of 10 the remaining length would be almost
    // nothing, so the whole duration is used before the cap.
    const bool atEnd = std::round(duration * 100.0) == std::round(currentTime * 100.0);
    double length = atEnd ? duration : duration - currentTime;
    if (!keepsRemainingTime)
        length = std::min(length, defaultDuration);
    return { currentTime, currentTime + length };
}
