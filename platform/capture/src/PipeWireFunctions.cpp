// The PipeWire functions the screen feed calls: forwarders to PipeWire's own,
// which is opened at the first call (PipeWireLibrary.h).

#include "PipeWireLibrary.h"

#include "platform/foundation/ForwardedFunctions.h"

#include <pipewire/pipewire.h>

namespace platform {

// Makes PipeWire's C functions available without linking to the library at program start.
// pipeWireLibrary() builds one shared handle on its first call, and the forwarders below all go
// through it, so callers use the usual pw_ names.
const LibrariesOpenedLater &pipeWireLibrary()
{
    // The soname of PipeWire's 0.3 interface.
    static const LibrariesOpenedLater library({ "libpipewire-0.3.so.0" });
    return library;
}

} // namespace platform

using platform::pipeWireLibrary;

// The digit in each macro's name is the number of arguments the function takes: pw_init has two,
// pw_deinit none. These stand outside the namespace because they define PipeWire's global C names.
// A pw_ function newly called by the feed needs its own line here, with the matching digit.
PIXMOSA_FORWARD_4(pipeWireLibrary(), 0, pw_context_connect_fd)
PIXMOSA_FORWARD_1(pipeWireLibrary(), 0, pw_context_destroy)
PIXMOSA_FORWARD_3(pipeWireLibrary(), 0, pw_context_new)
PIXMOSA_FORWARD_1(pipeWireLibrary(), 0, pw_core_disconnect)
PIXMOSA_FORWARD_0(pipeWireLibrary(), 0, pw_deinit)
PIXMOSA_FORWARD_2(pipeWireLibrary(), 0, pw_init)
PIXMOSA_FORWARD_1(pipeWireLibrary(), 0, pw_properties_new_dict)
PIXMOSA_FORWARD_4(pipeWireLibrary(), 0, pw_stream_add_listener)
PIXMOSA_FORWARD_6(pipeWireLibrary(), 0, pw_stream_connect)
PIXMOSA_FORWARD_1(pipeWireLibrary(), 0, pw_stream_dequeue_buffer)
PIXMOSA_FORWARD_1(pipeWireLibrary(), 0, pw_stream_destroy)
PIXMOSA_FORWARD_3(pipeWireLibrary(), 0, pw_stream_new)
PIXMOSA_FORWARD_2(pipeWireLibrary(), 0, pw_stream_queue_buffer)
PIXMOSA_FORWARD_3(pipeWireLibrary(), 0, pw_stream_update_params)
PIXMOSA_FORWARD_1(pipeWireLibrary(), 0, pw_thread_loop_destroy)
PIXMOSA_FORWARD_1(pipeWireLibrary(), 0, pw_thread_loop_get_loop)
PIXMOSA_FORWARD_1(pipeWireLibrary(), 0, pw_thread_loop_lock)
PIXMOSA_FORWARD_2(pipeWireLibrary(), 0, pw_thread_loop_new)
PIXMOSA_FORWARD_1(pipeWireLibrary(), 0, pw_thread_loop_start)
PIXMOSA_FORWARD_1(pipeWireLibrary(), 0, pw_thread_loop_stop)
PIXMOSA_FORWARD_1(pipeWireLibrary(), 0, pw_thread_loop_unlock)
