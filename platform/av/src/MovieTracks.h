#pragma once

#include "MovieInput.h"
#include "platform/av/MovieReader.h"

namespace platform::av {

// What a movie's packets tell without decoding: the reader's scan of the
// whole file from its start, within the input's time budget of one call.
class MovieTracks
{
public:
    // The frame times of the video stream.
    static Result<VideoFrameTimes> frameTimes(MovieInput &input, const AVStream &video);

private:
    static Error rewind(MovieInput &input);
};

} // namespace platform::av
