#include "platform/sound/SoundMixer.h"

namespace platform {

const MixerDevice *SoundMixer::find(const QList<MixerDevice> &devices, const QString &name)
{
    for (const MixerDevice &device : devices)
        if (device.name == name)
            return &device;
    return nullptr;
}

} // namespace platform
