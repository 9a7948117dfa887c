/*
 * Finds mixer devices by name and converts between linear amplitude and volume on libpulse's own
 * curve, 1.0 being PA_VOLUME_NORM.
 */
#include "platform/sound/SoundMixer.h"

#include <pulse/volume.h>

namespace platform {

// The result points into the caller's list, so it lasts no longer than that list's elements.
const MixerDevice *SoundMixer::find(const QList<MixerDevice> &devices, const QString &name)
{
    for (const MixerDevice &device : devices)
        if (device.name == name)
            return &device;
    return nullptr;
}

double SoundMixer::volumeForAmplitude(double amplitude)
{
    return double(pa_sw_volume_from_linear(qMax(0.0, amplitude))) / PA_VOLUME_NORM;
}

double SoundMixer::amplitudeOfVolume(double volume)
{
    return pa_sw_volume_to_linear(pa_volume_t(qBound(0.0, volume * PA_VOLUME_NORM, double(PA_VOLUME_MAX))));
}

} // namespace platform
