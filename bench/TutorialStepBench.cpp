// A tour's step over a large main window: laid out from the window's frames
// (holes, connector, the description fitted) and painted, beside a plain
// widget that paints the same window with one translucent fill.

#include "BenchApplication.h"

#include "app/tutorial/KLTutorialArrowView.h"
#include "app/tutorial/KLTutorialGeometry.h"
#include "app/tutorial/KLTutorialTexts.h"
#include "app/tutorial/KLTutorialView.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTransform>

#include <benchmark/benchmark.h>

namespace {

// Times two ways of painting a window of this size into an image, without showing it on screen.
// The first benchmark repeats the whole step each turn: layout from the scene, flipping into Qt's
// coordinates, handing the results to the overlay and its children, then rendering. The second
// renders one filled widget and serves as the baseline. Widgets and image are built before each
// timed loop, so their creation is not measured.
const QSize kWindow(2560, 1440);

KLTutorialScene libraryScene()
{
    KLTutorialScene scene;
    scene.windowWidth = kWindow.width();
    scene.windowHeight = kWindow.height();
    scene.infoShown = true;
    // The frames count y upwards from the window's bottom. The three columns meet without gaps:
    // 260 + 1960 = 2220, and 2220 + 340 = 2560.
    scene.organizer = { 0, 40, 260, 1300 };
    scene.browser = { 260, 40, 1960, 1300 };
    scene.info = { 2220, 40, 340, 1300 };
    return scene;
}

class TranslucentFill : public QWidget
{
protected:
    // Same colour and alpha as the overlay's background, so the two benchmarks blend alike.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 191)); }
};

void BM_TutorialStepLayoutAndPaint2560x1440(benchmark::State &state)
{
    // Widgets and fonts need the application object first.
    bench::ensureGuiApplication();
    KLTutorialView overlay;
    overlay.resize(kWindow);
    overlay.setBgColor(QColor(0, 0, 0, 191));
    // The overlay owns both children, and rendering it paints them too.
    auto *arrow = new KLTutorialArrowView(&overlay);
    auto *label = new QLabel(&overlay);
    label->setFont(KLTutorialTexts::font(20));
    label->setWordWrap(true);
    QImage frame(kWindow, QImage::Format_ARGB32_Premultiplied);
    const KLTutorialScene scene = libraryScene();
    const double height = kWindow.height();
    // Flips y and rounds outwards to whole pixels: the organizer's y becomes 1440 - 40 - 1300 =
    // 100.
    const auto toOverlay = [height](const QRectF &r) {
        return QRectF(r.x(), height - r.y() - r.height(), r.width(), r.height()).toAlignedRect();
    };
    for (auto _ : state) {
        const KLTutorialLayout layout = KLTutorialGeometry::layoutStep(
            6, scene, [](const QString &key, double width) { return KLTutorialTexts::fittingSize(key, width); });
        QList<QPainterPath> holes;
        for (const QPainterPath &hole : layout.holes)
            holes.append(QTransform(1, 0, 0, -1, 0, height).map(hole));
        overlay.setArrayOfBezierPaths(holes);
        // Refers into this turn's layout; first() requires a non-empty list.
        const KLTutorialConnector &connector = layout.connectors.first();
        arrow->setGeometry(toOverlay(connector.frame));
        // The path is relative to the connector's frame, so it flips about that frame's height,
        // not the window's.
        arrow->setArrowPath(QTransform(1, 0, 0, -1, 0, connector.frame.height()).map(connector.path));
        label->setText(KLTutorialTexts::text(layout.descriptions.first().key));
        label->setGeometry(toOverlay(layout.descriptions.first().frame));
        frame.fill(Qt::white);
        overlay.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_TutorialStepLayoutAndPaint2560x1440)->Unit(benchmark::kMillisecond);

void BM_TranslucentFillPaint2560x1440(benchmark::State &state)
{
    bench::ensureGuiApplication();
    TranslucentFill fill;
    fill.resize(kWindow);
    QImage frame(kWindow, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Timed here as in the other loop, so both carry its cost.
        frame.fill(Qt::white);
        fill.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_TranslucentFillPaint2560x1440)->Unit(benchmark::kMillisecond);

} // namespace
