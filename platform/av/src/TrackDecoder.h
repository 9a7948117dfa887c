#pragma once

#include "AvPointers.h"
#include "MovieInput.h"

namespace platform::av {

// Decodes one track of an input forward from where the input stands: the
// frames in the order the decoder gives them (the order they are shown),
// the track's packets read as the decoder needs them, the decoder drained
// at the end of what can be read. A damaged packet is passed over; the
// frames of the others still count.
class TrackDecoder
{
public:
    TrackDecoder(MovieInput &input, const AVStream &stream, CodecContextPointer codec);
    TrackDecoder(const TrackDecoder &) = delete;
    TrackDecoder &operator=(const TrackDecoder &) = delete;

    AVCodecContext &codec() const { return *mCodec; }

    // Fills frame with the next frame: true, or false after the last.
    Result<bool> receive(AVFrame &frame);

private:
    Error readPacket();

    MovieInput &mInput;
    const AVStream &mStream;
    CodecContextPointer mCodec;
    PacketPointer mPacket;
    bool mDraining = false;
};

} // namespace platform::av
