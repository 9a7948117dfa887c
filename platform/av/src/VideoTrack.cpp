/*
 * Turns a stream's timestamps, sizes and decoded pictures into what a player shows. Finished
 * pictures come from one scaler and pool, either at once through frame() or ahead of time on
 * another thread, and timed() then gives them their start and duration. Since both ways share the
 * scaler, a new picture first waits for the one under way. Pictures in 4:2:0 take a separate path
 * that shares the decoder's samples.
 */
#include "VideoTrack.h"

#include "DisplayGeometry.h"
#include "MovieErrors.h"

namespace platform::av {

namespace {

// `value` units of `base` as a media time in units of 1/base.den second.
MediaTime mediaTime(int64_t value, AVRational base)
{
    // With base 1001/30000, a value of 3 becomes 3003 units of 1/30000 second, so a fractional
    // frame rate loses nothing to rounding.
    return MediaTime(av_rescale_q(value, base, AVRational { 1, base.den }), base.den);
}

// The average rate is tried first; the sign tests skip an unset rate of 0/0. A result of 0 means
// unknown, and timesOf() tests for it before dividing.
double frameRateOf(const AVStream &stream)
{
    for (const AVRational rate : { stream.avg_frame_rate, stream.r_frame_rate })
        if (rate.num > 0 && rate.den > 0)
            return av_q2d(rate);
    return 0;
}

} // namespace

// Input and stream are kept by reference and must outlive the track.
VideoTrack::VideoTrack(const MovieInput &input, AVStream &stream)
    : mInput(input), mStream(stream), mQuarterTurns(clockwiseQuarterTurns(stream)), mFrameRate(frameRateOf(stream))
{
}

QSize VideoTrack::pixelSize() const
{
    const QSize coded(mStream.codecpar->width, mStream.codecpar->height);
    // The size comes from the container, before any picture is decoded, so it is checked before it
    // is used.
    if (!isWithinLimits(coded))
        return {};
    return displaySize(coded, av_guess_sample_aspect_ratio(mInput.context(), &mStream, nullptr), mQuarterTurns);
}

// Times count from the start of the movie, which is where its earliest
// track starts.
int64_t VideoTrack::startInTrack() const
{
    return mInput.startIn(mStream);
}

int64_t VideoTrack::timestampOf(const MediaTime &time) const
{
    const MediaTime fromStart = std::max(time, MediaTime(0));
    // Rounding down keeps the timestamp from passing the time asked for: 1/30 s in a base of
    // 1/1000 is 33. A time of INT64_MAX passes through unchanged, and adding a positive start to
    // it then gives INT64_MAX again.
    const int64_t offset = av_rescale_q_rnd(fromStart.value(), AVRational { 1, fromStart.timescale() },
                                            mStream.time_base, AVRounding(AV_ROUND_DOWN | AV_ROUND_PASS_MINMAX));
    // A movie may start before zero (an encoder's priming samples), so the
    // start is negative as often as not; past the end, the time saturates.
    int64_t timestamp = 0;
    return __builtin_add_overflow(startInTrack(), offset, &timestamp) ? INT64_MAX : timestamp;
}

// A frame lasts as long as its packet says, else one frame at the track's rate.
std::pair<MediaTime, MediaTime> VideoTrack::timesOf(const AVFrame &decoded) const
{
    const AVRational base = mStream.time_base;
    // A frame without a timestamp counts as timestamp 0 of the track.
    const int64_t start = decoded.best_effort_timestamp == AV_NOPTS_VALUE ? 0 : decoded.best_effort_timestamp;
    const MediaTime duration = decoded.pkt_duration > 0 ? mediaTime(decoded.pkt_duration, base)
        : mFrameRate > 0                                ? MediaTime::fromSeconds(1 / mFrameRate, base.den)
                                                        : MediaTime();
    // With a start of -20 in base 1/600, timestamp 40 gives 60/600, or 0.1 s. A frame from before
    // the start is moved to zero.
    return { mediaTime(std::max<int64_t>(start - startInTrack(), 0), base), duration };
}

QSize VideoTrack::shownSize(AVFrame &decoded) const
{
    // The container's aspect ratio, where it gives one, holds over the frame's.
    const AVRational aspect = av_guess_sample_aspect_ratio(mInput.context(), &mStream, &decoded);
    return displaySize(QSize(decoded.width, decoded.height), aspect, mQuarterTurns);
}

Result<VideoFrame> VideoTrack::fittedFrame(AVFrame &decoded, QSize bounds)
{
    const QSize full = shownSize(decoded);
    return frame(decoded, bounds.isEmpty() ? full : fittedSize(full, bounds));
}

Result<VideoFrame> VideoTrack::scaledFrame(AVFrame &decoded, QSize size)
{
    return frame(decoded, size);
}

void VideoTrack::startScaledFrame(const AVFrame &decoded, QSize size)
{
    // The running job reads the picture in mStartedFrom, so it must end before that reference is
    // replaced. If the clone fails, no future is left and startedFrame() answers with none.
    waitForStartedFrame();
    mStarted = {};
    mStartedFrom.reset(av_frame_clone(&decoded));
    if (!mStartedFrom)
        return;
    const AVFrame &from = *mStartedFrom;
    // Sizes are given as shown, but the scaler gets them as before the turn: 1080 × 1920 with one
    // quarter turn is passed as 1920 × 1080.
    const QSize turned = mQuarterTurns % 2 ? size.transposed() : size;
    mStarted = std::async(std::launch::async, [this, &from, turned] { return mScaler.frame(from, turned, mQuarterTurns, mPool); });
}

std::optional<Result<VideoFrame>> VideoTrack::startedFrame(const AVFrame &decoded)
{
    if (!mStarted.valid())
        return std::nullopt;
    // get() waits for the job and empties the future, so a second call finds nothing. Only then
    // may the reference be moved out, to be dropped on return.
    VideoFrame made = mStarted.get();
    const FramePointer from = std::move(mStartedFrom);
    // The reference shares the decoded picture's buffers, which no other
    // picture can have while it holds them.
    if (from->data[0] != decoded.data[0] || from->best_effort_timestamp != decoded.best_effort_timestamp)
        return std::nullopt;
    return timed(std::move(made), decoded);
}

void VideoTrack::waitForStartedFrame()
{
    if (mStarted.valid())
        mStarted.wait();
}

Result<VideoFrame> VideoTrack::frame(const AVFrame &decoded, QSize shown)
{
    waitForStartedFrame();
    return timed(mScaler.frame(decoded, mQuarterTurns % 2 ? shown.transposed() : shown, mQuarterTurns, mPool), decoded);
}

Result<VideoFrame> VideoTrack::timed(VideoFrame made, const AVFrame &decoded) const
{
    // A null picture is how the scaler's failure arrives here, on the calling thread even for a
    // started frame.
    if (made.isNull())
        return movieError(kMovieDamaged, mInput.path(), QStringLiteral("the frame cannot be converted"));
    const auto [start, duration] = timesOf(decoded);
    made.setTimes(start, duration);
    return made;
}

Result<Yuv420Frame> VideoTrack::yuv420Frame(const AVFrame &decoded, QSize size)
{
    // A null frame here is an answer and not an error, so the caller can tell samples that do not
    // fit from a failure.
    const int matrix = colourMatrixOf(decoded);
    if ((decoded.format != AV_PIX_FMT_YUV420P && decoded.format != AV_PIX_FMT_YUVJ420P) || mQuarterTurns % 4 != 0
        || (matrix != SWS_CS_ITU709 && matrix != SWS_CS_ITU601))
        return Yuv420Frame();
    // The clone takes references to the sample buffers, and the shared pointer keeps them alive
    // for as long as the frame made over them needs them.
    const std::shared_ptr<AVFrame> held(av_frame_clone(&decoded), FrameFreer());
    if (!held)
        return mInput.failure(kMovieDamaged, AVERROR(ENOMEM));
    Yuv420Frame frame(held, { { held->data[0], held->data[1], held->data[2] }, { held->linesize[0], held->linesize[1], held->linesize[2] } },
                      QSize(held->width, held->height), matrix == SWS_CS_ITU709 ? Yuv420Frame::Matrix::Bt709 : Yuv420Frame::Matrix::Bt601,
                      isFullRange(decoded));
    const auto [start, duration] = timesOf(decoded);
    frame.setTimes(start, duration);
    if (size.isEmpty() || size == frame.size())
        return frame;
    Yuv420Frame scaled = mYuvScaler.scaled(frame, size);
    if (scaled.isNull())
        return movieError(kMovieDamaged, mInput.path(), QStringLiteral("the frame cannot be scaled"));
    return scaled;
}

} // namespace platform::av
