#pragma once

#include "platform/foundation/Error.h"

#include <QImage>
#include <QRect>
#include <memory>
#include <xcb/xcb.h>

namespace platform {

class XcbConnection;
class XcbSharedSegment;

// The back-end the reader works for, as its errors name it.
inline const QString kXcbScreenGrabberName = QStringLiteral("X11 screen grabber");

// Reads rectangles of drawables (the root window, window pixmaps) into
// images: through a shared-memory segment (MIT-SHM) when the server offers it
// and can reach this process's memory, else through plain GetImage, as over a
// remote display. Depth 24 gives opaque RGB32 images, depth 32 premultiplied
// ARGB; other pixel formats are refused. The segment is kept between reads;
// it holds a band of rows (2 MiB, or one row where a row is larger), and a
// larger rectangle is read band by band.
class XcbImageReader
{
public:
    explicit XcbImageReader(XcbConnection &connection);
    ~XcbImageReader();
    XcbImageReader(const XcbImageReader &) = delete;
    XcbImageReader &operator=(const XcbImageReader &) = delete;

    bool usesSharedMemory() const { return mShmAvailable; }

    // The rectangle (drawable coordinates) of a drawable of that depth.
    Result<QImage> read(xcb_drawable_t drawable, const QRect &area, uint8_t depth);

    // Whether pictures of that depth come in pixels that are read: 32 bits,
    // least significant byte first, of depth 24 or 32.
    static Error checkFormat(XcbConnection &connection, uint8_t depth);

private:
    bool ensureSegment(size_t size);
    Result<QImage> readShared(xcb_drawable_t drawable, const QRect &area, uint8_t depth);
    Error readBand(xcb_drawable_t drawable, const QRect &band);
    Result<QImage> readPlain(xcb_drawable_t drawable, const QRect &area, uint8_t depth);

    XcbConnection &mConnection;
    bool mShmAvailable = false;
    std::unique_ptr<XcbSharedSegment> mSegment;
};

} // namespace platform
