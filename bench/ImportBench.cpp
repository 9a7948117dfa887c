// The library's import and its load at launch: 500 PNG screenshots of
// 2560x1440 imported from a folder on all cores, in files per second, with
// the longest time the main thread was kept from its events meanwhile; and
// the load at launch of a library of 10,000 documents (the database opened
// and checked, the organizer loaded), warm.

#include "BenchApplication.h"
#include "BenchLibrary.h"

#include "shared/library/KLBundleRemover.h"
#include "shared/library/KLFileImporter.h"

#include "shared/database/KLDatabaseBuilder.h"
#include "shared/database/KLDatabaseInterface.h"

#include "platform/foundation/Dispatch.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTimer>

namespace {

// Times an import of many files and the opening of a large library, both through the real database
// classes. The import starts asynchronously and the main event loop runs until its callback, while
// a short timer on the same thread records the longest gap between its ticks. The load benchmark
// fills a library once, closes it, then opens and closes it in every pass. Files and libraries are
// prepared outside the timed parts.
constexpr int kScreenshots = 500;

// A screenshot-like picture: window areas, bars and some text.
QByteArray screenshotPng()
{
    QImage picture(2560, 1440, QImage::Format_RGB32);
    picture.fill(QColor(236, 236, 236));
    QPainter painter(&picture);
    for (int i = 0; i < 12; ++i) {
        // Later windows reach past the edges and are clipped: the last starts at x = 2170 and is
        // 900 wide in a picture of 2560.
        painter.fillRect(QRect(80 + i * 190, 60 + i * 90, 900, 600), QColor::fromHsv(i * 29 % 360, 60, 250));
        painter.drawText(QRect(100 + i * 190, 80 + i * 90, 860, 560), Qt::TextWordWrap,
                         QStringLiteral("Window %1 — the quick brown fox jumps over the lazy dog. ").repeated(20).arg(i));
    }
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

void BM_ImportScreenshotsFromAFolder(benchmark::State &state)
{
    bench::ensureGuiApplication();
    QTemporaryDir folder;
    // Encoded once and written under 500 names, so every file costs the same to import.
    const QByteArray png = screenshotPng();
    QStringList paths;
    for (int i = 0; i < kScreenshots; ++i) {
        paths.append(folder.filePath(QStringLiteral("Screenshot %1.png").arg(i)));
        QFile file(paths.last());
        file.open(QIODevice::WriteOnly);
        file.write(png);
    }
    // Kept across the passes, so the counter shows the worst gap of the whole run.
    qint64 longestStall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new library for each pass, so the second import does not meet the documents of the
        // first.
        auto library = std::make_unique<bench::BenchLibrary>(0, 0);
        KLFileImporter importer;
        bool done = false;
        QElapsedTimer sinceTick;
        QTimer ticks;
        // restart() returns the milliseconds since the last tick. If the main thread is held for
        // 80 ms, the next tick records about 80; an idle thread still shows about 5, the timer's
        // interval.
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longestStall = std::max(longestStall, sinceTick.restart());
        });
        state.ResumeTiming();
        sinceTick.start();
        ticks.start(5);
        importer.importPaths(paths, [&done](const KLFileImporter::Outcome &) { done = true; });
        platform::detail::runMainEventsUntil([&done] { return done; });
        state.PauseTiming();
        ticks.stop();
        // Removals still running must end before the library goes, or they would run on into the
        // next pass.
        KLBundleRemover::waitForRemovals();
        library.reset();
        state.ResumeTiming();
    }
    // kIsRate divides by the elapsed time: two passes make 1000 files, so 50 seconds would give 20
    // per second.
    state.counters["files_per_s"] = benchmark::Counter(double(kScreenshots) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["cores"] = double(KLFileImporter::concurrentFiles());
    state.counters["main_thread_longest_ms"] = double(longestStall);
}
BENCHMARK(BM_ImportScreenshotsFromAFolder)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_LibraryLoadAtLaunchOfTenThousand(benchmark::State &state)
{
    bench::BenchLibrary library(10000, 0);
    // The organizer and the database are closed here so that the first pass also starts from a
    // closed library.
    library.organizer.reset();
    KLDatabaseInterface::sharedDatabaseInterface().closeDatabase();
    for (auto _ : state) {
        KLDatabaseBuilder builder;
        // A true result means an error here, the opposite of loadData() below.
        if (builder.buildDatabaseAtPath(library.packagePath()))
            state.SkipWithError("the library did not open");
        KLOrganizerHandler organizer;
        if (!organizer.loadData())
            state.SkipWithError("the library did not load");
        benchmark::DoNotOptimize(organizer.documentKeysOfCollection(organizer.collectionsManager().defaultCollectionKey()));
        state.PauseTiming();
        // The shared database interface outlives the pass, so it is closed by hand, off the clock,
        // for the next pass to open again.
        KLDatabaseInterface::sharedDatabaseInterface().closeDatabase();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LibraryLoadAtLaunchOfTenThousand)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
