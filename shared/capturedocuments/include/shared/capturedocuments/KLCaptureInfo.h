#pragma once

#include "shared/records/KLCaptureResult.h"

#include "platform/graphics/Color.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

// One captured image as the capture services hand it to the engine to become
// a document: the capture dictionary. Every field is optional; without a
// picture the document is a canvas of canvasRect.
struct KLCaptureInfo
{
    // The keys of the dictionary form.
    inline static const QString kCapturedImage = QStringLiteral("CapturedImage");
    inline static const QString kWebDocumentName = QStringLiteral("WebDocumentName");
    inline static const QString kCanvasRect = QStringLiteral("kCanvasRect");
    inline static const QString kBgColorKey = QStringLiteral("BgColor");
    inline static const QString kImageScale = QStringLiteral("ImageScale");
    inline static const QString kWebArchiveData = QStringLiteral("WebArchiveData");
    inline static const QString kWebPageName = QStringLiteral("WebPageName");
    inline static const QString kCaptureURL = QStringLiteral("CaptureURL");
    inline static const QString kCaptureTag = QStringLiteral("CaptureTag");
    inline static const QString kCaptureDescription = QStringLiteral("CaptureDescription");
    inline static const QString kCaptureTitle = QStringLiteral("CaptureTitle");

    QImage capturedImage;
    // The picture as the helper encoded it (PNG), which the document's
    // first save writes as it is instead of encoding the pixels again;
    // empty when it came in another form.
    QByteArray capturedImageData;
    // The document's name; the organizer names an unnamed document.
    QString webDocumentName;
    QRectF canvasRect;
    std::optional<platform::Color> bgColor;
    std::optional<double> imageScale;
    QByteArray webArchiveData;
    QString webPageName;
    QString captureURL;
    std::optional<QStringList> captureTag;
    QString captureDescription;
    // Taken when not empty.
    QString captureTitle;

    // An image the helper handed over, decoded within the image limits (or
    // its grabbed pixels, in the helper); nullopt, logged, for an entry
    // without an image or one that cannot be decoded.
    static std::optional<KLCaptureInfo> fromCaptureImage(const KLCaptureImage &image, const QImage &grabbedPixels = {});
    // The images of the result, without those fromCaptureImage() skips.
    static QList<KLCaptureInfo> fromCaptureResult(const KLCaptureResult &result);
};
