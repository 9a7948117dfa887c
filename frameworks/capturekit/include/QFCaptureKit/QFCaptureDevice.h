#pragma once

#include "QFCaptureKit/QFCaptureKitExport.h"

#include "platform/camera/Cameras.h"
#include "platform/sound/SoundCaptureStream.h"

#include <QString>

#include <memory>
#include <optional>

inline const QString kQFMediaTypeVideo = QStringLiteral("vide");
inline const QString kQFMediaTypeAudio = QStringLiteral("soun");
inline const QString kQFMediaTypeMuxed = QStringLiteral("muxx");

// A device the capture system offers: a camera of platform/camera, or a sound
// source of the sound server. A webcam's own microphone is a source of its
// own, so no device here is ever muxed.
struct QFCAPTUREKIT_EXPORT QFPlatformDevice
{
    QString uniqueId;
    QString localizedName;
    QString mediaType;
    // A camera's formats, and the one it streams in with its rate.
    QList<platform::CameraFormat> formats;
    std::optional<platform::CameraFormat> activeFormat;
    double activeFrameRate = 0;

    bool hasMediaType(const QString &type) const { return mediaType == type; }
    bool operator==(const QFPlatformDevice &) const = default;
};

// What a session opens of a device: the camera's stream settings or the
// source's capture settings.
struct QFCAPTUREKIT_EXPORT QFCaptureDeviceInput
{
    QFPlatformDevice device;
    platform::CameraStreamSettings video;
    platform::SoundCaptureSettings audio;

    bool isMuxed() const { return device.hasMediaType(kQFMediaTypeMuxed); }
    bool isVideo() const { return device.hasMediaType(kQFMediaTypeVideo) || isMuxed(); }
};

class QFCAPTUREKIT_EXPORT QFCaptureDeviceProtocol
{
public:
    virtual ~QFCaptureDeviceProtocol() = default;
    // The device as an input; none while it cannot be opened (tried again at the next call).
    virtual std::shared_ptr<QFCaptureDeviceInput> input() = 0;
};

// A device wrapped for a capture session. A video device, the first time it
// opens, is switched to its fastest format (configureDevice, which a subclass
// may replace). A device made without a media type keeps its format.
class QFCAPTUREKIT_EXPORT QFCaptureDevice : public QFCaptureDeviceProtocol
{
public:
    QFCaptureDevice() = default;
    explicit QFCaptureDevice(QString mediaType) : mMediaType(std::move(mediaType)) {}

    const std::optional<QFPlatformDevice> &device() const { return mDevice; }
    void setDevice(const std::optional<QFPlatformDevice> &device) { mDevice = device; }
    const QString &mediaType() const { return mMediaType; }

    std::shared_ptr<QFCaptureDeviceInput> input() override;

protected:
    virtual void qf_configureDevice();

private:
    bool isAttached() const;

    QString mMediaType;
    std::optional<QFPlatformDevice> mDevice;
    std::shared_ptr<QFCaptureDeviceInput> mInput;
};

// The fastest of a camera's formats: the format and rate range with the
// highest maximum rate, the larger picture on a tie; a range of exactly 240
// frames a second ends the look at its format's ranges. None without a
// positive rate.
struct QFCAPTUREKIT_EXPORT QFFastestFormat
{
    qsizetype formatIndex = -1;
    platform::FrameRateRange range;
};
QFCAPTUREKIT_EXPORT std::optional<QFFastestFormat> fastestFormat(const QList<platform::CameraFormat> &formats);
