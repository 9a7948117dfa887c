/*
 * Stateless arithmetic for streaming: how much to buffer, when to play or pause the download, and
 * where a seek lands. Packet counts lead to a bit rate, the bit rate to a duration, and both of
 * these to a seek position that exactSeek refines.
 */
#include "helper/audioengine/QFStreamingBufferRules.h"

#include "platform/audio/AudioComponentDescription.h"

#include <cmath>

namespace QFStreamingBufferRules {

namespace {

constexpr quint64 kTestModeSilenceBytes = 32768;
constexpr quint64 kPacketsForMeanSize = 64;
constexpr quint64 kPacketsForVariableFrames = 3;

} // namespace

quint64 bytesForSeconds(double seconds)
{
    return quint64(std::llround(double(kBytesPerFrame) * seconds * kPlaybackRate));
}

bool isUncompressed(quint32 typeHint)
{
    using platform::fourCharCode;
    return typeHint == fourCharCode("caff") || typeHint == fourCharCode("WAVE") || typeHint == fourCharCode("AIFF");
}

quint64 preCacheBytes(quint32 typeHint, double configuredSeconds)
{
    return bytesForSeconds(isUncompressed(typeHint) ? kUncompressedPreBufferingSeconds : configuredSeconds);
}

bool hasDataForPlayback(quint64 receivedBytes, quint64 usedBytes, quint64 preCacheBytes)
{
    // The first comparison protects the unsigned subtraction, which would wrap to a huge value if
    // more were used than received.
    return receivedBytes >= usedBytes && receivedBytes - usedBytes >= preCacheBytes;
}

bool shouldPauseDownload(quint64 freeBytesBefore, quint64 storedBytes)
{
    return freeBytesBefore < 4 * storedBytes;
}

PlayingSlice playingSlice(quint64 available, quint64 preCacheBytes, bool testMode, quint64 usedBytes)
{
    // Exactly kLowWaterBytes already counts as too little. In test mode the last flag then stays
    // false until 32768 bytes have been used.
    if (available > kLowWaterBytes)
        return { true, 2 * preCacheBytes > available, false };
    return { false, false, !testMode || usedBytes >= kTestModeSilenceBytes };
}

void PacketCount::count(quint64 packetBytes)
{
    // Once the maximum is reached, both totals freeze together, so the mean packet size stays
    // consistent.
    if (packets >= kMaximumCountedPackets)
        return;
    ++packets;
    bytes += packetBytes;
}

quint32 bitRate(const PacketCount &packets, double packetDuration, quint32 bytesPerFrame, double sampleRate)
{
    // The nominal rate holds until more than 64 packets are counted, or 3 if frames have no fixed
    // size. For example, 65 packets totalling 27170 bytes at 0.026 s each give 418 / 0.026 * 8,
    // about 128615 bits per second.
    double bytesPerSecond = double(bytesPerFrame) * sampleRate;
    if (packetDuration > 0 && packets.packets > 0
        && (packets.packets > kPacketsForMeanSize || (bytesPerFrame == 0 && packets.packets >= kPacketsForVariableFrames)))
        bytesPerSecond = double(packets.bytes) / double(packets.packets) / packetDuration;
    return quint32(std::llround(8 * bytesPerSecond));
}

double duration(qint64 contentLength, qint64 dataOffset, quint32 bitRate)
{
    if (bitRate == 0 || contentLength == 0)
        return 0;
    return double(contentLength - dataOffset) / (double(bitRate) / 8);
}

SeekEstimate estimateSeek(double time, double duration, qint64 dataOffset, qint64 contentLength, quint32 packetBufferSize)
{
    SeekEstimate seek;
    const double fraction = duration > 0 ? time / duration : 0;
    seek.byteOffset = quint32(std::max(0.0, double(dataOffset) + fraction * double(contentLength - dataOffset)));
    // Keeps two packet buffers between the target and the end. With length 1616000, offset 16000
    // and a duration of 100 s, second 50 maps to byte 816000; a target beyond the limit is pulled
    // back to it and flagged, with seekTime left at its default.
    const qint64 limit = contentLength - 2 * qint64(packetBufferSize);
    if (limit < qint64(seek.byteOffset)) {
        seek.byteOffset = quint32(std::max<qint64>(0, limit));
        seek.pastTheEnd = true;
        return seek;
    }
    seek.seekTime = time;
    return seek;
}

SeekEstimate exactSeek(const SeekEstimate &estimate, qint64 packetOffset, qint64 dataOffset, quint32 bitRate)
{
    if (estimate.pastTheEnd || bitRate == 0)
        return estimate;
    SeekEstimate exact = estimate;
    const qint64 offset = packetOffset + dataOffset;
    // Shifts the time by the bytes between estimate and packet: 1000 bytes earlier at 128000 bits
    // per second turns 50 s into 49.9375 s.
    exact.seekTime -= double(qint64(estimate.byteOffset) - offset) * 8 / double(bitRate);
    exact.byteOffset = quint32(std::max<qint64>(0, offset));
    return exact;
}

} // namespace QFStreamingBufferRules
