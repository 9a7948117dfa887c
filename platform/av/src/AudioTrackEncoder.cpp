/*
 * Turns interleaved float samples into AAC packets for one movie track. add and addAt collect
 * samples in mPending, encodeFrame copies them into a reusable frame one encoder frame at a time,
 * and encode passes each finished packet to mSink. addAt first lines the samples up with their
 * start time. The sink has to be set before samples are added, and flush comes last, because a
 * drained encoder takes no more frames.
 */
#include "AudioTrackEncoder.h"

#include "Encoders.h"
#include "MovieErrors.h"

namespace platform::av {

AudioTrackEncoder::AudioTrackEncoder(const AudioTrackSettings &settings, CodecContextPointer encoder, const QString &path)
    : mSettings(settings), mEncoder(std::move(encoder)), mPath(path), mPacket(av_packet_alloc())
{
}

Result<std::unique_ptr<AudioTrackEncoder>> AudioTrackEncoder::open(const AudioTrackSettings &settings, bool globalHeader,
                                                                   bool fragmented, const QString &path)
{
    const Result<const AVCodec *> codec = aacEncoder(path);
    if (!codec)
        return codec.error();
    Result<CodecContextPointer> encoder = openAudioEncoder(**codec, settings, globalHeader, path);
    if (!encoder)
        return encoder.error();
    std::unique_ptr<AudioTrackEncoder> track(new AudioTrackEncoder(settings, std::move(encoder).value(), path));
    // The encoder puts initial_padding samples of lead-in before the sound. Here the same number
    // of input frames is dropped and timestamps start after them, so input frame n still gets
    // timestamp n: with a padding of 1024, frame 1024 is the first one encoded, at 1024.
    if (fragmented) {
        track->mLeftOut = track->mEncoder->initial_padding;
        track->mNext = track->mEncoder->initial_padding;
    }
    if (Error error = track->allocateFrame())
        return error;
    return track;
}

Error AudioTrackEncoder::failure(const QString &what, int error) const
{
    return writingError(mPath, what, error);
}

Error AudioTrackEncoder::allocateFrame()
{
    mFrame.reset(av_frame_alloc());
    if (!mFrame || !mPacket)
        return failure(QStringLiteral("no memory"), AVERROR(ENOMEM));
    AVFrame &frame = *mFrame;
    frame.format = mEncoder->sample_fmt;
    frame.sample_rate = mEncoder->sample_rate;
    // Encoders that take any number of samples at a time get a tenth of a second.
    frame.nb_samples = mEncoder->frame_size > 0 ? mEncoder->frame_size : mEncoder->sample_rate / 10;
    av_channel_layout_copy(&frame.ch_layout, &mEncoder->ch_layout);
    if (const int result = av_frame_get_buffer(&frame, 0); result < 0)
        return failure(QStringLiteral("no frame buffer"), result);
    return {};
}

Error AudioTrackEncoder::add(std::span<const float> interleaved)
{
    const int channels = mSettings.channels;
    if (interleaved.size() % channels)
        return movieError(kMovieBadInput, mPath, QStringLiteral("%1 samples for %2 channels").arg(interleaved.size()).arg(channels));
    const int64_t frames = int64_t(interleaved.size() / channels);
    const int64_t leftOut = std::min(mLeftOut, frames);
    mLeftOut -= leftOut;
    mPending.insert(mPending.end(), interleaved.begin() + leftOut * channels, interleaved.end());
    // Counts the left-out frames too, since addAt compares this with positions in the input. If
    // 1024 are to be left out, a first add of 3000 keeps 1976 but counts 3000.
    mAdded += frames;
    const int perFrame = mFrame->nb_samples;
    while (mPending.size() >= size_t(perFrame) * channels)
        if (Error error = encodeFrame(perFrame))
            return error;
    return {};
}

Error AudioTrackEncoder::addAt(std::span<const float> interleaved, const MediaTime &start)
{
    const int channels = mSettings.channels;
    if (interleaved.size() % channels)
        return movieError(kMovieBadInput, mPath, QStringLiteral("%1 samples for %2 channels").arg(interleaved.size()).arg(channels));
    const int64_t wanted = start.convertedTo(mSettings.sampleRate).value();
    const int64_t tolerated = kToleratedNanoseconds * mSettings.sampleRate / 1'000'000'000;
    // Positive means a gap before these samples, negative an overlap with what was added. At 48000
    // Hz, a start of 1.5 s is frame 72000; with 67200 added, 4800 frames of silence go in if that
    // exceeds the tolerance. Smaller differences are left alone, and since mAdded is not adjusted
    // for them, slow drift adds up until it is corrected.
    const int64_t off = wanted - mAdded;
    if (off > tolerated) {
        const std::vector<float> silence(size_t(off) * channels, 0.0f);
        if (Error error = add(silence))
            return error;
    } else if (off < -tolerated) {
        // Drops the part that overlaps, at most the whole input, in which case add gets an empty
        // span and does nothing.
        const size_t late = std::min(size_t(-off) * channels, interleaved.size());
        interleaved = interleaved.subspan(late);
    }
    return add(interleaved);
}

// Encodes the first `samples` pending samples of each channel (one frame's
// worth, or fewer for the last), padded with silence to what the encoder takes.
Error AudioTrackEncoder::encodeFrame(int samples)
{
    AVFrame &frame = *mFrame;
    // The encoder may still refer to the buffer from the last call; this makes a copy if so, and
    // the samples it is reading are not overwritten.
    if (const int result = av_frame_make_writable(&frame); result < 0)
        return failure(QStringLiteral("samples not writable"), result);
    const int channels = mSettings.channels;
    const int capacity = frame.nb_samples;
    const bool planar = av_sample_fmt_is_planar(AVSampleFormat(frame.format));
    for (int i = 0; i < capacity; ++i) {
        for (int channel = 0; channel < channels; ++channel) {
            // Samples are written as floats, so the encoder's format must be packed or planar
            // float.
            const float sample = i < samples ? mPending[size_t(i) * channels + channel] : 0.0f;
            if (planar)
                reinterpret_cast<float *>(frame.extended_data[channel])[i] = sample;
            else
                reinterpret_cast<float *>(frame.data[0])[i * channels + channel] = sample;
        }
    }
    mPending.erase(mPending.begin(), mPending.begin() + ptrdiff_t(samples) * channels);
    const bool smallLast = mEncoder->codec->capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
    // With 300 samples left and a capacity of 1024, an encoder that accepts a short last frame
    // gets 300; another gets all 1024, 724 of them silence. mNext advances by the number sent.
    frame.nb_samples = smallLast ? samples : capacity;
    frame.pts = mNext;
    mNext += frame.nb_samples;
    Error error = encode(&frame);
    // The next call reads the capacity from this field, so a short count must not stay in it.
    frame.nb_samples = capacity;
    return error;
}

Error AudioTrackEncoder::encode(const AVFrame *frame)
{
    int result = avcodec_send_frame(mEncoder.get(), frame);
    while (result >= 0) {
        result = avcodec_receive_packet(mEncoder.get(), mPacket.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return {};
        if (result < 0)
            break;
        // The packet is released right after the sink returns, so a sink that keeps the data needs
        // its own reference.
        Error error = mSink(*mPacket);
        av_packet_unref(mPacket.get());
        if (error)
            return error;
    }
    return failure(QStringLiteral("cannot encode with %1").arg(QLatin1String(mEncoder->codec->name)), result);
}

Error AudioTrackEncoder::flush()
{
    if (!mPending.empty())
        if (Error error = encodeFrame(int(mPending.size() / mSettings.channels)))
            return error;
    // A null frame tells the encoder that the input is over, and encode then collects the packets
    // it was still holding.
    return encode(nullptr);
}

} // namespace platform::av
