/*
 * Turns what FFmpeg knows of one stream into a MediaTrack. describeTrack() fills the fields that
 * suit any stream, then adds picture or sound details by the codec type; a stream of another type
 * keeps the defaults for those. Times stay in the stream's own time base where it gives them, so
 * they lose nothing to rounding into a common unit.
 */
#include "TrackDescription.h"

#include "CodecName.h"
#include "DisplayGeometry.h"

#include <algorithm>
#include <limits>

namespace platform::av {

namespace {

MediaTime trackStart(const AVFormatContext &context, const AVStream &stream)
{
    if (stream.start_time == AV_NOPTS_VALUE)
        return MediaTime(0, stream.time_base.den);
    // The movie's start is in microseconds and must be brought to the stream's base before
    // subtracting. With a base of 1/90000, a movie start of 1400000 becomes 126000, so a stream
    // starting at 135000 begins 9000 units, or 0.1 s, into the movie. A stream that starts before
    // the movie does is held at 0.
    const int64_t movieStart = context.start_time == AV_NOPTS_VALUE
        ? 0
        : av_rescale_q(context.start_time, AV_TIME_BASE_Q, stream.time_base);
    return mediaTimeInBase(std::max<int64_t>(stream.start_time - movieStart, 0), stream.time_base);
}

MediaTime trackDuration(const AVFormatContext &context, const AVStream &stream)
{
    if (stream.duration > 0)
        return mediaTimeInBase(stream.duration, stream.time_base);
    // A stream without a duration of its own takes the whole movie's, which is counted in
    // AV_TIME_BASE units.
    if (context.duration > 0)
        return MediaTime(context.duration, AV_TIME_BASE);
    return {};
}

// The transform of the turn in picture coordinates (y down): the turned
// pictures begin at the origin again.
QTransform turnTransform(int quarterTurns, QSize natural)
{
    const qreal width = natural.width();
    const qreal height = natural.height();
    switch (quarterTurns) {
    case 1:
        // Maps (x, y) to (height - y, x). For 1920 × 1080 the bottom left corner (0, 1080) goes to
        // the origin and the top left to (1080, 0); without the shift by the height the picture
        // would lie at negative x.
        return QTransform(0, 1, -1, 0, height, 0);
    case 2:
        return QTransform(-1, 0, 0, -1, width, height);
    case 3:
        return QTransform(0, -1, 1, 0, 0, width);
    default:
        return {};
    }
}

// One frame at the rate, exactly, when the rate's terms fit a media time.
MediaTime frameDurationAt(AVRational rate)
{
    if (rate.num <= 0 || rate.den <= 0)
        return {};
    // The duration is the rate turned over: 30000/1001 frames a second gives 1001/30000 s.
    return MediaTime(rate.den, rate.num);
}

void describeVideo(AVFormatContext &context, AVStream &stream, MediaTrack &track)
{
    track.kind = MediaKind::Video;
    const QSize coded(stream.codecpar->width, stream.codecpar->height);
    const int quarterTurns = clockwiseQuarterTurns(stream);
    track.rotation = quarterTurns * 90;
    if (isWithinLimits(coded)) {
        track.naturalSize = displaySize(coded, av_guess_sample_aspect_ratio(&context, &stream, nullptr), 0);
    }
    track.preferredTransform = turnTransform(quarterTurns, track.naturalSize);
    // The average rate comes first; the other is used only when no average is known.
    for (const AVRational rate : { stream.avg_frame_rate, stream.r_frame_rate })
        if (rate.num > 0 && rate.den > 0) {
            track.nominalFrameRate = av_q2d(rate);
            break;
        }
    track.minFrameDuration = frameDurationAt(stream.r_frame_rate);
}

} // namespace

MediaTime mediaTimeInBase(int64_t value, AVRational base)
{
    // Rescaling to 1/base.den multiplies by base.num: 3 units of 1001/30000 become 3003 units of
    // 1/30000.
    return MediaTime(av_rescale_q(value, base, AVRational { 1, base.den }), base.den);
}

MediaTrack describeTrack(AVFormatContext &context, AVStream &stream)
{
    MediaTrack track;
    track.trackId = stream.id;
    track.start = trackStart(context, stream);
    track.duration = trackDuration(context, stream);
    track.codec = codecName(*stream.codecpar);
    const AVDictionaryEntry *title = av_dict_get(stream.metadata, "title", nullptr, 0);
    if (!title)
        title = av_dict_get(stream.metadata, "handler_name", nullptr, 0);
    track.title = title ? QString::fromUtf8(title->value) : QString();
    track.estimatedDataRate = std::max<int64_t>(stream.codecpar->bit_rate, 0);
    switch (stream.codecpar->codec_type) {
    case AVMEDIA_TYPE_VIDEO:
        describeVideo(context, stream, track);
        break;
    case AVMEDIA_TYPE_AUDIO:
        track.kind = MediaKind::Audio;
        track.channelCount = stream.codecpar->ch_layout.nb_channels;
        track.sampleRate = stream.codecpar->sample_rate;
        break;
    default:
        break;
    }
    return track;
}

} // namespace platform::av
