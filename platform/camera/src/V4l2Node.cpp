/*
 * Wraps the file descriptor of one Video4Linux node and asks the driver what it can do. Every
 * query goes through control(), which repeats interrupted calls. Listing formats nests three
 * enumerations: pixel formats, then the sizes of each, then the frame rates of each size. A failed
 * open shows only in isOpen(), so callers check that first.
 */
#include "V4l2Node.h"

#include "platform/camera/V4l2Description.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace platform {

V4l2Node::V4l2Node(const QString &path) : mPath(path)
{
    // O_NONBLOCK makes VIDIOC_DQBUF fail with EAGAIN instead of blocking when no picture is ready,
    // which V4l2Stream::readBuffer() relies on. O_CLOEXEC keeps programs started later from
    // holding the camera open.
    mFd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
}

V4l2Node::~V4l2Node()
{
    if (mFd >= 0)
        ::close(mFd);
}

int V4l2Node::control(unsigned long request, void *argument) const
{
    int result;
    do {
        result = ::ioctl(mFd, request, argument);
    } while (result < 0 && errno == EINTR);
    return result;
}

std::optional<QString> V4l2Node::captureCardName() const
{
    v4l2_capability capability {};
    if (control(VIDIOC_QUERYCAP, &capability) < 0)
        return std::nullopt;
    // `capabilities` speaks for the whole device, `device_caps` for this node alone. Without the
    // choice, a metadata node beside a capture node would pass as a camera.
    const quint32 caps = (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps
                                                                          : capability.capabilities;
    if (!isVideoCaptureNode(caps))
        return std::nullopt;
    return QString::fromUtf8(reinterpret_cast<const char *>(capability.card));
}

QList<CameraFormat> V4l2Node::formats() const
{
    QList<CameraFormat> formats;
    v4l2_fmtdesc description {};
    description.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // The driver ends an enumeration by failing for the first index past the last entry. Any other
    // failure ends it too, and what was gathered so far is kept.
    for (description.index = 0; control(VIDIOC_ENUM_FMT, &description) == 0; ++description.index) {
        for (const QSize &size : sizes(description.pixelformat)) {
            CameraFormat format;
            format.fourcc = description.pixelformat;
            format.pixelFormat = cameraPixelFormatOfFourcc(description.pixelformat);
            format.size = size;
            format.frameRates = frameRates(description.pixelformat, size);
            // A size for which the driver lists no usable rate is left out of the list altogether.
            if (!format.frameRates.isEmpty())
                formats.append(format);
        }
    }
    return formats;
}

QList<QSize> V4l2Node::sizes(quint32 fourcc) const
{
    QList<QSize> sizes;
    v4l2_frmsizeenum size {};
    size.pixel_format = fourcc;
    for (size.index = 0; control(VIDIOC_ENUM_FRAMESIZES, &size) == 0; ++size.index) {
        if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
            sizes.append(QSize(int(size.discrete.width), int(size.discrete.height)));
            continue;
        }
        // A range of sizes: its smallest and its largest stand for it.
        sizes.append(QSize(int(size.stepwise.min_width), int(size.stepwise.min_height)));
        // A range from 160 × 120 to 1920 × 1080 is thus listed as just those two sizes.
        sizes.append(QSize(int(size.stepwise.max_width), int(size.stepwise.max_height)));
        // A range is described whole by its first entry, so there is no next index to ask for.
        break;
    }
    return sizes;
}

QList<FrameRateRange> V4l2Node::frameRates(quint32 fourcc, QSize size) const
{
    QList<FrameRateRange> rates;
    v4l2_frmivalenum interval {};
    interval.pixel_format = fourcc;
    interval.width = quint32(size.width());
    interval.height = quint32(size.height());
    for (interval.index = 0; control(VIDIOC_ENUM_FRAMEINTERVALS, &interval) == 0; ++interval.index) {
        FrameRateRange range;
        if (interval.type == V4L2_FRMIVAL_TYPE_DISCRETE)
            range = frameRatesOfInterval(interval.discrete.numerator, interval.discrete.denominator);
        else
            range = frameRatesOfIntervals(interval.stepwise.min.numerator, interval.stepwise.min.denominator,
                                          interval.stepwise.max.numerator, interval.stepwise.max.denominator);
        // Intervals with a zero in them come back with no rate and are dropped here.
        if (range.maximum > 0)
            rates.append(range);
        // As with sizes, only discrete intervals go on to further entries.
        if (interval.type != V4L2_FRMIVAL_TYPE_DISCRETE)
            break;
    }
    return rates;
}

} // namespace platform
