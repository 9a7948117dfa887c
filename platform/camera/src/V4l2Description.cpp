/*
 * Translates Video4Linux values into the platform's camera types: pixel formats, frame rates,
 * capabilities, ids and error codes. The functions touch no device and keep no state, so each
 * result follows from the arguments alone.
 */
#include "platform/camera/V4l2Description.h"

#include <cerrno>
#include <linux/videodev2.h>

namespace platform {

CameraPixelFormat cameraPixelFormatOfFourcc(quint32 fourcc)
{
    switch (fourcc) {
    case V4L2_PIX_FMT_YUYV:
        return CameraPixelFormat::Yuyv;
    case V4L2_PIX_FMT_NV12:
        return CameraPixelFormat::Nv12;
    case V4L2_PIX_FMT_MJPEG:
    case V4L2_PIX_FMT_JPEG:
        return CameraPixelFormat::Mjpeg;
    case V4L2_PIX_FMT_H264:
        return CameraPixelFormat::H264;
    case V4L2_PIX_FMT_ABGR32:
    case V4L2_PIX_FMT_XBGR32:
        return CameraPixelFormat::Bgra;
    default:
        return CameraPixelFormat::Other;
    }
}

FrameRateRange frameRatesOfInterval(quint32 numerator, quint32 denominator)
{
    if (numerator == 0 || denominator == 0)
        return {};
    // An interval is seconds per frame, so the rate is its inverse: 1/30 gives 30, and 1001/30000
    // gives about 29.97.
    const double rate = double(denominator) / double(numerator);
    return { rate, rate };
}

FrameRateRange frameRatesOfIntervals(quint32 shortestNumerator, quint32 shortestDenominator,
                                     quint32 longestNumerator, quint32 longestDenominator)
{
    // The shortest interval is the highest rate, so the ends change places: intervals from 1/60 to
    // 1/5 become rates from 5 to 60. One unusable end empties the whole range.
    const FrameRateRange fastest = frameRatesOfInterval(shortestNumerator, shortestDenominator);
    const FrameRateRange slowest = frameRatesOfInterval(longestNumerator, longestDenominator);
    if (fastest.maximum <= 0 || slowest.maximum <= 0)
        return {};
    return { slowest.minimum, fastest.maximum };
}

bool isVideoCaptureNode(quint32 deviceCapabilities)
{
    return (deviceCapabilities & V4L2_CAP_VIDEO_CAPTURE) && (deviceCapabilities & V4L2_CAP_STREAMING);
}

QString v4l2CameraId(const QString &serial, const QString &serialShort, const QString &idPath,
                     const QString &deviceNode, int nodeIndex)
{
    QString id;
    // udev builds ID_SERIAL from vendor and model even for a device without a serial number, so
    // two cameras of one model could share it. The short serial shows that a real one exists.
    if (!serialShort.isEmpty() && !serial.isEmpty())
        id = QStringLiteral("serial:") + serial;
    else if (!idPath.isEmpty())
        id = QStringLiteral("path:") + idPath;
    else
        id = QStringLiteral("node:") + deviceNode;
    // Several nodes of one device share its udev properties; the index keeps their ids apart.
    // Index 1 on path "p" gives "path:p#1", index 0 just "path:p".
    if (nodeIndex > 0)
        id += QStringLiteral("#%1").arg(nodeIndex);
    return id;
}

CameraErrorCode cameraErrorCodeOfErrno(int error, bool settingFormat, CameraErrorCode otherwise)
{
    switch (error) {
    case EBUSY:
        return kCameraBusy;
    case ENODEV:
    case ENXIO:
        return kCameraDisconnected;
    // EINVAL answers many kinds of bad request, so it counts as a refused format only while a
    // format is being set.
    case EINVAL:
        return settingFormat ? kCameraFormatRefused : otherwise;
    default:
        return otherwise;
    }
}

} // namespace platform
