#pragma once

#include "MovieInput.h"
#include "platform/av/MovieReader.h"

namespace platform::av {

// What a movie's packets tell without decoding, and its sound decoded: the
// reader's scans of the whole file, each from its start, within the input's
// time budget of one call.
class MovieTracks
{
public:
    // The frame times of the video stream.
    static Result<VideoFrameTimes> frameTimes(MovieInput &input, const AVStream &video);
    // The audio stream's samples from `start` on (its own times from the
    // start of the movie) for `length` (to its end when 0), interleaved.
    static Result<std::vector<float>> samples(MovieInput &input, const AVStream &audio, const MediaTime &start,
                                              const MediaTime &length);

private:
    static Error rewind(MovieInput &input);
};

} // namespace platform::av
