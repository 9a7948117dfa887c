/*
 * Copies a rectangle of an X drawable's pixels into a QImage. read() turns away pixel formats and
 * empty rectangles first, then takes one of two paths: readShared() has the server write one band
 * of rows at a time into mSegment and copies each out before asking for the next, while
 * readPlain() gets all pixels in a single reply. Both end in copyRows(), which relies on
 * checkFormat() having passed. Once a segment cannot be attached, mShmAvailable goes false and
 * stays so for the reader's life.
 */
#include "XcbImageReader.h"

#include "CaptureLog.h"
#include "XcbConnection.h"
#include "XcbExtensions.h"
#include "platform/capture/CaptureError.h"

#include "XcbSharedSegment.h"

#include <algorithm>
#include <cstring>
#include <xcb/shm.h>

namespace platform {

namespace {

constexpr uint32_t kAllPlanes = ~0u;

// The most bytes of the shared segment: a rectangle larger than that is read
// band by band, so that a grab of the whole screen leaves no screen's worth
// of memory held once it is done (a segment made afresh for each grab costs
// more than the grab itself).
constexpr size_t kSegmentBytes = 2 * 1024 * 1024;

// Copies rows of pixels of 32 bits each into the image from its row
// `firstRow` on: RGB32 is made opaque, since X servers leave the padding byte
// of depth 24 undefined.
void copyRows(const uint8_t *data, QImage &image, int firstRow, int rows)
{
    const bool opaque = image.format() == QImage::Format_RGB32;
    const int width = image.width();
    // At 32 bits a pixel the server's rows carry no padding, as X pads rows to 32 bits at most;
    // the source can therefore be stepped by width * 4.
    const qsizetype rowBytes = qsizetype(width) * 4;
    for (int y = 0; y < rows; ++y) {
        const uint32_t *source = reinterpret_cast<const uint32_t *>(data + y * rowBytes);
        uint32_t *target = reinterpret_cast<uint32_t *>(image.scanLine(firstRow + y));
        if (!opaque) {
            std::memcpy(target, source, size_t(rowBytes));
            continue;
        }
        // Setting the top byte turns 0x00123456 into 0xff123456; the colour bytes stay as they
        // came.
        for (int x = 0; x < width; ++x)
            target[x] = source[x] | 0xff000000u;
    }
}

QImage imageOfDepth(const QSize &size, uint8_t depth)
{
    return QImage(size, depth == 24 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
}

} // namespace

XcbImageReader::XcbImageReader(XcbConnection &connection)
    : mConnection(connection)
{
    mShmAvailable = XcbExtensions::hasSharedMemory(connection.get());
    if (!mShmAvailable)
        qCInfo(lcCapture) << "the X server offers no shared memory (MIT-SHM): grabs go through GetImage";
}

XcbImageReader::~XcbImageReader() = default;

Error XcbImageReader::checkFormat(XcbConnection &connection, uint8_t depth)
{
    const xcb_setup_t *setup = xcb_get_setup(connection.get());
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return captureError(kCaptureUnsupported, kXcbScreenGrabberName, QStringLiteral("The X server sends pixels most significant byte first."));
    // The setup was received when the connection was made, so this check costs no round trip and
    // can run before each read. A depth the server does not list ends in the same error as an
    // unsuitable one.
    for (xcb_format_iterator_t it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
        if (it.data->depth != depth)
            continue;
        // Depth alone is not enough: a server may pack depth 24 into 24 bits a pixel, and
        // copyRows() steps by four bytes.
        if ((depth == 24 || depth == 32) && it.data->bits_per_pixel == 32)
            return {};
        break;
    }
    return captureError(kCaptureUnsupported, kXcbScreenGrabberName,
                        QStringLiteral("Pictures of depth %1 cannot be read; depths 24 and 32 of 32-bit pixels can.").arg(depth));
}

bool XcbImageReader::ensureSegment(size_t size)
{
    // A larger segment serves smaller rectangles too, so its size may exceed what the current read
    // asked for.
    if (mSegment && mSegment->size() >= size)
        return true;
    // The old segment goes before the new one is made, so that the two are not held together. If
    // attaching then fails, mSegment is left null and the shared path must not be taken.
    mSegment.reset();
    mSegment = XcbSharedSegment::attach(mConnection, size);
    return mSegment != nullptr;
}

Result<QImage> XcbImageReader::read(xcb_drawable_t drawable, const QRect &area, uint8_t depth)
{
    if (const Error unsupported = checkFormat(mConnection, depth))
        return unsupported;
    // This must come before the band size is worked out: a width of 0 would divide by zero, and a
    // height of 0 would give std::clamp an upper bound below its lower one.
    if (area.isEmpty())
        return captureError(kCaptureNothingToGrab, kXcbScreenGrabberName, QStringLiteral("The rectangle holds no pixels."));
    if (mShmAvailable) {
        const size_t rowBytes = size_t(area.width()) * 4;
        // Asks for as many whole rows as fit into kSegmentBytes, but at least one and no more than
        // the rectangle has. At 1920 x 1080 a row takes 7680 bytes, so 273 rows fit and the
        // segment is 2,096,640 bytes.
        if (ensureSegment(std::clamp(kSegmentBytes / rowBytes, size_t(1), size_t(area.height())) * rowBytes))
            return readShared(drawable, area, depth);
        // A server on another machine cannot attach this process's memory.
        mShmAvailable = false;
        qCInfo(lcCapture) << "the X server cannot share this process's memory: grabs go through GetImage";
    }
    return readPlain(drawable, area, depth);
}

Result<QImage> XcbImageReader::readShared(xcb_drawable_t drawable, const QRect &area, uint8_t depth)
{
    QImage image = imageOfDepth(area.size(), depth);
    // Taken from the segment's real size, as it may be left from an earlier read. With 273 rows to
    // a band, a height of 1080 is read in bands of 273, 273, 273 and 261 rows. ensureSegment() has
    // made sure of at least one row, without which the loop would not advance.
    const int bandRows = int(mSegment->size() / (size_t(area.width()) * 4));
    for (int row = 0; row < area.height(); row += bandRows) {
        const int rows = std::min(bandRows, area.height() - row);
        if (const Error error = readBand(drawable, QRect(area.x(), area.y() + row, area.width(), rows)))
            return error;
        // The next band overwrites the segment from its start, so these rows must be copied out
        // first.
        copyRows(mSegment->memory().bits(), image, row, rows);
    }
    return image;
}

Error XcbImageReader::readBand(xcb_drawable_t drawable, const QRect &band)
{
    xcb_connection_t *c = mConnection.get();
    xcb_generic_error_t *problem = nullptr;
    // Waiting for the reply is what makes the segment readable: the server has written the pixels
    // by the time it answers. The reply itself carries no pixels; they lie at offset 0 of the
    // segment.
    const XcbReply<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(c,
                                                                            xcb_shm_get_image(c, drawable, int16_t(band.x()), int16_t(band.y()), uint16_t(band.width()),
                                                                                              uint16_t(band.height()), kAllPlanes, XCB_IMAGE_FORMAT_Z_PIXMAP, mSegment->id(), 0),
                                                                            &problem));
    const XcbReply<xcb_generic_error_t> error(problem);
    // Without a reply there may be no error either, as when the connection broke; the message then
    // says error 0.
    if (!reply)
        return captureError(kCaptureFailed, kXcbScreenGrabberName,
                            QStringLiteral("The X server could not hand over the picture (error %1).").arg(error ? error->error_code : 0));
    return {};
}

Result<QImage> XcbImageReader::readPlain(xcb_drawable_t drawable, const QRect &area, uint8_t depth)
{
    xcb_connection_t *c = mConnection.get();
    xcb_generic_error_t *problem = nullptr;
    const XcbReply<xcb_get_image_reply_t> reply(xcb_get_image_reply(c,
                                                                    xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, int16_t(area.x()), int16_t(area.y()),
                                                                                  uint16_t(area.width()), uint16_t(area.height()), kAllPlanes),
                                                                    &problem));
    const XcbReply<xcb_generic_error_t> error(problem);
    if (!reply)
        return captureError(kCaptureFailed, kXcbScreenGrabberName,
                            QStringLiteral("The X server could not hand over the picture (error %1).").arg(error ? error->error_code : 0));
    // copyRows() reads four bytes for each pixel without checking, so a shorter reply has to be
    // stopped here.
    if (xcb_get_image_data_length(reply.get()) < area.width() * area.height() * 4)
        return captureError(kCaptureFailed, kXcbScreenGrabberName, QStringLiteral("The X server handed over too few pixels."));
    QImage image = imageOfDepth(area.size(), depth);
    // The pixel data lies inside the reply, so it is copied while the reply is still held.
    copyRows(xcb_get_image_data(reply.get()), image, 0, area.height());
    return image;
}

} // namespace platform
