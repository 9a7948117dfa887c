#pragma once

#include "shared/capturedocuments/KLCaptureInfo.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class KLImageDocument;

// Makes the image document of a capture, the same in both programs, so that
// a capture saved by either becomes the same bundle: the capture's name when
// it can be a file name, the creation date (now), where the capture came
// from, its size and scale, and what it tells of its source. The library the
// document goes into places it (names it and gives it its bundle path)
// before its canvas and picture are made, which need the path. The document
// is unsaved: its first save writes its bundle.
class KLCaptureDocumentFactory
{
public:
    using Placement = std::function<void(const std::shared_ptr<KLImageDocument> &)>;

    KLCaptureDocumentFactory() = delete;

    // A document of the picture, the canvas its size; without a picture, a
    // blank canvas of the rectangle.
    static std::shared_ptr<KLImageDocument> documentWithCanvasRect(const QRectF &canvasRect, const QImage &image,
                                                                   qint32 captureSource, const QString &name,
                                                                   const Placement &place);
    // The document of a captured image, made by this program.
    static std::shared_ptr<KLImageDocument> documentOfCapture(const KLCaptureInfo &capture, qint32 captureSource,
                                                              const Placement &place);
};
