#pragma once

#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLTimeRange.h"

#include <memory>
#include <optional>

class KLBackGroundAudioTrack;
class KLMovieInterface;

// What the audio page reads of the timeline: the audio clips a change of
// sound applies to (the marked ones in mark mode, else those of the
// selected clips and the selected audio clips), the marked range, and the
// movie with its background music.
class KLAudioPropertyDatasource
{
public:
    virtual ~KLAudioPropertyDatasource() = default;

    virtual KLAudioTrackList targetAudioClips() const = 0;
    virtual std::shared_ptr<KLMovieInterface> movie() const = 0;
    // The range marked in mark mode (timeline time); none outside it.
    virtual std::optional<KLTimeRange> markedTimeRange() const = 0;
    // None when the movie has no background music.
    virtual std::shared_ptr<KLBackGroundAudioTrack> backgroundMusic() const = 0;
    virtual bool isAudioTrackPresent() const = 0;

protected:
    KLAudioPropertyDatasource() = default;
    KLAudioPropertyDatasource(const KLAudioPropertyDatasource &) = default;
    KLAudioPropertyDatasource &operator=(const KLAudioPropertyDatasource &) = default;
};
