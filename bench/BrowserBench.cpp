// The library browser over 10,000 documents with thumbnails on disk: the
// first screen of thumbnails after activating "All Images"; one frame of
// scrolling through the whole grid (thumbnails decode off the main thread,
// into a bounded cache); one search keystroke until the grid shows its result.

#include "BenchApplication.h"
#include "BenchLibrary.h"

#include "app/library/KLThumbnailCollectionView.h"
#include "app/library/KLThumbnailListModel.h"
#include "app/library/KLThumbnailLoader.h"
#include "app/library/KLThumbnailViewController.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/library/KLThumbnailManager.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QThread>
#include <QWidget>

#include <ctime>

namespace {

constexpr int kDocuments = 10000;

bool thumbnailsInViewReady(const KLThumbnailViewController &browser)
{
    const QSet<QString> visible = browser.collectionView()->visibleDocumentKeys();
    for (const QString &key : visible) {
        if (KLThumbnailManager::thumbnailManager().thumbnailForDocumentWithKey(key).isNull())
            return false;
    }
    // A grid that shows no cells yet counts as not ready; otherwise the wait would end before
    // there was anything to wait for.
    return !visible.isEmpty();
}

// Paints the grid once, as a frame of the window does.
void paintFrame(const KLThumbnailViewController &browser)
{
    // repaint() paints before it returns, where update() would only queue the paint, so the cost
    // falls inside the time being measured. It does nothing on a hidden widget, which is why the
    // view is shown during set-up.
    browser.collectionView()->viewport()->repaint();
}

void forgetThumbnails(const KLThumbnailViewController &browser)
{
    for (const QString &key : browser.model().documentKeys())
        KLThumbnailManager::thumbnailManager().deleteThumbnailImageForDocumentWithKey(key);
}

// The grid over its own library. The members are built before the constructor's body runs, so each
// benchmark calls ensureGuiApplication() before it makes one of these.
struct Browser
{
    Browser() : library(kDocuments, 0, true), browser(*library.organizer)
    {
        bench::ensureGuiApplication();
        // The fixed size settles how much of the grid is in view, and so how many thumbnails a
        // screen needs.
        browser.view()->resize(1100, 720);
        browser.view()->show();
        library.organizer->collectionsManager().updateFieldInfoForTag(1);
        images = library.organizer->collectionsManager().defaultCollectionKey();
    }
    // Must stay above the view controller, which is built on this library's organizer and has to
    // be destroyed before it.
    bench::BenchLibrary library;
    KLThumbnailViewController browser;
    QString images;
};

void BM_BrowserFirstScreenOfThumbnails(benchmark::State &state)
{
    bench::ensureGuiApplication();
    Browser setUp;
    KLThumbnailViewController &browser = setUp.browser;
    for (auto _ : state) {
        state.PauseTiming();
        browser.loadInputCollection(setUp.library.organizer->collectionsManager().trashKey());
        forgetThumbnails(browser);
        setUp.library.organizer->collectionsManager().updateSmartCollectionsPersistentId();
        state.ResumeTiming();
        browser.loadInputCollection(setUp.images);
        paintFrame(browser);
        // Thumbnails arrive from other threads, so short turns of the event loop alternate with
        // repaints until each key in view has a picture. The paints are part of the reported time.
        while (!thumbnailsInViewReady(browser)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            paintFrame(browser);
        }
    }
    state.counters["documents"] = double(browser.model().documentCount());
    state.counters["in view"] = double(browser.collectionView()->visibleDocumentKeys().size());
}
// With a fixed count the function runs once per repetition; without it, trial runs to find a count
// would each build the 10,000 documents again.
BENCHMARK(BM_BrowserFirstScreenOfThumbnails)->Unit(benchmark::kMillisecond)->Iterations(5);

// The main thread's own time, which the machine's other work does not lengthen.
double mainThreadCpuMs()
{
    timespec now {};
    // This clock counts the calling thread alone, so it must be read on the main thread, and
    // decoding done on other threads is left out. 2 s and 500,000,000 ns give 2500 ms.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// One iteration scrolls the whole grid half a screen at a time; the counters
// give the slowest and the mean frame, on the clock and in the main thread's
// own time.
void BM_BrowserScrollThroughAll(benchmark::State &state)
{
    bench::ensureGuiApplication();
    Browser setUp;
    KLThumbnailViewController &browser = setUp.browser;
    browser.loadInputCollection(setUp.images);
    QScrollBar *bar = browser.collectionView()->verticalScrollBar();
    double slowest = 0;
    double total = 0;
    double slowestCpu = 0;
    double totalCpu = 0;
    qint64 frames = 0;
    for (auto _ : state) {
        bar->setValue(0);
        while (bar->value() < bar->maximum()) {
            QElapsedTimer frame;
            frame.start();
            const double cpuStart = mainThreadCpuMs();
            // setValue() clamps to the range, so the last step lands exactly on the maximum and
            // ends the loop: with a page step of 700 and a maximum of 1000 the bar goes 0, 350,
            // 700, 1000, in three frames. The page step must be at least 2 for the bar to move.
            bar->setValue(bar->value() + bar->pageStep() / 2);
            paintFrame(browser);
            // Lets work queued for the main thread run between steps, within the frame's time, so
            // its cost shows in the slowest frame.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            const double ms = double(frame.nsecsElapsed()) / 1e6;
            const double cpu = mainThreadCpuMs() - cpuStart;
            slowestCpu = std::max(slowestCpu, cpu);
            totalCpu += cpu;
            slowest = std::max(slowest, ms);
            total += ms;
            ++frames;
        }
    }
    state.counters["frames"] = double(frames);
    state.counters["slowest frame ms"] = slowest;
    // A grid that fits in its view has nothing to scroll and counts no frames; the means are then
    // 0.
    state.counters["mean frame ms"] = frames ? total / double(frames) : 0;
    state.counters["slowest frame cpu ms"] = slowestCpu;
    state.counters["mean frame cpu ms"] = frames ? totalCpu / double(frames) : 0;
    state.counters["cached thumbnails"] = double(KLThumbnailManager::thumbnailManager().recentKeys().size());
}
BENCHMARK(BM_BrowserScrollThroughAll)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BrowserSearchKeystroke(benchmark::State &state)
{
    bench::ensureGuiApplication();
    Browser setUp;
    KLThumbnailViewController &browser = setUp.browser;
    browser.loadInputCollection(setUp.images);
    // Three keystrokes and two deletions, then round again. The 50 iterations make ten rounds, so
    // the last search is for "1" and the "found" counter is its result.
    const QStringList typed { QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("123"),
                              QStringLiteral("12"), QStringLiteral("1") };
    qsizetype next = 0;
    for (auto _ : state) {
        browser.searchDocument(typed.at(next++ % typed.size()));
        // The grid is painted once and no event loop turn follows, so thumbnails still being
        // decoded are not waited for.
        paintFrame(browser);
    }
    state.counters["found"] = double(browser.model().documentCount());
}
BENCHMARK(BM_BrowserSearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
