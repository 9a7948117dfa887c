#pragma once

#include <QtGlobal>

// The numbers by which the streaming player buffers, starts, stops for
// buffering and seeks, as pure functions of its counters. Its playback
// buffer holds 44.1 kHz stereo float frames, 8 bytes each.
namespace QFStreamingBufferRules {

constexpr double kPlaybackRate = 44100.0;
constexpr quint64 kBytesPerFrame = 8;
constexpr double kBufferCachingSeconds = 30.0;
constexpr double kPreBufferingSeconds = 2.0;
// Uncompressed streams (WAVE, AIFF, CAF) wait for this much before they start.
constexpr double kUncompressedPreBufferingSeconds = 10.0;
// The render thread stops for buffering rather than drain the buffer below this.
constexpr quint64 kLowWaterBytes = 8192;
// Packets counted for the bit rate; later ones leave it as it is.
constexpr quint64 kMaximumCountedPackets = 4096;
// A packet buffer size for a parser that answers none.
constexpr quint32 kDefaultPacketBufferSize = 2048;

// Bytes of the playback buffer for that many seconds.
quint64 bytesForSeconds(double seconds);
// Whether the stream's type hint is an uncompressed one ('caff', 'WAVE', 'AIFF').
bool isUncompressed(quint32 typeHint);
// The pre-cache: the configured seconds, or kUncompressedPreBufferingSeconds for an uncompressed stream.
quint64 preCacheBytes(quint32 typeHint, double configuredSeconds = kPreBufferingSeconds);
bool hasDataForPlayback(quint64 receivedBytes, quint64 usedBytes, quint64 preCacheBytes);

// The reading thread pauses the download when the buffer's free space
// before a write was under four of the batches it writes.
bool shouldPauseDownload(quint64 freeBytesBefore, quint64 storedBytes);

// What the render thread does with one slice while playing.
struct PlayingSlice
{
    bool play = false;           // copy from the buffer (else silence)
    bool resumeDownload = false; // the buffered amount fell under twice the pre-cache
    bool suspend = false;        // stop for buffering
};
// `asked` bytes wanted, `available` bytes buffered; in test mode (no
// stream) it plays silence until 32,768 bytes were asked for since.
PlayingSlice playingSlice(quint64 available, quint64 preCacheBytes, bool testMode = false, quint64 usedBytes = 0);

// Packets counted for the bit rate: one more, unless kMaximumCountedPackets were.
struct PacketCount
{
    quint64 packets = 0;
    quint64 bytes = 0;
    void count(quint64 packetBytes);
};
// Bits per second: from the counted packets' mean size once more than 64
// were counted (or 3, for a format without a fixed frame size), else from
// the format's frame size and rate.
quint32 bitRate(const PacketCount &packets, double packetDuration, quint32 bytesPerFrame, double sampleRate);
// Seconds of the stream's audio data; 0 without a bit rate or a length.
double duration(qint64 contentLength, qint64 dataOffset, quint32 bitRate);

struct SeekEstimate
{
    quint32 byteOffset = 0;
    double seekTime = 0;
    bool pastTheEnd = false; // within two packet buffers of the end: playback ends
};
// Where a seek to `time` seconds starts reading, estimated from the stream's length.
SeekEstimate estimateSeek(double time, double duration, qint64 dataOffset, qint64 contentLength, quint32 packetBufferSize);
// The estimate moved onto a packet's exact offset (relative to the audio
// data), the time moved back by the bytes between them.
SeekEstimate exactSeek(const SeekEstimate &estimate, qint64 packetOffset, qint64 dataOffset, quint32 bitRate);

} // namespace QFStreamingBufferRules
