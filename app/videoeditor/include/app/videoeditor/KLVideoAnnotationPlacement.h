#pragma once

#include <QList>
#include <QtGlobal>

// Where a new annotation of the video goes: its track, right above the
// annotations that already lie between the target clip and the next clip
// above it, and its span from the play head, the default length unless the
// movie ends sooner (a copyright text keeps the rest of the movie).
struct KLVideoAnnotationPlacement
{
    struct Span
    {
        double start = 0.0;
        double end = 0.0;
    };

    // The target clip's track (0 without one), the tracks of the movie's
    // clips and of its time-editable annotations.
    static qint64 trackAbove(qint64 targetTrack, const QList<qint64> &clipTracks, const QList<qint64> &annotationTracks);
    // From the play head; at the end (to 1/100 s) the whole duration is the
    // room left, so the span runs past the end and the editor fits it.
    static Span span(double currentTime, double duration, double defaultDuration, bool keepsRemainingTime);
};
