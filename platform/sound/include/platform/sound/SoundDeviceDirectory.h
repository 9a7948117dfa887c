#pragma once

#include "platform/foundation/Error.h"
#include "platform/sound/SoundDevice.h"

#include <functional>

namespace platform {

// A change the sound server reported: a device came, went or changed (its
// port, its state), or the server's defaults changed.
struct SoundDeviceEvent
{
    enum Kind {
        DeviceAdded,
        DeviceRemoved,
        DeviceChanged,
        DefaultsChanged,
    };

    Kind kind = DeviceChanged;
    SoundDirection direction = SoundDirection::Output;
    // The server's number of the device; 0 for DefaultsChanged.
    quint32 index = 0;

    bool operator==(const SoundDeviceEvent &) const = default;
};

// The devices of the sound server and their changes, on a connection of its
// own: what each device is and which are the defaults, asked afresh on each
// call (the caller's thread waits for the answer, a few seconds at most), and
// the server's reports of changes, delivered on the main thread for as long
// as the directory lives.
class SoundDeviceDirectory
{
public:
    using EventHandler = std::function<void(const SoundDeviceEvent &)>;

    virtual ~SoundDeviceDirectory() = default;

    // The devices of one direction in the server's order.
    virtual Result<QList<SoundDevice>> devices(SoundDirection direction) = 0;
    virtual Result<SoundDefaults> defaults() = 0;
    // Replaces the handler of the server's reports (none: reports are dropped).
    virtual void setEventHandler(EventHandler handler) = 0;
};

} // namespace platform
