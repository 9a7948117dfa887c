/*
 * Fills a benchmark library with annotated captures and exports each one's drawing. For each
 * document a desktop picture goes into the engine, the organizer takes the document, annotate()
 * draws on it, and it is saved before its key and PNG path are noted. The two lists therefore run
 * in step, index i being capture i in both.
 */
#include "BenchCaptures.h"

#include "BenchApplication.h"
#include "BenchPictures.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/graphics/ImageIO.h"

namespace bench {

void annotate(KLImageDocument &document)
{
    for (int i = 0; i < 10; ++i) {
        auto shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
        // Fill style cycles through 0, 1 and 2, and odd shapes carry a shadow. The last shape, i =
        // 9, is 360 × 210 and goes to (2090, 1100), still inside a 2560 × 1440 capture.
        shape->setProperties({ { kFillStyleKey, i % 3 }, { kStyleKey, 1 }, { kStrokeKey, 1 }, { kStrokeWidthKey, 4 }, { kColorMixtureRatioKey, 40 }, { kShadowKey, i % 2 } });
        shape->setSize(QSizeF(180 + 20 * i, 120 + 10 * i));
        shape->moveToLocation(QPointF(200 + i * 210, 200 + i * 100));
        shape->setToolId(QStringLiteral("1001"));
        document.addAnnotation(shape);
    }
    document.documentDidBecomeDirty();
}

QImage exportedCapture(int seed)
{
    // Seed 19 draws at scale 1.19, so no two of the twenty pictures are alike.
    QImage picture = desktopPicture(kExportedCapture, 1.0 + 0.01 * seed, QImage::Format_ARGB32_Premultiplied);
    platform::ImageIO::setResolution(picture, 72);
    return picture;
}

TwentyCaptures::TwentyCaptures()
{
    for (int i = 0; i < kTaskDocuments; ++i) {
        auto document = KLEngine::sharedEngine().createDocumentWithCanvasRect(QRectF(), exportedCapture(i), kHelperScreenCapture,
                                                                              QStringLiteral("Capture %1").arg(i));
        library.organizer->addDocument(document);
        annotate(*document);
        document->saveDocument();
        keys.append(document->documentKey());
        const QString png = output.filePath(QStringLiteral("drawing %1.png").arg(i));
        platform::ImageIO::write(document->documentImageOfType(KLImageDocument::kOutputDrawing), png, platform::ImageFileFormat::PNG)
            .ignore("the peer then fails, which the benchmark says");
        drawings.append(png);
    }
    runMainThreadWork();
}

} // namespace bench
