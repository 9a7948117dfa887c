/*
 * Makes a memory segment that this process and the X server both map, and undoes each step taken
 * if a later one fails. The server's side ends with the object, this process's mapping with the
 * FrameMemory.
 */
#include "XcbSharedSegment.h"

#include "XcbConnection.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

namespace platform {

XcbSharedSegment::XcbSharedSegment(XcbConnection &connection, uint32_t segment, FrameMemory memory)
    : mConnection(connection), mSegment(segment), mMemory(std::move(memory))
{
}

std::unique_ptr<XcbSharedSegment> XcbSharedSegment::attach(XcbConnection &connection, size_t size)
{
    const int id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (id < 0)
        return nullptr;
    void *address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void *>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return nullptr;
    }
    xcb_connection_t *c = connection.get();
    const uint32_t segment = xcb_generate_id(c);
    // Waits for the server's answer, so that its attachment is settled before the segment is
    // marked for removal.
    const XcbReply<xcb_generic_error_t> refused(xcb_request_check(c, xcb_shm_attach_checked(c, segment, uint32_t(id), 0)));
    shmctl(id, IPC_RMID, nullptr);
    if (refused) {
        shmdt(address);
        return nullptr;
    }
    FrameMemory memory(static_cast<uchar *>(address), qsizetype(size), [](uchar *mapped) { shmdt(mapped); });
    return std::unique_ptr<XcbSharedSegment>(new XcbSharedSegment(connection, segment, std::move(memory)));
}

XcbSharedSegment::~XcbSharedSegment()
{
    if (mConnection.hasError())
        return;
    // Only queued by this call, hence the flush; on a broken connection neither would reach the
    // server.
    xcb_shm_detach(mConnection.get(), mSegment);
    xcb_flush(mConnection.get());
}

} // namespace platform
