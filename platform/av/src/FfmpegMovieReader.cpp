#include "FfmpegMovieReader.h"

#include "CodecName.h"
#include "DisplayGeometry.h"
#include "MovieErrors.h"
#include "MovieTracks.h"

namespace platform::av {

namespace {

// `value` units of `base` as a media time in units of 1/base.den second.
MediaTime mediaTime(int64_t value, AVRational base)
{
    return MediaTime(av_rescale_q(value, base, AVRational { 1, base.den }), base.den);
}

double frameRateOf(const AVStream &stream)
{
    for (const AVRational rate : { stream.avg_frame_rate, stream.r_frame_rate })
        if (rate.num > 0 && rate.den > 0)
            return av_q2d(rate);
    return 0;
}

} // namespace

FfmpegMovieReader::FfmpegMovieReader(std::unique_ptr<MovieInput> input) : mInput(std::move(input))
{
    readTracks();
}

Result<std::unique_ptr<MovieReader>> FfmpegMovieReader::open(const QString &path, std::chrono::milliseconds timeBudget)
{
    auto input = MovieInput::open(path, timeBudget);
    if (!input)
        return input.error();
    return std::unique_ptr<MovieReader>(new FfmpegMovieReader(std::move(input).value()));
}

void FfmpegMovieReader::readTracks()
{
    const AVFormatContext &context = *mInput->context();
    for (unsigned i = 0; i < context.nb_streams; ++i) {
        AVStream &stream = *context.streams[i];
        if (stream.disposition & AV_DISPOSITION_ATTACHED_PIC)
            continue;
        ++mInfo.trackCount;
        const AVCodecParameters &parameters = *stream.codecpar;
        if (parameters.codec_type == AVMEDIA_TYPE_VIDEO) {
            mInfo.videoCodecs.append(codecName(parameters));
            if (!mVideo)
                mVideo = &stream;
        } else if (parameters.codec_type == AVMEDIA_TYPE_AUDIO) {
            mInfo.audioCodecs.append(codecName(parameters));
            const AVDictionaryEntry *title = av_dict_get(stream.metadata, "title", nullptr, 0);
            if (!title)
                title = av_dict_get(stream.metadata, "handler_name", nullptr, 0);
            mInfo.audioTracks.append({ codecName(parameters), parameters.sample_rate, parameters.ch_layout.nb_channels,
                                       title ? QString::fromUtf8(title->value) : QString() });
            mAudio.append(&stream);
        }
    }
    if (context.duration > 0)
        mInfo.duration = MediaTime(context.duration, AV_TIME_BASE);
    if (!mVideo)
        return;
    mQuarterTurns = clockwiseQuarterTurns(*mVideo);
    mInfo.frameRate = frameRateOf(*mVideo);
    const QSize coded(mVideo->codecpar->width, mVideo->codecpar->height);
    if (isWithinLimits(coded))
        mInfo.pixelSize = displaySize(coded, av_guess_sample_aspect_ratio(mInput->context(), mVideo, nullptr),
                                      mQuarterTurns);
}

// Times count from the start of the movie, which is where its earliest
// track starts.
int64_t FfmpegMovieReader::startInTrack() const
{
    const int64_t start = mInput->context()->start_time;
    return av_rescale_q(start == AV_NOPTS_VALUE ? 0 : start, AV_TIME_BASE_Q, mVideo->time_base);
}

int64_t FfmpegMovieReader::timestampOf(const MediaTime &time) const
{
    const MediaTime fromStart = std::max(time, MediaTime(0));
    const int64_t offset = av_rescale_q_rnd(fromStart.value(), AVRational { 1, fromStart.timescale() },
                                            mVideo->time_base, AVRounding(AV_ROUND_DOWN | AV_ROUND_PASS_MINMAX));
    const int64_t start = startInTrack();
    return offset > INT64_MAX - start ? INT64_MAX : start + offset;
}

// A frame lasts as long as its packet says, else one frame at the track's rate.
void FfmpegMovieReader::setTimes(VideoFrame &frame, const AVFrame &decoded) const
{
    const AVRational base = mVideo->time_base;
    const int64_t start = decoded.best_effort_timestamp == AV_NOPTS_VALUE ? 0 : decoded.best_effort_timestamp;
    const MediaTime duration = decoded.pkt_duration > 0 ? mediaTime(decoded.pkt_duration, base)
        : mInfo.frameRate > 0                           ? MediaTime::fromSeconds(1 / mInfo.frameRate, base.den)
                                                        : MediaTime();
    frame.setTimes(mediaTime(std::max<int64_t>(start - startInTrack(), 0), base), duration);
}

Result<VideoFrame> FfmpegMovieReader::frameAt(const MediaTime &time, const QSize &bounds)
{
    const QString &moviePath = mInput->path();
    if (!mVideo)
        return movieError(kMovieNoVideo, moviePath);
    mInput->startCall();
    if (!mDecoder) {
        auto opened = VideoFrameDecoder::open(*mInput, mVideo->index);
        if (!opened)
            return opened.error();
        mDecoder = std::move(opened).value();
    }
    const auto decodedFrame = mDecoder->frameAt(timestampOf(time));
    if (!decodedFrame)
        return decodedFrame.error();
    AVFrame &decoded = **decodedFrame;
    // The container's aspect ratio, where it gives one, holds over the frame's.
    const AVRational aspect = av_guess_sample_aspect_ratio(mInput->context(), mVideo, &decoded);
    const QSize full = displaySize(QSize(decoded.width, decoded.height), aspect, mQuarterTurns);
    const QSize shown = bounds.isEmpty() ? full : fittedSize(full, bounds);
    VideoFrame frame = mScaler.frame(decoded, mQuarterTurns % 2 ? shown.transposed() : shown, mQuarterTurns, mPool);
    if (frame.isNull())
        return movieError(kMovieDamaged, moviePath, QStringLiteral("the frame cannot be converted"));
    setTimes(frame, decoded);
    return frame;
}

Result<VideoFrameTimes> FfmpegMovieReader::videoFrameTimes()
{
    if (!mVideo)
        return movieError(kMovieNoVideo, mInput->path());
    return MovieTracks::frameTimes(*mInput, *mVideo);
}

Result<std::vector<float>> FfmpegMovieReader::audioSamples(int track, const MediaTime &start, const MediaTime &length)
{
    if (track < 0 || track >= mAudio.size())
        return movieError(kMovieBadInput, mInput->path(), QStringLiteral("no audio track %1 of %2").arg(track).arg(mAudio.size()));
    return MovieTracks::samples(*mInput, *mAudio[track], start, length);
}

} // namespace platform::av
