// The image editor on a 2880 × 1800 capture with 100 annotations: the
// document (already in memory) opened in the editor up to its first full
// frame, a zoom step up to the next frame, the base-image layer made again
// with a spotlight and an eraser stroke (its snapshot on the main thread,
// the scaled copy on the drawing queue), and the repaint of the dirty area
// while one annotation is dragged. The window is offscreen; painting goes
// into its backing store as on screen.
#include "BenchApplication.h"
#include "BenchPictures.h"
#include "BenchSizes.h"

#include "app/imageeditor/KLEditBaseLayer.h"
#include "app/imageeditor/KLEditorView.h"
#include "app/imageeditor/KLImageEditorViewController.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/annotations/KLSpotlightObject.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/graphics/BezierPath.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

std::shared_ptr<KLImageDocument> busyDocument(const QString &folder)
{
    auto document = std::make_shared<KLImageDocument>();
    document->setDocumentName(QStringLiteral("Busy"));
    document->setDocumentPath(folder + QStringLiteral("/Busy.pixmosa"));
    document->initializeDocumentMembersWithCanvasRect(
        QRectF(), bench::desktopPicture(bench::kCaptureSize, 1.5, QImage::Format_ARGB32_Premultiplied));
    for (int i = 0; i < 100; ++i) {
        auto shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
        shape->setProperties({ { kFillStyleKey, i % 3 }, { kStyleKey, 1 }, { kStrokeKey, 1 }, { kStrokeWidthKey, 3 }, { kColorMixtureRatioKey, 40 }, { kShadowKey, i % 2 } });
        shape->setSize(QSizeF(80 + i, 60 + i));
        shape->moveToLocation(QPointF(100 + i * 26, 100 + i * 16));
        shape->setToolId(QStringLiteral("1001"));
        document->addAnnotation(shape);
    }
    return document;
}

// The editor in a window of 1440 × 900 points with the document open.
class OpenEditor
{
public:
    explicit OpenEditor(const std::shared_ptr<KLImageDocument> &document)
    {
        window.resize(1440, 900);
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        controller.addToContainerView(&window);
        window.show();
        open(document);
    }
    ~OpenEditor() { controller.saveEditing(); }

    void open(const std::shared_ptr<KLImageDocument> &document)
    {
        KLEngine::sharedEngine().setActiveDocument(document);
        controller.setDocument(document);
        controller.prepareForEditing();
        controller.startEditing();
    }
    // Paints what is waiting to be painted, as the next frame would.
    static void nextFrame() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }

    QWidget window;
    KLImageEditorViewController controller;
};

