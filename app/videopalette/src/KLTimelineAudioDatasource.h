#pragma once

#include "app/videoeditor/sound/KLAudioPropertyDatasource.h"

#include <functional>

class KLTimelineViewController;

// What the audio page reads, from the video editor's timeline as it stands
// at each question: its target audio clips and whether the movie has audio
// (the timeline's edits), mark mode's marked range, and the movie's first
// background music. Without a timeline there is nothing to choose.
class KLTimelineAudioDatasource : public KLAudioPropertyDatasource
{
public:
    KLTimelineAudioDatasource(std::shared_ptr<KLMovieInterface> movie, std::function<KLTimelineViewController *()> timeline)
        : mMovie(std::move(movie)), mTimeline(std::move(timeline))
    {
    }

    KLAudioTrackList targetAudioClips() const override;
    std::shared_ptr<KLMovieInterface> movie() const override { return mMovie.lock(); }
    std::optional<KLTimeRange> markedTimeRange() const override;
    std::shared_ptr<KLBackGroundAudioTrack> backgroundMusic() const override;
    bool isAudioTrackPresent() const override;

private:
    std::weak_ptr<KLMovieInterface> mMovie;
    std::function<KLTimelineViewController *()> mTimeline;
};
