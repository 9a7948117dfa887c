/*
 * Streams a camera's pictures from driver buffers mapped into memory. open() sets the format, maps
 * and queues the buffers, switches streaming on and only then starts the thread. The thread polls
 * the node together with an eventfd; each filled buffer is taken out, turned into a frame, handed
 * to the frame handler and queued again. The destructor signals the eventfd and joins the thread
 * before it takes anything down. A failure on the thread is told once through the end handler,
 * after which the thread finishes.
 */
#include "V4l2Stream.h"

#include "MonotonicTime.h"

#include "platform/camera/V4l2Description.h"

#include <cerrno>
#include <cstring>
#include <libv4lconvert.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Only a request: the driver may grant another number, and mapBuffers() goes by the number it
// returns.
constexpr int kBufferCount = 4;

// The default for `error` reads errno at the place of the call, so call this right after the
// failing call, before anything else can change errno.
Error streamError(const QString &cameraId, const QString &what, int error = errno, bool settingFormat = false)
{
    return Error::make(kCameraErrorDomain, cameraErrorCodeOfErrno(error, settingFormat),
                       QStringLiteral("The camera %1 %2: %3").arg(cameraId, what, QString::fromLocal8Bit(strerror(error))));
}

// A format without an encoding here gets no PictureDecoder; configure() then decides between a
// plain copy and libv4lconvert.
std::optional<PictureEncoding> encodingOf(CameraPixelFormat format)
{
    switch (format) {
    case CameraPixelFormat::Yuyv:
        return PictureEncoding::Yuyv;
    case CameraPixelFormat::Nv12:
        return PictureEncoding::Nv12;
    case CameraPixelFormat::Mjpeg:
        return PictureEncoding::Mjpeg;
    case CameraPixelFormat::H264:
        return PictureEncoding::H264;
    default:
        return std::nullopt;
    }
}

} // namespace

Result<std::unique_ptr<CameraStream>> V4l2Stream::open(const QString &path, const CameraStreamSettings &settings,
                                                       FrameHandler frames, EndHandler ended)
{
    auto node = std::make_unique<V4l2Node>(path);
    if (!node->isOpen())
        return streamError(settings.cameraId, QStringLiteral("cannot be opened"));
    // From here on an early return destroys the stream, and its destructor undoes whatever steps
    // were already done.
    std::unique_ptr<V4l2Stream> stream(
        new V4l2Stream(std::move(node), settings, std::move(frames), std::move(ended)));
    if (Error error = stream->configure())
        return error;
    // Buffers are queued before streaming starts, so the driver has somewhere to put the first
    // pictures.
    if (Error error = stream->mapBuffers())
        return error;
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (stream->mNode->control(VIDIOC_STREAMON, &type) < 0)
        return streamError(settings.cameraId, QStringLiteral("does not start streaming"));
    // Started last, because run() uses all that was set up above without a lock. The raw pointer
    // stays good when the unique_ptr is moved, since the object itself does not move.
    stream->mThread = std::thread([raw = stream.get()] { raw->run(); });
    return std::unique_ptr<CameraStream>(std::move(stream));
}

