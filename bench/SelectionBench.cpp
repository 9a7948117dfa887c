// An area drag over one 2560 × 1440 overlay with the magnifier, the
// coordinate panel and the keyboard tips on: each pointer move goes through
// the screenshot selection session (its area creator and behaviours) and the
// overlay then repaints what the move marked dirty, as
// the window system would ask it to (offscreen: into the overlay's backing
// store). The figure is one pointer move, drawing included; "painted" is
// the share of the overlay repainted per move.

#include "BenchApplication.h"

#include "helper/capture/KLCaptureWindowController.h"
#include "helper/capture/KLCaptureWindowDelegate.h"
#include "helper/selection/KLCaptureSessionSurface.h"
#include "helper/selection/KLMagnifierBehavior.h"
#include "helper/selection/KLSelectionScreenCaptureSessionManager.h"
#include "helper/selection/KLStaticCaptueHelpPanelBehavior.h"

#include "shared/defaults/KLUserDefaults.h"
#include "shared/interaction/KLCoordinatePanelBehavior.h"
#include "shared/ui/KLCoordinatePanel.h"

#include "platform/input/Event.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kMoves = 200;
const QRect kDesktop(0, 0, 2560, 1440);

// The overlay's drawing, as the selection capture mode draws it.
class SessionDrawing : public KLCaptureWindowDelegate
{
public:
    void drawObjects(QPainter &painter, const QRectF &rect) override
    {
        painted += rect.width() * rect.height();
        if (surface && session)
            surface->drawSession(painter, rect, *session);
    }

    double painted = 0;
    std::shared_ptr<KLCaptureSessionSurface> surface;
    std::shared_ptr<KLSelectionScreenCaptureSessionManager> session;
};

platform::Event mouse(platform::EventType type, const QPointF &point)
{
    return platform::Event::mouseEvent(type, point, 0, 0.0, nullptr, 1, 1.0);
}

void BM_SelectionAreaDragMove(benchmark::State &state)
{
    bench::ensureGuiApplication();
    KLUserDefaults::setBool(true, KLMagnifierBehavior::kMagnifierEnabledStateKey);
    // The keyboard tips in their corner, as they come by default.
    KLUserDefaults::setInteger(1, KLStaticCaptueHelpPanelBehavior::kShowKeyBoardTipsKey);
    KLUserDefaults::setBool(true, KLStaticCaptueHelpPanelBehavior::kObjectCaptureKey);
    KLCoordinatePanelBehavior::setPanelMaker([] { return std::make_shared<KLCoordinatePanel>(); });
    SessionDrawing drawing;
    KLCaptureWindowController overlays(&drawing);
    overlays.loadViewWithFrame(kDesktop);
    overlays.makeKeyAndOrderFront();
    drawing.surface = std::make_shared<KLCaptureSessionSurface>(overlays, kDesktop, QPointF(0, 0));
    drawing.session = std::make_shared<KLSelectionScreenCaptureSessionManager>();
    drawing.session->setDatasource(drawing.surface);
    drawing.session->executeCaptureTrigger(KLCaptureKind::AreaRectangle);
    QImage desktop(kDesktop.size(), QImage::Format_RGB32);
    desktop.fill(Qt::darkCyan);
    drawing.session->magnifierBehavior()->setDesktopImage(desktop, QRectF(kDesktop));
    QCoreApplication::processEvents();
    drawing.painted = 0;
    for (auto _ : state) {
        const QPointF start(600, 400);
        drawing.session->mouseDown(mouse(platform::EventType::LeftMouseDown, start));
        for (int step = 1; step <= kMoves; ++step) {
            // Out to a 900 × 600 area and back, along a wavy line.
            const double along = std::sin(M_PI * step / kMoves);
            const QPointF point = start + QPointF(900 * along, 600 * along + 20 * std::sin(step * 0.3));
            drawing.session->mouseDragged(mouse(platform::EventType::LeftMouseDragged, point));
            QCoreApplication::processEvents();
        }
        drawing.session->mouseUp(mouse(platform::EventType::LeftMouseUp, start + QPointF(1, 1)));
        state.PauseTiming();
        drawing.session->performUndo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["per_move"]
        = benchmark::Counter(kMoves, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["painted"] = drawing.painted / (double(state.iterations()) * kMoves * kDesktop.width() * kDesktop.height());
    drawing.session->endSession();
}
BENCHMARK(BM_SelectionAreaDragMove)->Unit(benchmark::kMillisecond);

} // namespace
