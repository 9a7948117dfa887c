#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <optional>

// One captured image as the helper hands it to the main application, an entry
// of a KLCaptureResult. Its property-list form is a dictionary:
//   "CapturedImage"  data, the image encoded as TIFF or PNG; absent when the
//                    image could not be encoded (the main application skips
//                    such entries)
//   "ImageScale"     real, the image's backing scale; 1.0 when absent
//   "CaptureTitle"   string, the title of a captured window; only for windows
//   "ScaleDownImage" boolean, present (and true) only when an area capture asks
//                    for the image to be scaled down
//   "CaptureIdentifier" string, a UUID the helper gives the image when it keeps
//                    it until the library holds it (KLKeptCaptures); absent in
//                    images of older queues
// Keys of the main application's own capture dictionaries ("kCanvasRect",
// "BgColor", "WebArchiveData" …) are never part of it; a reader skips keys it
// does not know.
struct KLCaptureImage
{
    inline static const QString kCapturedImageKey = QStringLiteral("CapturedImage");
    inline static const QString kImageScaleKey = QStringLiteral("ImageScale");
    inline static const QString kCaptureTitleKey = QStringLiteral("CaptureTitle");
    inline static const QString kScaleDownImageKey = QStringLiteral("ScaleDownImage");
    inline static const QString kCaptureIdentifierKey = QStringLiteral("CaptureIdentifier");

    std::optional<QByteArray> capturedImage;
    float imageScale = 1.0f; // single precision, as the helper measures it
    std::optional<QString> captureTitle;
    bool scaleDownImage = false;
    std::optional<QString> captureIdentifier;

    QVariantMap toPropertyList() const;
    // Refuses a value that is not a dictionary, or a known key with a value of
    // another type (an image that is not data, a scale that is not a number, an
    // identifier that is not a UUID …).
    static platform::Result<KLCaptureImage> fromPropertyList(const QVariant &dictionary);

    bool operator==(const KLCaptureImage &) const = default;
};
