#pragma once

#include "platform/av/Composition.h"
#include "platform/av/VideoComposition.h"

#include <QHash>
#include <QString>

class KLMovieTimeManager;

// The item of one timeline track from which the video editor pulls that
// track's pictures: every clip of the track on a video track of its own,
// placed as the preview plays it (at its real start, its own cuts taken out
// of its own track) and padded to the play length, and a video composition
// that scales each clip's pictures to the render size over exactly the span
// its media fills. The instructions follow one another from zero to the end
// (empty ones between clips). composition() comes first; videoComposition()
// of the same track then finds the clips' tracks. Main thread.
class KLPlaybackVideoComposer
{
public:
    explicit KLPlaybackVideoComposer(const KLMovieTimeManager &timeline) : mTimeline(timeline) {}

    platform::Composition composition(qint64 trackIndex);
    platform::VideoComposition videoComposition(qint64 trackIndex, const platform::Composition &composition) const;
    // The highest frame rate among the video tracks of every clip; 0 without clips.
    double expectedFrameRate() const;
    // Clip identifier → the composition track of its pictures, of the last composition().
    const QHash<QString, int> &tracksInfo() const { return mTracksInfo; }

private:
    const KLMovieTimeManager &mTimeline;
    QHash<QString, int> mTracksInfo;
};
