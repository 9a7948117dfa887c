#include "app/menus/KLCaptureDevice.h"

#include "platform/devices/CaptureDevices.h"

QList<KLCaptureDevice> attachedCameras()
{
    const platform::Result<QList<platform::CaptureDevice>> inputs = platform::CaptureDevices::shared().videoInputs();
    QList<KLCaptureDevice> cameras;
    if (!inputs)
        return cameras;
    for (const platform::CaptureDevice &camera : *inputs)
        cameras.append({ camera.identifier, camera.name, true });
    return cameras;
}

void watchCameras(QObject *context, std::function<void()> changed)
{
    platform::CaptureDevices::shared().watch(context, std::move(changed));
}

std::optional<QString> cameraToSelect(const QStringList &previous, const QStringList &current, const QString &selected)
{
    for (const QString &identifier : current)
        if (!previous.contains(identifier))
            return identifier;
    if (!current.isEmpty() && !current.contains(selected) && previous.contains(selected))
        return current.first();
    return std::nullopt;
}
