/*
 * Reads a sound track from a given time as interleaved float samples. The static open builds the
 * object in a fixed order: input, track, decoder, resampler, then the seek; the resampler needs
 * the decoder's format. Each call of next pulls decoded frames through resampled until samples
 * come out, and placeStart works out from the first timed frame how many to cut, as a seek may
 * land before the start.
 */
#include "FfmpegAudioSampleSequence.h"

#include "CodecName.h"
#include "MovieErrors.h"

#include <cmath>

namespace platform::av {

FfmpegAudioSampleSequence::FfmpegAudioSampleSequence(std::unique_ptr<MovieInput> input, AVStream &stream, int sampleRate,
                                                     int channels)
    : mInput(std::move(input)), mStream(stream), mSampleRate(sampleRate), mChannels(channels), mFrame(av_frame_alloc())
{
}

Result<std::unique_ptr<AudioSampleSequence>> FfmpegAudioSampleSequence::open(const QString &path, std::chrono::milliseconds timeBudget,
                                                                             const MediaTime &start, int sampleRate, int channels,
                                                                             int trackId)
{
    if (sampleRate < 8000 || sampleRate > 192000 || channels < 1 || channels > 8)
        return movieError(kMovieBadInput, path, QStringLiteral("sound of %1 channels at %2 samples per second").arg(channels).arg(sampleRate));
    auto input = MovieInput::open(path, timeBudget);
    if (!input)
        return input.error();
    AVStream *stream = trackId == 0 ? (*input)->track(AVMEDIA_TYPE_AUDIO) : (*input)->trackWithId(trackId, AVMEDIA_TYPE_AUDIO);
    if (!stream)
        return movieError(kMovieNoAudio, path);
    std::unique_ptr<FfmpegAudioSampleSequence> sequence(
        new FfmpegAudioSampleSequence(std::move(input).value(), *stream, sampleRate, channels));
    if (!sequence->mFrame)
        return sequence->mInput->failure(kMovieDamaged, AVERROR(ENOMEM));
    if (Error error = sequence->openDecoder())
        return error;
    if (Error error = sequence->openResampler())
        return error;
    // A start before 0 is taken as 0. Rounding down keeps the seek target from falling after the
    // start: 1/3 s in units of 1/1000 s becomes 333. The track's own first time is added, as its
    // timestamps need not begin at 0.
    sequence->mStart = std::max(start, MediaTime(0));
    const int64_t offset = av_rescale_q_rnd(sequence->mStart.value(), AVRational { 1, sequence->mStart.timescale() },
                                            stream->time_base, AVRounding(AV_ROUND_DOWN | AV_ROUND_PASS_MINMAX));
    if (Error error = sequence->mInput->seekBefore(*stream, sequence->mInput->startIn(*stream) + offset))
        return error;
    return std::unique_ptr<AudioSampleSequence>(std::move(sequence));
}

Error FfmpegAudioSampleSequence::openDecoder()
{
    const AVCodecParameters &parameters = *mStream.codecpar;
    const AVCodec *decoder = avcodec_find_decoder(parameters.codec_id);
    if (!decoder)
        return movieError(kMovieUnsupportedCodec, mInput->path(), codecName(parameters));
    CodecContextPointer codec(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), &parameters) < 0)
        return mInput->failure(kMovieDamaged, AVERROR(ENOMEM));
    codec->pkt_timebase = mStream.time_base;
    if (const int result = avcodec_open2(codec.get(), decoder, nullptr); result < 0)
        return mInput->failure(kMovieUnsupportedCodec, result);
    // Some streams tell only how many channels they have, not which; the resampler needs a real
    // layout to mix from, so the usual one for the count is filled in.
    if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&codec->ch_layout, codec->ch_layout.nb_channels);
    // The decoder keeps working on the input, which is declared before it in the class and so
    // destroyed after it.
    mDecoder.emplace(*mInput, mStream, std::move(codec));
    return {};
}

Error FfmpegAudioSampleSequence::openResampler()
{
    AVChannelLayout layout {};
    av_channel_layout_default(&layout, mChannels);
    SwrContext *resampler = nullptr;
    AVCodecContext &codec = mDecoder->codec();
    int result = swr_alloc_set_opts2(&resampler, &layout, AV_SAMPLE_FMT_FLT, mSampleRate, &codec.ch_layout,
                                     codec.sample_fmt, codec.sample_rate, 0, nullptr);
    av_channel_layout_uninit(&layout);
    // Owned before the result is looked at, so the resampler is freed on a failure as well.
    mResampler.reset(resampler);
    if (result >= 0)
        result = swr_init(mResampler.get());
    return result >= 0 ? Error() : mInput->failure(kMovieUnsupportedCodec, result);
}

Result<std::vector<float>> FfmpegAudioSampleSequence::next()
{
    mInput->startCall();
    // An empty result tells the caller that the sound has ended, so frames that yield nothing,
    // being held back by the resampler or cut before the start, are passed over. At the end of the
    // track the resampler is emptied once; mEnded makes later calls return nothing.
    while (!mEnded) {
        const Result<bool> received = mDecoder->receive(*mFrame);
        if (!received)
            return received.error();
        if (!*received) {
            mEnded = true;
            return resampled(nullptr);
        }
        Result<std::vector<float>> samples = resampled(mFrame.get());
        // Only now, since the resampler reads straight from the frame's planes.
        av_frame_unref(mFrame.get());
        if (!samples || !samples->empty())
            return samples;
    }
    return std::vector<float>();
}

Result<std::vector<float>> FfmpegAudioSampleSequence::resampled(const AVFrame *frame)
{
    const int input = frame ? frame->nb_samples : 0;
    // An upper bound that counts what the resampler still holds; the vector is cut to the number
    // really made afterwards.
    const int capacity = swr_get_out_samples(mResampler.get(), input);
    if (capacity < 0)
        return mInput->failure(kMovieDamaged, capacity);
    std::vector<float> samples(size_t(capacity) * mChannels);
    uint8_t *output[1] = { reinterpret_cast<uint8_t *>(samples.data()) };
    const uint8_t **planes = frame ? const_cast<const uint8_t **>(frame->extended_data) : nullptr;
    // Null planes with 0 samples make the resampler give out its rest.
    const int made = swr_convert(mResampler.get(), output, capacity, planes, input);
    if (made < 0)
        return mInput->failure(kMovieDamaged, made);
    samples.resize(size_t(made) * mChannels);
    if (frame)
        placeStart(*frame);
    // Counted in moments (one sample for each channel), over as many frames as it takes: with 1500
    // to drop, a first 1024 go entirely, then 476 of the next 1024, which leaves 548.
    const size_t drop = std::min(samples.size() / mChannels, size_t(mToDrop));
    samples.erase(samples.begin(), samples.begin() + ptrdiff_t(drop * mChannels));
    mToDrop -= qint64(drop);
    return samples;
}

// The first frame tells where the sound after the seek starts: what comes
// before the time asked for is passed over.
void FfmpegAudioSampleSequence::placeStart(const AVFrame &frame)
{
    // A frame without a time leaves the question to the next one.
    if (mStartPlaced || frame.best_effort_timestamp == AV_NOPTS_VALUE)
        return;
    mStartPlaced = true;
    const double frameStart = double(frame.best_effort_timestamp - mInput->startIn(mStream)) * av_q2d(mStream.time_base);
    // A start at 2 s and a frame at 1.99 s make 480 moments to drop at 48000 per second; a frame
    // that begins after the start drops none.
    mToDrop = std::max<qint64>(0, std::llround((mStart.seconds() - frameStart) * mSampleRate));
}

} // namespace platform::av
