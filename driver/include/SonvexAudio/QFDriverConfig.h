#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace sonvexaudio {

// The fixed configuration the device, its streams and its controls share:
// 32-bit float samples, two interleaved channels, one frame a packet, at one
// of thirteen rates.
class QFDriverConfig
{
public:
    QFDriverConfig() = delete;

    // The maker's name, a build setting.
    static QString ManufacturerName();
    static const QList<double> &SupportedSampleRates();
    static bool IsSampleRateSupported(double rate);
    static bool IsAbsoluteSampleRateSupported(quint64 rate);
    static constexpr quint32 AudioDataSize() { return 4; }
    static constexpr quint32 GetChannelsPerFrame() { return 2; }
    static constexpr quint32 FrameSizeInBytes() { return AudioDataSize() * GetChannelsPerFrame(); }
    static constexpr quint32 FramesPerPacket() { return 1; }
    static constexpr quint32 ChannelIDDataSize() { return 4; }
    static constexpr quint32 PreferredChannelIDDataSize() { return 8; }
};

} // namespace sonvexaudio
