#pragma once

#include "SonvexAudio/QFAudioTypes.h"

namespace sonvexaudio {

inline constexpr quint32 kFormatLinearPCM = fourCC("lpcm");
inline constexpr quint32 kFormatFlagIsFloat = 1;
inline constexpr quint32 kFormatFlagIsPacked = 8;

// The form of a stream's sound, laid out as the device's callers read it
// (40 bytes).
struct StreamBasicDescription
{
    double sampleRate = 0;
    quint32 formatID = 0;
    quint32 formatFlags = 0;
    quint32 bytesPerPacket = 0;
    quint32 framesPerPacket = 0;
    quint32 bytesPerFrame = 0;
    quint32 channelsPerFrame = 0;
    quint32 bitsPerChannel = 0;
    quint32 reserved = 0;
};
static_assert(sizeof(StreamBasicDescription) == 40);

struct ValueRange
{
    double minimum = 0;
    double maximum = 0;
};
static_assert(sizeof(ValueRange) == 16);

struct RangedStreamDescription
{
    StreamBasicDescription format;
    ValueRange sampleRateRange;
};
static_assert(sizeof(RangedStreamDescription) == 56);

// One channel of a channel layout (20 bytes).
struct ChannelDescription
{
    quint32 label = 0;
    quint32 flags = 0;
    float coordinates[3] = { 0, 0, 0 };
};
static_assert(sizeof(ChannelDescription) == 20);

// The head of a channel layout (12 bytes), followed by its channels.
struct ChannelLayoutHead
{
    quint32 layoutTag = 0; // 0: the channels' descriptions say it
    quint32 channelBitmap = 0;
    quint32 channelCount = 0;
};
static_assert(sizeof(ChannelLayoutHead) == 12);

} // namespace sonvexaudio