void BM_ImageEditorOpenToFirstFrame(benchmark::State &state)
{
    bench::ensureGuiApplication();
    const QTemporaryDir folder;
    const auto document = busyDocument(folder.path());
    OpenEditor editor(document);
    for (auto _ : state) {
        state.PauseTiming();
        editor.controller.saveEditing();
        bench::runMainThreadWork();
        state.ResumeTiming();
        editor.open(document);
        benchmark::DoNotOptimize(editor.window.grab());
    }
}
BENCHMARK(BM_ImageEditorOpenToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageEditorZoomStep(benchmark::State &state)
{
    bench::ensureGuiApplication();
    const QTemporaryDir folder;
    OpenEditor editor(busyDocument(folder.path()));
    OpenEditor::nextFrame();
    KLEditBaseLayer::waitForDrawingQueue();
    bool in = true;
    for (auto _ : state) {
        // Menu zoom in and out around fit: each step is a new scale.
        if (in)
            editor.controller.zoomIn();
        else
            editor.controller.zoomOut();
        in = !in;
        OpenEditor::nextFrame();
    }
}
BENCHMARK(BM_ImageEditorZoomStep)->Unit(benchmark::kMillisecond)->UseRealTime();

// The busy document with a spotlight and an eraser stroke.
std::shared_ptr<KLImageDocument> spotlitDocument(const QString &folder)
{
    const auto document = busyDocument(folder);
    auto spotlight = std::make_shared<KLSpotlightObject>();
    spotlight->setSize(QSizeF(600, 400));
    spotlight->moveToLocation(QPointF(1400, 900));
    document->addAnnotation(spotlight);
    platform::BezierPath stroke;
    stroke.moveTo(QPointF(200, 200));
    stroke.lineTo(QPointF(1200, 700));
    stroke.setLineWidth(30);
    document->getbaseImage()->addEraser(stroke);
    return document;
}

// Again after a change elsewhere (the spotlight moved): the strokes stay.
void BM_ImageEditorBaseLayerRender(benchmark::State &state)
{
    bench::ensureGuiApplication();
    const QTemporaryDir folder;
    const auto document = spotlitDocument(folder.path());
    const auto spotlight = document->spotlightObject();
    const QSize fitted(qRound(bench::kCaptureSize.width() * 0.45), qRound(bench::kCaptureSize.height() * 0.45));
    int step = 0;
    for (auto _ : state) {
        spotlight->moveBy(QPointF((++step % 2) ? 20 : -20, 0));
        const QImage snapshot = KLEditBaseLayer::renderSnapshot(*document);
        benchmark::DoNotOptimize(KLEditBaseLayer::scaledSnapshot(snapshot, fitted));
    }
}
BENCHMARK(BM_ImageEditorBaseLayerRender)->Unit(benchmark::kMillisecond)->UseRealTime();

// Again after another eraser stroke, which is rubbed out afresh.
void BM_ImageEditorBaseLayerRenderNewStroke(benchmark::State &state)
{
    bench::ensureGuiApplication();
    const QTemporaryDir folder;
    const auto document = spotlitDocument(folder.path());
    const auto picture = document->getbaseImage();
    const QSize fitted(qRound(bench::kCaptureSize.width() * 0.45), qRound(bench::kCaptureSize.height() * 0.45));
    platform::BezierPath dot;
    dot.moveTo(QPointF(300, 1200));
    dot.lineTo(QPointF(320, 1200));
    dot.setLineWidth(20);
    bool added = false;
    for (auto _ : state) {
        if (added)
            picture->removeEraser(picture->eraserPaths().last());
        else
            picture->addEraser(dot);
        added = !added;
        const QImage snapshot = KLEditBaseLayer::renderSnapshot(*document);
        benchmark::DoNotOptimize(KLEditBaseLayer::scaledSnapshot(snapshot, fitted));
    }
}
BENCHMARK(BM_ImageEditorBaseLayerRenderNewStroke)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageEditorBaseLayerScaleOnQueue(benchmark::State &state)
{
    bench::ensureGuiApplication();
    const QTemporaryDir folder;
    const auto document = busyDocument(folder.path());
    const QImage snapshot = KLEditBaseLayer::renderSnapshot(*document);
    const QSize fitted(qRound(bench::kCaptureSize.width() * 0.45), qRound(bench::kCaptureSize.height() * 0.45));
    for (auto _ : state)
        benchmark::DoNotOptimize(KLEditBaseLayer::scaledSnapshot(snapshot, fitted));
}
BENCHMARK(BM_ImageEditorBaseLayerScaleOnQueue)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageEditorDragRepaint(benchmark::State &state)
{
    bench::ensureGuiApplication();
    const QTemporaryDir folder;
    const auto document = busyDocument(folder.path());
    OpenEditor editor(document);
    OpenEditor::nextFrame();
    KLEditBaseLayer::waitForDrawingQueue();
    OpenEditor::nextFrame();
    const auto dragged = document->annotations().at(60);
    int step = 0;
    for (auto _ : state) {
        dragged->moveBy(QPointF((++step % 2) ? 3 : -3, 2));
        OpenEditor::nextFrame();
    }
}
BENCHMARK(BM_ImageEditorDragRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
