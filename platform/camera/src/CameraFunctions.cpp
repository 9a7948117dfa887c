// The udev and libv4lconvert functions the cameras call: forwarders to the
// libraries' own, which are opened at the first call (CameraLibraries.h).

#include "CameraLibraries.h"

#include "platform/foundation/ForwardedFunctions.h"

#include <libudev.h>
#include <libv4lconvert.h>

namespace platform {

// The function-local static is built once, on the first call, even when several threads arrive
// together, and the forwarders below share it. A library's place in the list is its CameraLibrary
// value: Udev is 0 and stands for libudev, Convert is 1 and stands for libv4lconvert. Reordering
// one without the other would look functions up in the wrong library.
const LibrariesOpenedLater &cameraLibraries()
{
    // The sonames of libudev since systemd 183 and of libv4lconvert since
    // v4l-utils 0.6, in the order of CameraLibrary.
    static const LibrariesOpenedLater libraries({ "libudev.so.1", "libv4lconvert.so.0" });
    return libraries;
}

} // namespace platform

using platform::CameraLibrary;
using platform::cameraLibraries;

// The digit in each macro's name is the number of arguments the function takes: none for udev_new,
// seven for v4lconvert_convert. The second argument must name the library that has the function.
// The lines stand outside the namespace because these are global C functions, and the two using
// declarations above let them name the library list and its enum without a prefix.
PIXMOSA_FORWARD_1(cameraLibraries(), CameraLibrary::Udev, udev_device_get_devnode)
PIXMOSA_FORWARD_2(cameraLibraries(), CameraLibrary::Udev, udev_device_get_property_value)
PIXMOSA_FORWARD_2(cameraLibraries(), CameraLibrary::Udev, udev_device_get_sysattr_value)
PIXMOSA_FORWARD_2(cameraLibraries(), CameraLibrary::Udev, udev_device_new_from_syspath)
PIXMOSA_FORWARD_1(cameraLibraries(), CameraLibrary::Udev, udev_device_unref)
PIXMOSA_FORWARD_2(cameraLibraries(), CameraLibrary::Udev, udev_enumerate_add_match_subsystem)
PIXMOSA_FORWARD_1(cameraLibraries(), CameraLibrary::Udev, udev_enumerate_get_list_entry)
PIXMOSA_FORWARD_1(cameraLibraries(), CameraLibrary::Udev, udev_enumerate_new)
PIXMOSA_FORWARD_1(cameraLibraries(), CameraLibrary::Udev, udev_enumerate_scan_devices)
PIXMOSA_FORWARD_1(cameraLibraries(), CameraLibrary::Udev, udev_enumerate_unref)
PIXMOSA_FORWARD_1(cameraLibraries(), CameraLibrary::Udev, udev_list_entry_get_name)
PIXMOSA_FORWARD_1(cameraLibraries(), CameraLibrary::Udev, udev_list_entry_get_next)
PIXMOSA_FORWARD_1(cameraLibraries(), CameraLibrary::Udev, udev_monitor_enable_receiving)
PIXMOSA_FORWARD_3(cameraLibraries(), CameraLibrary::Udev, udev_monitor_filter_add_match_subsystem_devtype)
PIXMOSA_FORWARD_1(cameraLibraries(), CameraLibrary::Udev, udev_monitor_get_fd)
PIXMOSA_FORWARD_2(cameraLibraries(), CameraLibrary::Udev, udev_monitor_new_from_netlink)
PIXMOSA_FORWARD_1(cameraLibraries(), CameraLibrary::Udev, udev_monitor_receive_device)
PIXMOSA_FORWARD_1(cameraLibraries(), CameraLibrary::Udev, udev_monitor_unref)
PIXMOSA_FORWARD_0(cameraLibraries(), CameraLibrary::Udev, udev_new)
PIXMOSA_FORWARD_1(cameraLibraries(), CameraLibrary::Udev, udev_unref)
PIXMOSA_FORWARD_7(cameraLibraries(), CameraLibrary::Convert, v4lconvert_convert)
PIXMOSA_FORWARD_1(cameraLibraries(), CameraLibrary::Convert, v4lconvert_create)
PIXMOSA_FORWARD_1(cameraLibraries(), CameraLibrary::Convert, v4lconvert_destroy)
