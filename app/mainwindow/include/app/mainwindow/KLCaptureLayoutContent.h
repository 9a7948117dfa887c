#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

class QWidget;
namespace platform {
class Responder;
}

// The web capture layout's end of its session.
class KLWebCaptureActionHandlerDelegate
{
public:
    virtual ~KLWebCaptureActionHandlerDelegate() = default;
    virtual void didEndWebCaptureSession() = 0;
};

// The content of the web capture layout: a page over the whole container and
// a top view of its own in place of the top bar.
class KLWebCaptureContent
{
public:
    virtual ~KLWebCaptureContent() = default;

    virtual QWidget *contentView() = 0;
    virtual QWidget *topView() = 0;
    // What performs the editing commands while the layout is active.
    virtual platform::Responder *responder() { return nullptr; }
    virtual void setDelegate(KLWebCaptureActionHandlerDelegate *delegate) { static_cast<void>(delegate); }
    virtual void loadUsingInfo(const QVariantMap &info) { static_cast<void>(info); }
    virtual void terminateWebCaptureSession() {}
    virtual int getCaptureImageCount() const { return 0; }
    virtual void resetCaptureImageCount() {}
};

// The camera and phone layouts' end of their session.
class KLExternalDeviceControllerDelegate
{
public:
    virtual ~KLExternalDeviceControllerDelegate() = default;
    virtual void didEndSession() = 0;
};

// The content of the camera and phone layouts: one device capture over the
// whole container, for device type 2 (camera) or 4 (phone).
class KLDeviceCaptureContent
{
public:
    static constexpr int kCameraDevice = 2;
    static constexpr int kPhoneDevice = 4;

    virtual ~KLDeviceCaptureContent() = default;

    virtual QWidget *contentView() = 0;
    virtual void setDelegate(KLExternalDeviceControllerDelegate *delegate) { static_cast<void>(delegate); }
    virtual void setDeviceTypeMode(int deviceType) { static_cast<void>(deviceType); }
    // Starts the session with the device (empty for none).
    virtual void startExternalDeviceSession(const QString &deviceId) { static_cast<void>(deviceId); }
    virtual void terminateSession() {}
    // The attached devices of the type, in the device list's order.
    virtual QStringList deviceIds(int deviceType) const
    {
        static_cast<void>(deviceType);
        return {};
    }
};
