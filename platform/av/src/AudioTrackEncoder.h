#pragma once

#include "AvPointers.h"
#include "platform/av/MovieWriter.h"

#include <functional>
#include <vector>

namespace platform::av {

// An audio track of a movie being written: interleaved float samples in
// pieces of any size, cut into the encoder's frames (the last, short one
// padded or sent short as the encoder takes it), encoded, and the packets
// handed to the sink in the encoder's time base. Samples given with their
// time are fitted to those before: a gap becomes silence, an overlap is left
// out, a difference within kToleratedNanoseconds is taken as it comes.
//
// In a fragmented movie nothing tells a reader to pass over the AAC
// encoder's priming (its first frame of silence), so a track's sound would
// be read that much late: there the first samples, as many as the priming,
// are left out, and the track's times start after the priming, so that its
// first packet starts at 0 and what follows is read at its own time. Used
// from one thread at a time.
class AudioTrackEncoder
{
public:
    static constexpr qint64 kToleratedNanoseconds = 10'000'000;
    using PacketSink = std::function<Error(AVPacket &packet)>;

    static Result<std::unique_ptr<AudioTrackEncoder>> open(const AudioTrackSettings &settings, bool globalHeader, bool fragmented,
                                                           const QString &path);

    const AVCodecContext &context() const { return *mEncoder; }
    void setSink(PacketSink sink) { mSink = std::move(sink); }

    Error add(std::span<const float> interleaved);
    Error addAt(std::span<const float> interleaved, const MediaTime &start);
    // Encodes what is pending and what the encoder still holds.
    Error flush();

private:
    AudioTrackEncoder(const AudioTrackSettings &settings, CodecContextPointer encoder, const QString &path);
    Error allocateFrame();
    Error encodeFrame(int samples);
    Error encode(const AVFrame *frame);
    Error failure(const QString &what, int error) const;

    AudioTrackSettings mSettings;
    CodecContextPointer mEncoder;
    QString mPath;
    PacketSink mSink;
    PacketPointer mPacket;
    FramePointer mFrame;
    std::vector<float> mPending; // interleaved; fewer than one encoder frame holds
    int64_t mNext = 0;           // the time of the next frame, in samples
    int64_t mAdded = 0;          // samples of each channel given so far, silence included
    int64_t mLeftOut = 0;        // of the first samples, those still to leave out
};

} // namespace platform::av
