#pragma once

#include "platform/av/VideoFrame.h"
#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QObject;

namespace platform {

inline const QString kCameraErrorDomain = QStringLiteral("pixmosa.platform.Cameras");

enum CameraErrorCode : qint64 {
    kCameraUnavailable = 1,   // no back-end reaches cameras in this session
    kCameraNotFound = 2,      // no camera with that id is attached
    kCameraDisconnected = 3,  // the camera went away while it streamed
    kCameraFormatRefused = 4, // the camera does not take the format or rate asked
    kCameraStreamFailed = 5,  // the camera could not be opened or stopped delivering
    kCameraBusy = 6,          // another program holds the camera
};

// How a camera's pictures come: the four-character code of its format.
enum class CameraPixelFormat {
    Yuyv,  // packed 4:2:2
    Nv12,  // planar 4:2:0, chroma interleaved
    Mjpeg, // each picture a JPEG
    H264,  // compressed, key frames flagged
    Bgra,  // 32-bit pixels, blue first in memory
    Other, // converted by the back-end to BGRA
};

bool isCompressed(CameraPixelFormat format);
// "YUYV", "NV12", "MJPG", "H264", "BGRA"; the four characters of `fourcc` for Other.
QString pixelFormatName(CameraPixelFormat format, quint32 fourcc = 0);

// Frames per second from `minimum` to `maximum`; one rate when they are equal.
struct FrameRateRange
{
    double minimum = 0;
    double maximum = 0;

    bool operator==(const FrameRateRange &) const = default;
};

// A picture size in one pixel format with the frame rates the camera offers for it.
struct CameraFormat
{
    CameraPixelFormat pixelFormat = CameraPixelFormat::Other;
    quint32 fourcc = 0;
    QSize size;
    QList<FrameRateRange> frameRates;

    qint64 pixelCount() const { return qint64(size.width()) * size.height(); }
    double maxFrameRate() const;
    bool operator==(const CameraFormat &) const = default;
};

// A camera as the system lists it. The id stays the same when the camera is
// plugged out and in again on the same port (or anywhere, when it has a serial).
struct CameraInfo
{
    QString id;
    QString name;
    QList<CameraFormat> formats;

    bool operator==(const CameraInfo &) const = default;
};

// One picture of a stream: always decoded into 32-bit BGRA pixels (the
// frame's Rgb32), and for a compressed format also the bytes as the camera
// sent them. Stamped with the moment it was taken on CLOCK_MONOTONIC, the
// clock the screen frames and the sound are stamped on.
struct CameraFrame
{
    VideoFrame picture;
    QByteArray compressed;
    CameraPixelFormat pixelFormat = CameraPixelFormat::Bgra;
    bool keyFrame = true;
    qint64 capturedAtNanoseconds = 0;
    quint64 sequence = 0; // 0 for the first frame of the stream
};

// What to open: the camera, one of its formats and a rate within its ranges
// (0: the format's highest).
struct CameraStreamSettings
{
    QString cameraId;
    CameraFormat format;
    double frameRate = 0;
};

// Pictures of one camera for as long as the object lives, handed over on the
// stream's own thread. A handler must not block; what it keeps it copies (a
// frame's pixels are shared, so keeping the frame is cheap). The end handler
// hears once, on the same thread, that the stream ended on the camera's side
// (kCameraDisconnected when it went away); no frame follows.
class CameraStream
{
public:
    using FrameHandler = std::function<void(const CameraFrame &)>;
    using EndHandler = std::function<void(const Error &)>;

    // Stops the stream: no handler runs once it returns.
    virtual ~CameraStream() = default;

    virtual const CameraStreamSettings &settings() const = 0;
};

// The cameras attached and their pictures. One instance serves the process,
// chosen by the back-end loader under the facility name "camera": "v4l2"
// (Video4Linux devices found through udev), "testpattern" (cameras described
// by files, for tests; chosen only by name), else "null". Listing and
// watching on the main thread; streams run on threads of their own.
class Cameras
{
public:
    virtual ~Cameras() = default;

    virtual QString name() const = 0;

    // In the order the system lists them.
    virtual Result<QList<CameraInfo>> cameras() = 0;

    // Calls changed on the main thread whenever a camera is plugged in or
    // out, for as long as context lives.
    virtual void watch(QObject *context, std::function<void()> changed) = 0;

    virtual Result<std::unique_ptr<CameraStream>> open(const CameraStreamSettings &settings,
                                                       CameraStream::FrameHandler frames,
                                                       CameraStream::EndHandler ended)
        = 0;

    // The back-end of this process, chosen on first use.
    static Cameras &shared();
    // Replaces it; none has the loader choose again on next use (tests).
    static void setShared(std::unique_ptr<Cameras> cameras);
};

// The rate a stream of `format` runs at when `asked` (0: the highest) is wanted:
// the nearest rate the format offers.
double chooseFrameRate(const CameraFormat &format, double asked);

} // namespace platform
