// The library's organizer over a library of 10,000 documents: activating
// "All Images" and producing its list sorted by name; a smart collection of
// three rules through its collection object beside the database's own query
// of the same rules; emptying a trash of 1,000 documents with their bundles
// (on the main thread, and until the bundles are gone).

#include "BenchLibrary.h"
#include "BenchSmartRules.h"

#include "shared/library/KLActiveCollectionAction.h"
#include "shared/library/KLBundleRemover.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/library/KLSmartCollection.h"

#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LibraryActivateCollectionSortedByName(benchmark::State &state)
{
    bench::BenchLibrary library(10000, 0);
    KLCollectionsManager &manager = library.organizer->collectionsManager();
    manager.updateFieldInfoForTag(1);
    const QString images = manager.defaultCollectionKey();
    qint64 found = 0;
    for (auto _ : state) {
        KLActiveCollectionAction::executeActivateCollection(images, nullptr);
        found = manager.numberOfDocumentsFromCollectionForKey(images);
        state.PauseTiming();
        KLActiveCollectionAction::executeActivateCollection({}, nullptr);
        manager.updateSmartCollectionsPersistentId();
        state.ResumeTiming();
    }
    state.counters["documents"] = double(found);
}
BENCHMARK(BM_LibraryActivateCollectionSortedByName)->Unit(benchmark::kMillisecond);

void BM_LibrarySmartCollectionThreeRules(benchmark::State &state)
{
    bench::BenchLibrary library(10000, 0);
    QVariantMap info { { kCollectionTypeKey, kSmartCollectionType }, { kSmartRulesKey, bench::kThreeRules } };
    KLCollectionsManager &manager = library.organizer->collectionsManager();
    manager.createCollectionWithInfo(info);
    auto *collection = static_cast<KLSmartCollection *>(manager.collectionForKey(info.value(kCollectionKey).toString()));
    qint64 found = 0;
    for (auto _ : state) {
        collection->resetPersistentId();
        found = collection->numberOfDocuments(manager.sortCriteriaInfo());
    }
    state.counters["documents"] = double(found);
}
BENCHMARK(BM_LibrarySmartCollectionThreeRules)->Unit(benchmark::kMillisecond);

// The same rules as the database's query alone, the reference of the above.
void BM_LibrarySmartRulesQueryAlone(benchmark::State &state)
{
    bench::BenchLibrary library(10000, 0);
    const QVariantMap sort = library.organizer->collectionsManager().sortCriteriaInfo();
    qsizetype found = 0;
    for (auto _ : state) {
        QStringList keys;
        KLDatabaseInterface::sharedDatabaseInterface().documentKeysForSmartRules(keys, bench::kThreeRules, sort);
        found = keys.size();
    }
    state.counters["documents"] = double(found);
}
BENCHMARK(BM_LibrarySmartRulesQueryAlone)->Unit(benchmark::kMillisecond);

// The main thread's part of emptying, and the same until the last bundle
// removed in the background is gone.
void emptyTrashOfThousand(benchmark::State &state, bool untilBundlesGone)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto library = std::make_unique<bench::BenchLibrary>(2000, 1000);
        state.ResumeTiming();
        library->organizer->emptyTrash();
        if (untilBundlesGone)
            KLBundleRemover::waitForRemovals();
        state.PauseTiming();
        KLBundleRemover::waitForRemovals();
        library.reset();
        state.ResumeTiming();
    }
}

void BM_LibraryEmptyTrashOfThousand(benchmark::State &state)
{
    emptyTrashOfThousand(state, false);
}
BENCHMARK(BM_LibraryEmptyTrashOfThousand)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LibraryEmptyTrashOfThousandUntilBundlesGone(benchmark::State &state)
{
    emptyTrashOfThousand(state, true);
}
BENCHMARK(BM_LibraryEmptyTrashOfThousandUntilBundlesGone)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
