/*
 * Lays the channels of the input buses side by side in the one output bus, in bus order, until
 * either runs out. Connected buses are pulled before their buffers are copied, and a failing pull
 * ends the render with its status.
 */
#include "platform/audio/MergerUnit.h"

#include <cstring>

namespace platform {

MergerUnit::MergerUnit(int inputBuses)
    : AudioUnit({ audiocodes::kTypeFormatConverter, audiocodes::kSubTypeMerger, audiocodes::kManufacturerSystem, 0, 2 }, inputBuses, 1)
{
}

AudioStatus MergerUnit::process(int, AudioBuffers &buffers, qint64 sampleTime)
{
    int next = 0;
    for (int bus = 0; bus < inputBusCount() && next < buffers.channels(); ++bus) {
        const bool connected = isInputConnected(bus);
        if (connected)
            if (const AudioStatus status = pullInput(bus, buffers.frames(), sampleTime))
                return status;
        // An unconnected bus still uses up its channel count, as silence. With two stereo buses
        // and bus 0 unconnected, bus 1 still lands on output channels 2 and 3.
        const AudioBuffers &input = inputBuffers(bus);
        for (int channel = 0; channel < input.channels() && next < buffers.channels(); ++channel, ++next) {
            if (connected)
                std::memcpy(buffers.channel(next), input.channel(channel), size_t(buffers.frames()) * sizeof(float));
            else
                std::memset(buffers.channel(next), 0, size_t(buffers.frames()) * sizeof(float));
        }
    }
    for (; next < buffers.channels(); ++next)
        std::memset(buffers.channel(next), 0, size_t(buffers.frames()) * sizeof(float));
    return audiostatus::kNoError;
}

} // namespace platform
