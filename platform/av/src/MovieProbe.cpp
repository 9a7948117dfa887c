#include "platform/av/MovieProbe.h"

#include "CodecName.h"
#include "DisplayGeometry.h"
#include "FfmpegLog.h"
#include "FrameScaler.h"
#include "MovieErrors.h"
#include "MovieInput.h"
#include "VideoFrameDecoder.h"

namespace platform {

using namespace av;

class MovieProbe::Private
{
public:
    explicit Private(std::unique_ptr<MovieInput> movie) : input(std::move(movie)) { readTracks(); }

    Result<QImage> frameAt(const MediaTime &time, const QSize &size);

    std::unique_ptr<MovieInput> input;
    AVStream *video = nullptr;
    int quarterTurns = 0;
    QStringList videoCodecs;
    QStringList audioCodecs;
    int trackCount = 0;
    std::unique_ptr<VideoFrameDecoder> decoder;
    FrameScaler scaler;

private:
    void readTracks();
    int64_t timestampOf(const MediaTime &time) const;
};

void MovieProbe::Private::readTracks()
{
    const AVFormatContext &context = *input->context();
    for (unsigned i = 0; i < context.nb_streams; ++i) {
        AVStream &stream = *context.streams[i];
        if (stream.disposition & AV_DISPOSITION_ATTACHED_PIC)
            continue;
        ++trackCount;
        const AVCodecParameters &parameters = *stream.codecpar;
        if (parameters.codec_type == AVMEDIA_TYPE_VIDEO) {
            videoCodecs.append(codecName(parameters));
            if (!video)
                video = &stream;
        } else if (parameters.codec_type == AVMEDIA_TYPE_AUDIO) {
            audioCodecs.append(codecName(parameters));
        }
    }
    if (video)
        quarterTurns = clockwiseQuarterTurns(*video);
}

// Times count from the start of the movie, which is where its earliest
// track starts.
int64_t MovieProbe::Private::timestampOf(const MediaTime &time) const
{
    const AVFormatContext &context = *input->context();
    const int64_t start = context.start_time == AV_NOPTS_VALUE ? 0 : context.start_time;
    const MediaTime fromStart = std::max(time, MediaTime(0));
    const int64_t offset = av_rescale_q_rnd(fromStart.value(), AVRational { 1, fromStart.timescale() },
                                            video->time_base, AVRounding(AV_ROUND_DOWN | AV_ROUND_PASS_MINMAX));
    const int64_t startInTrack = av_rescale_q(start, AV_TIME_BASE_Q, video->time_base);
    return offset > INT64_MAX - startInTrack ? INT64_MAX : startInTrack + offset;
}

Result<QImage> MovieProbe::Private::frameAt(const MediaTime &time, const QSize &size)
{
    const QString &path = input->path();
    if (!video)
        return movieError(kMovieNoVideo, path);
    if (size.isEmpty())
        return movieError(kMovieNoSize, path);
    input->startCall();
    if (!decoder) {
        auto opened = VideoFrameDecoder::open(*input, video->index);
        if (!opened)
            return opened.error();
        decoder = std::move(opened).value();
    }
    const auto frame = decoder->frameAt(timestampOf(time));
    if (!frame)
        return frame.error();
    const AVFrame &decoded = **frame;
    // The container's aspect ratio, where it gives one, holds over the frame's.
    const AVRational aspect = av_guess_sample_aspect_ratio(input->context(), video, const_cast<AVFrame *>(&decoded));
    const QSize shown = fittedSize(displaySize(QSize(decoded.width, decoded.height), aspect, quarterTurns), size);
    QImage picture = scaler.picture(decoded, quarterTurns % 2 ? shown.transposed() : shown, quarterTurns);
    if (picture.isNull())
        return movieError(kMovieDamaged, path, QStringLiteral("the frame cannot be converted"));
    return picture;
}

MovieProbe::MovieProbe(std::unique_ptr<Private> data) : d(std::move(data)) {}
MovieProbe::MovieProbe(MovieProbe &&) noexcept = default;
MovieProbe &MovieProbe::operator=(MovieProbe &&) noexcept = default;
MovieProbe::~MovieProbe() = default;

Result<MovieProbe> MovieProbe::open(const QString &path, std::chrono::milliseconds timeBudget)
{
    routeFfmpegLog();
    auto input = MovieInput::open(path, timeBudget);
    if (!input)
        return input.error();
    return MovieProbe(std::make_unique<Private>(std::move(input).value()));
}

const QString &MovieProbe::path() const
{
    return d->input->path();
}

MediaTime MovieProbe::duration() const
{
    const int64_t duration = d->input->context()->duration;
    return duration > 0 ? MediaTime(duration, AV_TIME_BASE) : MediaTime();
}

QSize MovieProbe::pixelSize() const
{
    if (!d->video)
        return {};
    const AVCodecParameters &parameters = *d->video->codecpar;
    const QSize coded(parameters.width, parameters.height);
    if (!isWithinLimits(coded))
        return {};
    return displaySize(coded,
                       av_guess_sample_aspect_ratio(d->input->context(), d->video, nullptr), d->quarterTurns);
}

double MovieProbe::frameRate() const
{
    if (!d->video)
        return 0;
    for (const AVRational rate : { d->video->avg_frame_rate, d->video->r_frame_rate })
        if (rate.num > 0 && rate.den > 0)
            return av_q2d(rate);
    return 0;
}

QStringList MovieProbe::videoCodecs() const
{
    return d->videoCodecs;
}

QStringList MovieProbe::audioCodecs() const
{
    return d->audioCodecs;
}

bool MovieProbe::hasVideo() const
{
    return d->video;
}

bool MovieProbe::hasAudio() const
{
    return !d->audioCodecs.isEmpty();
}

int MovieProbe::trackCount() const
{
    return d->trackCount;
}

Result<QImage> MovieProbe::frameAt(const MediaTime &time, const QSize &size)
{
    return d->frameAt(time, size);
}

} // namespace platform
