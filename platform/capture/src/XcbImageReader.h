#pragma once

#include "platform/foundation/Error.h"

#include <QImage>
#include <QRect>
#include <xcb/xcb.h>

namespace platform {

class XcbConnection;

// The back-end the reader works for, as its errors name it.
inline const QString kXcbScreenGrabberName = QStringLiteral("X11 screen grabber");

// Reads rectangles of drawables (the root window, window pixmaps) into
// images: through a shared-memory segment (MIT-SHM) when the server offers it
// and can reach this process's memory, else through plain GetImage, as over a
// remote display. Depth 24 gives opaque RGB32 images, depth 32 premultiplied
// ARGB; other pixel formats are refused. The segment is kept between reads
// and grows as needed.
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

private:
    Error checkFormat(uint8_t depth) const;
    bool ensureSegment(size_t size);
    void releaseSegment();
    Result<QImage> readShared(xcb_drawable_t drawable, const QRect &area, uint8_t depth);
    Result<QImage> readPlain(xcb_drawable_t drawable, const QRect &area, uint8_t depth);

    XcbConnection &mConnection;
    bool mShmAvailable = false;
    int mSegmentId = -1;
    void *mSegmentAddress = nullptr;
    size_t mSegmentSize = 0;
    uint32_t mSegment = 0;
};

} // namespace platform
