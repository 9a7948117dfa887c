#include "shared/utilities/KLAudioDriverHandler.h"

#include "platform/sound/SoundServer.h"

#include <QLoggingCategory>
#include <optional>

namespace {

Q_LOGGING_CATEGORY(lcAudioDevice, "pixmosa.shared.audiodevice")

std::optional<platform::OutputDevice> virtualDevice()
{
    const platform::Result<QList<platform::OutputDevice>> devices = platform::SoundServer::shared().outputDevices();
    if (!devices)
        return std::nullopt;
    for (const platform::OutputDevice &device : *devices) {
        if (device.name == kVirtualAudioDeviceName)
            return device;
    }
    return std::nullopt;
}

bool suspend(bool suspended)
{
    const platform::Error error = platform::SoundServer::shared().setOutputDeviceSuspended(kVirtualAudioDeviceName, suspended);
    if (!error.isNull())
        qCInfo(lcAudioDevice).noquote() << "the virtual audio device was not switched:" << error.localizedDescription();
    return error.isNull();
}

} // namespace

bool KLAudioDriverHandler::isDriverInstalled()
{
    return virtualDevice().has_value();
}

bool KLAudioDriverHandler::prepare()
{
    return isDriverInstalled() && suspend(false);
}

void KLAudioDriverHandler::hideSonvexDevice()
{
    suspend(true);
}

bool KLAudioDriverHandler::isDriverHidden()
{
    const std::optional<platform::OutputDevice> device = virtualDevice();
    return device && device->suspended;
}
