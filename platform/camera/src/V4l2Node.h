#pragma once

#include "platform/camera/Cameras.h"

#include <optional>

namespace platform {

// An open Video4Linux node, closed when the object goes.
class V4l2Node
{
public:
    // Opens `path` for reading pictures, without waiting on it.
    explicit V4l2Node(const QString &path);
    ~V4l2Node();
    V4l2Node(const V4l2Node &) = delete;
    V4l2Node &operator=(const V4l2Node &) = delete;

    bool isOpen() const { return mFd >= 0; }
    int fd() const { return mFd; }
    const QString &path() const { return mPath; }

    // An ioctl, again when a signal cut it short; errno is kept on failure.
    int control(unsigned long request, void *argument) const;

    // The card's name, when the node gives pictures.
    std::optional<QString> captureCardName() const;
    // Every format, size and rate the driver lists, in its order.
    QList<CameraFormat> formats() const;

private:
    QList<FrameRateRange> frameRates(quint32 fourcc, QSize size) const;
    QList<QSize> sizes(quint32 fourcc) const;

    QString mPath;
    int mFd = -1;
};

} // namespace platform
