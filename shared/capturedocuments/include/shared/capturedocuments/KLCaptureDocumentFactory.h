#pragma once

#include "shared/capturedocuments/KLCaptureInfo.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class KLImageDocument;
class KLMovieDocument;

// Makes the document of a capture or a recording, the same in both programs,
// so that one saved by either becomes the same bundle. An image document
// takes the capture's name when it can be a file name, the creation date
// (now), where the capture came from, its size and scale, and what it tells
// of its source; the library the document goes into places it (names it and
// gives it its bundle path) before its canvas and picture are made, which
// need the path. A movie document is made around the bundle the recorder
// wrote its movie into. Either is unsaved: its first save writes its bundle
// (for a movie, everything beside the movie).
class KLCaptureDocumentFactory
{
public:
    using Placement = std::function<void(const std::shared_ptr<KLImageDocument> &)>;

    KLCaptureDocumentFactory() = delete;

    // A document of the picture, the canvas its size; without a picture, a
    // blank canvas of the rectangle. The picture's PNG form, when given, is
    // what the first save writes for it; so is a thumbnail made from its
    // pixels.
    static std::shared_ptr<KLImageDocument> documentWithCanvasRect(const QRectF &canvasRect, const QImage &image,
                                                                   qint32 captureSource, const QString &name,
                                                                   const Placement &place,
                                                                   const QByteArray &encodedImage = {},
                                                                   const QImage &thumbnail = {});
    // The document of a captured image, made by this program.
    static std::shared_ptr<KLImageDocument> documentOfCapture(const KLCaptureInfo &capture, qint32 captureSource,
                                                              const Placement &place);
    // The document of the recording in the bundle ("Original/<name>.mov",
    // named after the bundle), made by this program: its size that of the
    // recording, its duration measured when it is first asked.
    static std::shared_ptr<KLMovieDocument> documentOfRecording(const QString &bundlePath, qint32 captureSource);
};
