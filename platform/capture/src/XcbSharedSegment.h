#pragma once

#include "platform/av/VideoFrame.h"

#include <memory>
#include <xcb/xcb.h>

namespace platform {

class XcbConnection;

// A shared memory segment (SysV, MIT-SHM) attached to the X server, that the
// server writes pictures into. Marked for removal at once, so it goes when
// both sides have let it go, also when this process ends without detaching.
// The server lets go of it when the object goes; this process's mapping is a
// FrameMemory, which stays while frames made of it live.
class XcbSharedSegment
{
public:
    // A segment of `size` bytes; null when none can be made or the server
    // cannot attach it (a server on another machine).
    static std::unique_ptr<XcbSharedSegment> attach(XcbConnection &connection, size_t size);
    ~XcbSharedSegment();
    XcbSharedSegment(const XcbSharedSegment &) = delete;
    XcbSharedSegment &operator=(const XcbSharedSegment &) = delete;

    uint32_t id() const { return mSegment; }
    const FrameMemory &memory() const { return mMemory; }
    size_t size() const { return size_t(mMemory.size()); }

private:
    XcbSharedSegment(XcbConnection &connection, uint32_t segment, FrameMemory memory);

    XcbConnection &mConnection;
    uint32_t mSegment;
    FrameMemory mMemory;
};

} // namespace platform
