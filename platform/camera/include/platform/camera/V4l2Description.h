#pragma once

#include "platform/camera/Cameras.h"

#include <QString>

namespace platform {

// What a Video4Linux device tells about itself, read apart from the device so
// that the rules can be tried without one.

// The pixel format of a four-character code as the device reports it.
CameraPixelFormat cameraPixelFormatOfFourcc(quint32 fourcc);

// A frame interval of numerator/denominator seconds as one rate; an empty
// range for an interval of zero.
FrameRateRange frameRatesOfInterval(quint32 numerator, quint32 denominator);
// Intervals from the shortest to the longest as the rates between them.
FrameRateRange frameRatesOfIntervals(quint32 shortestNumerator, quint32 shortestDenominator,
                                     quint32 longestNumerator, quint32 longestDenominator);

// Whether a node with these device capabilities gives pictures (a camera's
// metadata node does not).
bool isVideoCaptureNode(quint32 deviceCapabilities);

// The camera's id from what udev knows of its node: the serial when the
// camera has one of its own (the same on any port), else the port's path,
// else the node, with the node's index among the camera's nodes when it is
// not the first. Never the node's number alone, which a replug may change.
QString v4l2CameraId(const QString &serial, const QString &serialShort, const QString &idPath,
                     const QString &deviceNode, int nodeIndex);

// What a failed call on a camera's node means by its errno: another program
// holds the camera (EBUSY), the camera went (ENODEV, ENXIO), it does not take
// the format asked (EINVAL while the format is set), else `otherwise`.
CameraErrorCode cameraErrorCodeOfErrno(int error, bool settingFormat, CameraErrorCode otherwise = kCameraStreamFailed);

} // namespace platform
