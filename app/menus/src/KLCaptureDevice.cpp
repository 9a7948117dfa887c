#include "app/menus/KLCaptureDevice.h"

#include <QCameraDevice>
#include <QMediaDevices>

QList<KLCaptureDevice> attachedCameras()
{
    QList<KLCaptureDevice> cameras;
    for (const QCameraDevice &camera : QMediaDevices::videoInputs())
        cameras.append({ QString::fromUtf8(camera.id()), camera.description(), true });
    return cameras;
}

void watchCameras(QObject *context, std::function<void()> changed)
{
    auto *devices = new QMediaDevices(context);
    QObject::connect(devices, &QMediaDevices::videoInputsChanged, context, std::move(changed));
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
