// The editing session at the size of a busy capture: one selected shape
// among 500 annotations dragged by 200 mouse events, through the session,
// its selection handler and its dragger. The surfaces only collect what to
// redraw, so the figure is the handlers' and the session's work per event,
// drawing excluded.

#include "BenchApplication.h"
#include "InteractionTestSupport.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

using namespace interactiontest;

constexpr int kAnnotations = 500;
constexpr int kDragEvents = 200;

void BM_InteractionDragOneOf500(benchmark::State &state)
{
    bench::ensureGuiApplication();
    SessionFixture fixture;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(50, 950);
    std::uniform_real_distribution<double> y(50, 750);
    for (int index = 0; index < kAnnotations - 1; ++index)
        fixture.addRectangle({ x(random), y(random), 40, 30 });
    const auto dragged = fixture.addRectangle({ 480, 380, 40, 40 });
    fixture.selectTool();
    fixture.select({ dragged });
    for (auto _ : state) {
        // Round a circle of 30 points, back to the start.
        const QPointF start = dragged->location();
        fixture.press(start);
        for (int step = 1; step <= kDragEvents; ++step) {
            const double turn = 2 * M_PI * step / kDragEvents;
            fixture.dragTo(start + QPointF(30 * std::sin(turn), 30 * (1 - std::cos(turn))));
        }
        fixture.release(start);
        fixture.undo->removeAllActions();
    }
    state.counters["per_event"]
        = benchmark::Counter(kDragEvents + 2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InteractionDragOneOf500)->Unit(benchmark::kMillisecond);

} // namespace
