#pragma once

#include "platform/capture/ScreenGrabber.h"

#include <chrono>

namespace platform {

// Grabs the desktop through the desktop portal's Screenshot interface
// ("org.freedesktop.portal.Screenshot" of "org.freedesktop.portal.Desktop" on
// the session bus), the one way a Wayland session lets a program picture the
// screen. Each grab asks the portal for a screenshot of the whole desktop
// without its dialog, waits for the answer (handling only non-input events
// meanwhile), reads the file it names and cuts the rectangle out. The file is
// removed afterwards when it lies in a temporary folder (the system's or
// $XDG_RUNTIME_DIR); a screenshot the desktop saved among the user's own files
// stays. A refusal is kCaptureRefused, a cancelled dialog kCaptureCancelled.
// Windows and the pointer cannot be pictured this way.
class ScreenGrabberPortal : public ScreenGrabber
{
public:
    inline static const QString kServiceName = QStringLiteral("org.freedesktop.portal.Desktop");

    // On the bus of that address, or the session bus when it is empty.
    explicit ScreenGrabberPortal(
        const QString &busAddress = {}, std::chrono::milliseconds timeout = std::chrono::minutes(2));
    ~ScreenGrabberPortal() override;

    QString name() const override;
    Capabilities capabilities() const override { return kGrabsRectangles; }
    Result<QImage> grabRect(const QRectF &rect, bool withPointer) override;
    Result<QImage> grabWindow(quint32 windowId, const QRectF &part, bool withPointer) override;
    Result<QImage> grabRectBelowWindow(const QRectF &rect, quint32 windowId) override;
    Result<PointerImage> pointerImage() override;

    // Why the bus (the session bus when the address is empty) offers no
    // portal; empty when it does.
    static QString unavailableReason(const QString &busAddress = {});

private:
    Result<QImage> screenshot();
    Result<QImage> readScreenshot(const QString &uri);

    QString mConnectionName;
    std::chrono::milliseconds mTimeout;
};

} // namespace platform
