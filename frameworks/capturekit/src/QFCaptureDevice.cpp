/*
 * Picks the fastest of a camera's formats and turns a device into an input for a capture session.
 * The input is made on first request, after the device is found attached and, for video,
 * configured, and is then kept.
 */
#include "QFCaptureKit/QFCaptureDevice.h"

#include "QFCaptureKit/QFCaptureUtility.h"

// The highest rate wins, and between equal rates the larger picture: 1920 x 1080 at 60 beats 1280
// x 720 at 60, but loses to 1280 x 720 at 120. Full ties keep the earlier format.
std::optional<QFFastestFormat> fastestFormat(const QList<platform::CameraFormat> &formats)
{
    std::optional<QFFastestFormat> best;
    for (qsizetype index = 0; index < formats.size(); ++index) {
        const platform::CameraFormat &format = formats.at(index);
        for (const platform::FrameRateRange &range : format.frameRates) {
            // Ends the look at this format only; its earlier ranges still count.
            if (range.maximum == 240)
                break;
            const bool faster = best ? range.maximum > best->range.maximum : range.maximum > 0;
            const bool larger = best && range.maximum == best->range.maximum
                && format.pixelCount() > formats.at(best->formatIndex).pixelCount();
            if (faster || larger)
                best = QFFastestFormat { index, range };
        }
    }
    return best;
}

bool QFCaptureDevice::isAttached() const
{
    const QString &id = mDevice->uniqueId;
    const QList<QFPlatformDevice> attached = mDevice->hasMediaType(kQFMediaTypeAudio)
        ? QFCaptureUtility::audioCaptureDevices()
        : QFCaptureUtility::videoCaptureDevices();
    return std::any_of(attached.begin(), attached.end(), [&](const QFPlatformDevice &d) { return d.uniqueId == id; });
}

std::shared_ptr<QFCaptureDeviceInput> QFCaptureDevice::input()
{
    if (mInput)
        return mInput;
    // A failure is not remembered, so a later call tries again.
    if (!mDevice || !isAttached())
        return nullptr;
    // Must come before the device is copied into the input, which would otherwise carry the
    // earlier settings.
    if (mMediaType == kQFMediaTypeVideo || mMediaType == kQFMediaTypeMuxed)
        qf_configureDevice();
    auto input = std::make_shared<QFCaptureDeviceInput>();
    input->device = *mDevice;
    if (mDevice->hasMediaType(kQFMediaTypeAudio)) {
        input->audio.device = mDevice->uniqueId;
        input->audio.streamName = QStringLiteral("Camera recording");
    } else {
        input->video.cameraId = mDevice->uniqueId;
        input->video.format = mDevice->activeFormat.value_or(
            mDevice->formats.isEmpty() ? platform::CameraFormat() : mDevice->formats.first());
        input->video.frameRate = mDevice->activeFrameRate;
    }
    mInput = input;
    return mInput;
}

void QFCaptureDevice::qf_configureDevice()
{
    if (mDevice)
        QFCaptureUtility::configureVideoCaptureDeviceForHighFrameRate(*mDevice);
}