V4l2Stream::V4l2Stream(std::unique_ptr<V4l2Node> node, CameraStreamSettings settings, FrameHandler frames,
                       EndHandler ended)
    : mNode(std::move(node)), mSettings(std::move(settings)), mFrames(std::move(frames)), mEnded(std::move(ended))
{
    mStopFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

V4l2Stream::~V4l2Stream()
{
    // Not joinable when open() failed before starting the thread; the rest of the clean-up still
    // applies.
    if (mThread.joinable()) {
        const quint64 one = 1;
        // Makes the eventfd readable, which wakes a poll() that has no timeout of its own.
        [[maybe_unused]] const ssize_t written = ::write(mStopFd, &one, sizeof one);
        mThread.join();
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // Streaming stops before the memory is unmapped, so the driver is done with the buffers first.
    mNode->control(VIDIOC_STREAMOFF, &type);
    for (const MappedBuffer &buffer : mBuffers)
        munmap(buffer.start, buffer.length);
    // The node is still open here, as members are destroyed after this body; the converter was
    // made on its descriptor.
    if (mConverter)
        v4lconvert_destroy(mConverter);
    if (mStopFd >= 0)
        ::close(mStopFd);
}

Error V4l2Stream::configure()
{
    v4l2_format format {};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.pixelformat = mSettings.format.fourcc;
    format.fmt.pix.width = quint32(mSettings.format.size.width());
    format.fmt.pix.height = quint32(mSettings.format.size.height());
    format.fmt.pix.field = V4L2_FIELD_ANY;
    if (mNode->control(VIDIOC_S_FMT, &format) < 0)
        return streamError(mSettings.cameraId, QStringLiteral("refuses the format"), errno, true);
    // A driver may accept the call and put its nearest match into `format`. Asking for 1280 × 720
    // and getting 640 × 480 back counts as a refusal, because later code takes its sizes from
    // mSettings.
    if (format.fmt.pix.pixelformat != mSettings.format.fourcc
        || QSize(int(format.fmt.pix.width), int(format.fmt.pix.height)) != mSettings.format.size)
        return Error::make(kCameraErrorDomain, kCameraFormatRefused,
                           QStringLiteral("The camera %1 gives no %2 pictures of %3 × %4.")
                               .arg(mSettings.cameraId, pixelFormatName(mSettings.format.pixelFormat, mSettings.format.fourcc))
                               .arg(mSettings.format.size.width())
                               .arg(mSettings.format.size.height()));
    // The driver's bytes per line may include padding, so rows must be stepped by this and not by
    // the width.
    mStride = format.fmt.pix.bytesperline;
    mSizeImage = format.fmt.pix.sizeimage;
    // Written back, so settings() reports the rate chosen and not the one asked for.
    mSettings.frameRate = chooseFrameRate(mSettings.format, mSettings.frameRate);
    v4l2_streamparm parameters {};
    parameters.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (mSettings.frameRate > 0) {
        parameters.parm.capture.timeperframe.numerator = 1000;
        // The rate is given in thousandths, rounded to the nearest: 30 becomes an interval of
        // 1000/30000, and 29.97 becomes 1000/29970.
        parameters.parm.capture.timeperframe.denominator = quint32(mSettings.frameRate * 1000 + 0.5);
        // A driver that cannot set its rate keeps its own; the frames' stamps tell the real one.
        mNode->control(VIDIOC_S_PARM, &parameters);
    }
    // YUYV, NV12, MJPEG and H.264 go to the decoder, BGRA is copied line by line, and all else
    // goes through libv4lconvert.
    if (const std::optional<PictureEncoding> encoding = encodingOf(mSettings.format.pixelFormat))
        mDecoder = std::make_unique<PictureDecoder>(*encoding, mSettings.format.size);
    else if (mSettings.format.pixelFormat != CameraPixelFormat::Bgra)
        mConverter = v4lconvert_create(mNode->fd());
    return {};
}

Error V4l2Stream::mapBuffers()
{
    v4l2_requestbuffers request {};
    request.count = kBufferCount;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    // The driver writes the number it granted back into `request.count`, which the loop below runs
    // to.
    if (mNode->control(VIDIOC_REQBUFS, &request) < 0 || request.count == 0)
        return streamError(mSettings.cameraId, QStringLiteral("gives no buffers to stream into"));
    for (quint32 index = 0; index < request.count; ++index) {
        v4l2_buffer buffer {};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = index;
        if (mNode->control(VIDIOC_QUERYBUF, &buffer) < 0)
            return streamError(mSettings.cameraId, QStringLiteral("does not describe its buffers"));
        // The offset comes from VIDIOC_QUERYBUF and only tells the driver which buffer to map; it
        // is not a position in a file.
        void *start = mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, mNode->fd(), buffer.m.offset);
        if (start == MAP_FAILED)
            return streamError(mSettings.cameraId, QStringLiteral("buffers cannot be mapped"));
        // Appended in index order, so a place in mBuffers equals the driver's buffer index, which
        // readBuffer() looks up by. Noted before queuing, so the destructor unmaps it even if
        // queuing fails.
        mBuffers.append({ start, buffer.length });
        if (mNode->control(VIDIOC_QBUF, &buffer) < 0)
            return streamError(mSettings.cameraId, QStringLiteral("does not take its buffers"));
    }
    return {};
}

void V4l2Stream::run()
{
    quint64 sequence = 0;
    for (;;) {
        pollfd waits[2] = { { mNode->fd(), POLLIN, 0 }, { mStopFd, POLLIN, 0 } };
        if (::poll(waits, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            mEnded(streamError(mSettings.cameraId, QStringLiteral("cannot be waited on")));
            return;
        }
        // Looked at before the camera, so a stream being destroyed ends quietly, without a call to
        // mEnded.
        if (waits[1].revents)
            return;
        Error error;
        // These flags win over readable data: pictures still waiting in the driver are not read
        // any more.
        if (waits[0].revents & (POLLERR | POLLHUP | POLLNVAL))
            error = Error::make(kCameraErrorDomain, kCameraDisconnected,
                                QStringLiteral("The camera %1 was disconnected.").arg(mSettings.cameraId));
        else
            error = readBuffer(sequence);
        if (error) {
            mEnded(error);
            return;
        }
    }
}

Error V4l2Stream::readBuffer(quint64 &sequence)
{
    v4l2_buffer buffer {};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    if (mNode->control(VIDIOC_DQBUF, &buffer) < 0) {
        // No picture was ready after all. An empty error sends run() back to poll().
        if (errno == EAGAIN)
            return {};
        if (errno == ENODEV || errno == EIO)
            return Error::make(kCameraErrorDomain, kCameraDisconnected,
                               QStringLiteral("The camera %1 was disconnected.").arg(mSettings.cameraId));
        return streamError(mSettings.cameraId, QStringLiteral("stopped delivering pictures"));
    }
    const bool monotonic = (buffer.flags & V4L2_BUF_FLAG_TIMESTAMP_MASK) == V4L2_BUF_FLAG_TIMESTAMP_MONOTONIC;
    // Seconds and microseconds become nanoseconds: 5 s and 250000 µs give 5250000000. A stamp from
    // another clock could not be compared with monotonic time, so the moment of reading stands in
    // for it.
    const qint64 stamp = monotonic ? qint64(buffer.timestamp.tv_sec) * 1000000000 + buffer.timestamp.tv_usec * 1000
                                   : monotonicNanoseconds();
    // Damaged or empty buffers give no frame, but still go back to the driver below.
    if (buffer.index < quint32(mBuffers.size()) && !(buffer.flags & V4L2_BUF_FLAG_ERROR) && buffer.bytesused > 0) {
        const MappedBuffer &mapped = mBuffers.at(buffer.index);
        // `bytesused` comes from the driver, so it is capped at the mapped length to keep reads
        // inside the mapping.
        CameraFrame frame = frameOf(static_cast<const uchar *>(mapped.start),
                                    std::min<size_t>(buffer.bytesused, mapped.length), buffer.flags, stamp);
        if (!frame.picture.isNull() || !frame.compressed.isEmpty()) {
            // Counted only for frames handed on, so a skipped buffer leaves no gap in the
            // sequence.
            frame.sequence = sequence++;
            mFrames(frame);
        }
    }
    // Done after the handler has returned, since the driver may overwrite the memory as soon as it
    // has the buffer back. Buffers not returned would leave it with none to fill, so a slow
    // handler holds up the stream.
    if (mNode->control(VIDIOC_QBUF, &buffer) < 0)
        return errno == ENODEV ? Error::make(kCameraErrorDomain, kCameraDisconnected,
                                             QStringLiteral("The camera %1 was disconnected.").arg(mSettings.cameraId))
                               : streamError(mSettings.cameraId, QStringLiteral("does not take its buffer back"));
    return {};
}

CameraFrame V4l2Stream::frameOf(const uchar *bytes, size_t length, quint32 flags, qint64 stamp)
{
    CameraFrame frame;
    frame.pixelFormat = mSettings.format.pixelFormat;
    frame.capturedAtNanoseconds = stamp;
    if (isCompressed(frame.pixelFormat)) {
        // This constructor copies the bytes, so the compressed data outlives the requeued buffer.
        frame.compressed = QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(length));
        // Each MJPEG picture stands alone. An H.264 one depends on others unless the driver flags
        // it as a key frame.
        frame.keyFrame = frame.pixelFormat == CameraPixelFormat::Mjpeg || (flags & V4L2_BUF_FLAG_KEYFRAME);
    }
    // Uncompressed YUYV and NV12 come this way too. A compressed frame whose picture comes back
    // null is still delivered by readBuffer() for its bytes.
    if (mDecoder)
        frame.picture = mDecoder->decode({ bytes, length }, mStride);
    else
        frame.picture = converted(bytes, length);
    return frame;
}

VideoFrame V4l2Stream::converted(const uchar *bytes, size_t length)
{
    const QSize size = mSettings.format.size;
    VideoFrame picture = mPool.frame(PixelFormat::Rgb32, size);
    if (picture.isNull())
        return {};
    if (!mConverter) {
        // Pixels already in our layout; lines copied for the stride.
        const qsizetype lineBytes = qsizetype(size.width()) * 4;
        // A stride of 0 is taken as lines without padding.
        const qsizetype stride = mStride > 0 ? mStride : lineBytes;
        // The last line need not carry its padding. For 640 × 480 with a stride of 2624, 2624 ×
        // 479 + 2560 = 1259456 bytes are enough; a shorter buffer gives no picture.
        if (qsizetype(length) < stride * (size.height() - 1) + lineBytes)
            return {};
        for (int y = 0; y < size.height(); ++y)
            std::memcpy(picture.bits() + y * picture.stride(), bytes + y * stride, size_t(lineBytes));
        return picture;
    }
    v4l2_format source {};
    source.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    source.fmt.pix.pixelformat = mSettings.format.fourcc;
    source.fmt.pix.width = quint32(size.width());
    source.fmt.pix.height = quint32(size.height());
    source.fmt.pix.bytesperline = quint32(mStride);
    source.fmt.pix.sizeimage = mSizeImage;
    // Starts as a copy of the source so that both have the same width and height; only the pixel
    // format and its byte counts differ.
    v4l2_format destination = source;
    destination.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
    destination.fmt.pix.bytesperline = quint32(size.width() * 3);
    destination.fmt.pix.sizeimage = quint32(size.width() * 3 * size.height());
    // RGB24 takes three bytes a pixel without padding, so 640 × 480 needs 921600 bytes.
    std::vector<uchar> rgb(size_t(size.width()) * 3 * size_t(size.height()));
    const int written = v4lconvert_convert(mConverter, &source, &destination, const_cast<uchar *>(bytes), int(length),
                                           rgb.data(), int(rgb.size()));
    // Covers both a failure, which is negative, and a picture converted only in part.
    if (written < int(rgb.size()))
        return {};
    for (int y = 0; y < size.height(); ++y) {
        const uchar *from = rgb.data() + size_t(y) * size_t(size.width()) * 3;
        auto *to = reinterpret_cast<quint32 *>(picture.bits() + y * picture.stride());
        // Packs red, green and blue bytes into one opaque 32-bit pixel: 0x12, 0x34, 0x56 become
        // 0xff123456. The target row starts at the picture's own stride, which may be wider than
        // the pixels.
        for (int x = 0; x < size.width(); ++x, from += 3)
            to[x] = 0xff000000u | (quint32(from[0]) << 16) | (quint32(from[1]) << 8) | from[2];
    }
    return picture;
}

} // namespace platform
