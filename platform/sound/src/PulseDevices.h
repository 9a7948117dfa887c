#pragma once

#include "platform/sound/SoundDevice.h"

#include <pulse/pulseaudio.h>

namespace platform {

// What the server's descriptions of sinks and sources say, as our devices.
class PulseDevices
{
public:
    static SoundDevice fromSink(const pa_sink_info &info);
    static SoundDevice fromSource(const pa_source_info &info);

    // How a device reaches the computer, from its driver and properties:
    // null, loop-back and remapping modules (PulseAudio's or PipeWire's) make
    // virtual devices, the combining module aggregate ones, RAOP and tunnels
    // network ones; the bus tells the rest.
    // A property's text; empty when the list has none of that key.
    static QString property(const pa_proplist *properties, const char *key);
    static SoundTransport transport(const char *driver, const pa_proplist *properties, bool isMonitor);
};

} // namespace platform
