#pragma once

#include <QImage>
#include <QString>
#include <optional>

// One picture a capture mode took, before the capture controller encodes it
// into the KLCaptureImage the main application receives.
struct KLCaptureImageInfo
{
    QImage capturedImage;
    // The picture's backing scale (1 when it cannot tell).
    float imageScale = 1.0f;
    // The title of a captured window.
    std::optional<QString> captureTitle;
    bool scaleDownImage = false;
};
