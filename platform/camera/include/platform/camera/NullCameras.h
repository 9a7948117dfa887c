#pragma once

#include "platform/camera/Cameras.h"

namespace platform {

// No cameras: every list and every stream is refused with the reason the
// loader found, which is logged once.
class NullCameras : public Cameras
{
public:
    explicit NullCameras(QString reason);

    QString name() const override;
    Result<QList<CameraInfo>> cameras() override;
    void watch(QObject *context, std::function<void()> changed) override;
    Result<std::unique_ptr<CameraStream>> open(const CameraStreamSettings &settings,
                                               CameraStream::FrameHandler frames,
                                               CameraStream::EndHandler ended) override;

private:
    Error unavailable() const;

    QString mReason;
};

} // namespace platform
