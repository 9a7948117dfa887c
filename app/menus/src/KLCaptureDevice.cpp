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
