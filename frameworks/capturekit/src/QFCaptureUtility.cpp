#include "QFCaptureKit/QFCaptureUtility.h"

#include "platform/sound/SoundDeviceDirectory.h"
#include "platform/sound/SoundServer.h"

QList<QFPlatformDevice> QFCaptureUtility::videoCaptureDevices()
{
    QList<QFPlatformDevice> devices;
    const platform::Result<QList<platform::CameraInfo>> cameras = platform::Cameras::shared().cameras();
    for (const platform::CameraInfo &camera : cameras.valueOr({}))
        devices.append({ camera.id, camera.name, kQFMediaTypeVideo, camera.formats, std::nullopt, 0 });
    return devices;
}

QList<QFPlatformDevice> QFCaptureUtility::audioCaptureDevices()
{
    QList<QFPlatformDevice> devices;
    platform::Result<std::unique_ptr<platform::SoundDeviceDirectory>> directory = platform::SoundServer::shared().openDeviceDirectory();
    if (!directory)
        return devices;
    const platform::Result<QList<platform::SoundDevice>> sources = directory.value()->devices(platform::SoundDirection::Input);
    for (const platform::SoundDevice &source : sources.valueOr({})) {
        if (!source.isMonitor)
            devices.append({ source.name, source.description, kQFMediaTypeAudio, {}, std::nullopt, 0 });
    }
    return devices;
}

bool QFCaptureUtility::hasAtleastOneVideoCaptureDevice()
{
    return !videoCaptureDevices().isEmpty();
}

void QFCaptureUtility::configureVideoCaptureDeviceForHighFrameRate(QFPlatformDevice &device)
{
    const std::optional<QFFastestFormat> best = fastestFormat(device.formats);
    if (!best)
        return;
    device.activeFormat = device.formats.at(best->formatIndex);
    device.activeFrameRate = best->range.maximum;
}

std::shared_ptr<QFCaptureDeviceInput> QFCaptureUtility::defaultAudioCaptureDeviceInput()
{
    platform::Result<std::unique_ptr<platform::SoundDeviceDirectory>> directory = platform::SoundServer::shared().openDeviceDirectory();
    if (!directory)
        return nullptr;
    const platform::Result<platform::SoundDefaults> defaults = directory.value()->defaults();
    if (!defaults)
        return nullptr;
    QFCaptureDevice device(kQFMediaTypeAudio);
    for (const QFPlatformDevice &source : audioCaptureDevices()) {
        if (source.uniqueId == defaults->input)
            device.setDevice(source);
    }
    return device.input();
}
