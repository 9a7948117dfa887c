/*
 * Reads a movie's packets from first to last to learn when its pictures are shown, without
 * decoding them. frameTimes() rewinds the input first, which also starts the call's time budget,
 * and leaves it at its end, so a later read has to seek.
 */
#include "MovieTracks.h"

#include "MovieErrors.h"
#include "TrackDescription.h"

#include <algorithm>

namespace platform::av {

Error MovieTracks::rewind(MovieInput &input)
{
    input.startCall();
    // The lowest timestamp there is asks for the earliest point, whatever time the first packet
    // bears.
    if (const int result = avformat_seek_file(input.context(), -1, INT64_MIN, INT64_MIN, INT64_MIN, 0); result < 0)
        return input.failure(kMovieDamaged, result);
    return {};
}

Result<VideoFrameTimes> MovieTracks::frameTimes(MovieInput &input, const AVStream &video)
{
    if (Error error = rewind(input))
        return error;
    const PacketPointer packet(av_packet_alloc());
    const int64_t start = input.startIn(video);
    VideoFrameTimes times;
    int64_t lastShown = INT64_MIN;
    int result = 0;
    while ((result = av_read_frame(input.context(), packet.get())) >= 0) {
        if (packet->stream_index == video.index && packet->pts != AV_NOPTS_VALUE) {
            // Goes false at a time that is not later than all before it: 0, 2, 1 fails at the 1,
            // and so does a repeated time.
            times.storedInShownOrder = times.storedInShownOrder && packet->pts > lastShown;
            lastShown = std::max(lastShown, packet->pts);
            times.starts.append(mediaTimeInBase(packet->pts - start, video.time_base));
            if (packet->flags & AV_PKT_FLAG_KEY)
                times.keyFrameStarts.append(mediaTimeInBase(packet->pts - start, video.time_base));
        }
        av_packet_unref(packet.get());
    }
    // The loop ends on failures as well as at the end of the file, and a scan cut short must not
    // pass for a whole one.
    if (result != AVERROR_EOF)
        return input.failure(kMovieDamaged, result);
    std::sort(times.starts.begin(), times.starts.end());
    return times;
}

} // namespace platform::av
