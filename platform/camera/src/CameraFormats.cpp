/*
 * Answers questions about formats from their values alone, without touching a device: naming a
 * format and picking a frame rate from the ranges it offers.
 */
#include "platform/camera/Cameras.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool isCompressed(CameraPixelFormat format)
{
    return format == CameraPixelFormat::Mjpeg || format == CameraPixelFormat::H264;
}

QString pixelFormatName(CameraPixelFormat format, quint32 fourcc)
{
    switch (format) {
    case CameraPixelFormat::Yuyv:
        return QStringLiteral("YUYV");
    case CameraPixelFormat::Nv12:
        return QStringLiteral("NV12");
    case CameraPixelFormat::Mjpeg:
        return QStringLiteral("MJPG");
    case CameraPixelFormat::H264:
        return QStringLiteral("H264");
    case CameraPixelFormat::Bgra:
        return QStringLiteral("BGRA");
    case CameraPixelFormat::Other:
        break;
    }
    QString name;
    // The lowest byte is the first character: 0x56595559 gives 0x59, 0x55, 0x59, 0x56, which reads
    // "YUYV".
    for (int shift = 0; shift < 32; shift += 8)
        name.append(QChar(char((fourcc >> shift) & 0xff)));
    return name;
}

double CameraFormat::maxFrameRate() const
{
    double highest = 0;
    for (const FrameRateRange &range : frameRates)
        highest = std::max(highest, range.maximum);
    return highest;
}

double chooseFrameRate(const CameraFormat &format, double asked)
{
    if (asked <= 0)
        return format.maxFrameRate();
    double best = 0;
    double bestDistance = INFINITY;
    for (const FrameRateRange &range : format.frameRates) {
        // Nearest rate within this range: 60 asked of 15 to 30 gives 30 at distance 30, while 24
        // gives 24 at distance 0. On equal distances the earlier range wins, and an empty list
        // leaves 0.
        const double rate = std::clamp(asked, range.minimum, range.maximum);
        const double distance = std::abs(rate - asked);
        if (distance < bestDistance) {
            best = rate;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace platform
