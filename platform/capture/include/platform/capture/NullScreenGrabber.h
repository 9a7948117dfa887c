#pragma once

#include "platform/capture/ScreenGrabber.h"

namespace platform {

// The grabber of a session that cannot take pictures of the screen: every
// call answers kCaptureUnavailable with the reason it was given.
class NullScreenGrabber : public ScreenGrabber
{
public:
    explicit NullScreenGrabber(QString reason) : mReason(std::move(reason)) {}

    QString name() const override;
    Capabilities capabilities() const override { return {}; }
    Result<QImage> grabRect(const QRectF &rect, bool withPointer) override;
    Result<QImage> grabWindow(quint32 windowId, const QRectF &part, bool withPointer) override;
    Result<QImage> grabRectBelowWindow(const QRectF &rect, quint32 windowId) override;
    Result<PointerImage> pointerImage() override;

    const QString &reason() const { return mReason; }

private:
    Error unavailable() const;

    QString mReason;
};

} // namespace platform
