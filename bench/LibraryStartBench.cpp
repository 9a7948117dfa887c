// What of a start grows with the library, with 10,000 and 100,000 documents:
// the load's clean-up pass over every bundle (its files looked at off the
// main thread, their rows on it) and the helper's report of the library's
// size. Each runs as at a start while the main thread turns its event loop;
// "longest_busy_ms" is the longest the main thread was busy at a stretch (its
// processor time), "longest_gap_ms" the longest time between two turns.

#include "BenchApplication.h"
#include "BenchLibrary.h"
#include "BenchMainThreadWatch.h"

#include "helper/shell/KLHelperUsageCounters.h"
#include "shared/library/KLPackageCleanup.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>

namespace {

// A library whose every document has its bundle folder, with a picture in
// it, made on first use.
bench::BenchLibrary &libraryWithBundles(int documents)
{
    // One library at a time: the larger one holds 100,000 bundle folders.
    static std::pair<int, std::unique_ptr<bench::BenchLibrary>> made;
    if (made.first != documents || !made.second) {
        made.second.reset();
        made = { documents, std::make_unique<bench::BenchLibrary>(documents, 0) };
        bench::writeBundles(made.second->packagePath(), documents);
    }
    bench::BenchLibrary *library = made.second.get();
    return *library;
}

void BM_StartCleanupPassMainThread(benchmark::State &state)
{
    bench::ensureGuiApplication();
    bench::BenchLibrary &library = libraryWithBundles(int(state.range(0)));
    bench::MainThreadWatch watch;
    double longest = 0;
    double longestGap = 0;
    for (auto _ : state) {
        std::atomic<bool> done = false;
        // Everything counts as settled: the pass judges every bundle.
        std::thread pass([&] {
            KLPackageCleanup::cleanBundles(library.packagePath(), QDateTime::currentDateTime().addDays(1));
            done = true;
        });
        watch.turnUntil([&] { return done.load(); });
        pass.join();
        longest = std::max(longest, watch.longestBusyMilliseconds());
        longestGap = std::max(longestGap, watch.longestGapMilliseconds());
    }
    state.counters["longest_busy_ms"] = longest;
    state.counters["longest_gap_ms"] = longestGap;
}
BENCHMARK(BM_StartCleanupPassMainThread)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_StartLibrarySizeReportMainThread(benchmark::State &state)
{
    bench::ensureGuiApplication();
    bench::BenchLibrary &library = libraryWithBundles(int(state.range(0)));
    int reports = 0;
    KLHelperUsageCounters counters([&reports](const QString &, const QVariantMap &) { ++reports; });
    bench::MainThreadWatch watch;
    double longest = 0;
    double longestGap = 0;
    for (auto _ : state) {
        counters.postLibrarySize(library.packagePath());
        watch.turnUntil([&] { return !counters.isMeasuringLibrarySize(); });
        longest = std::max(longest, watch.longestBusyMilliseconds());
        longestGap = std::max(longestGap, watch.longestGapMilliseconds());
    }
    state.counters["longest_busy_ms"] = longest;
    state.counters["longest_gap_ms"] = longestGap;
    benchmark::DoNotOptimize(reports);
}
BENCHMARK(BM_StartLibrarySizeReportMainThread)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
