#pragma once

#include "platform/camera/Cameras.h"

#include <memory>

namespace platform {

// The Video4Linux cameras: the nodes of udev's "video4linux" subsystem that
// give pictures, their formats, sizes and frame intervals as the driver lists
// them, plugged in and out as udev's monitor reports. A stream reads the
// camera's buffers by memory-mapped streaming on a thread of its own.
class V4l2Cameras : public Cameras
{
public:
    V4l2Cameras();
    ~V4l2Cameras() override;

    // Why udev cannot list cameras in this session; empty when it can.
    static QString unavailableReason();

    QString name() const override;
    Result<QList<CameraInfo>> cameras() override;
    void watch(QObject *context, std::function<void()> changed) override;
    Result<std::unique_ptr<CameraStream>> open(const CameraStreamSettings &settings,
                                               CameraStream::FrameHandler frames,
                                               CameraStream::EndHandler ended) override;

private:
    struct Udev;
    std::unique_ptr<Udev> mUdev;
};

} // namespace platform
