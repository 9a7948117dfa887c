// The library's organizer over a library of 10,000 documents: activating
// "All Images" and producing its list sorted by name; a smart collection of
// three rules through its collection object beside the database's own query
// of the same rules; emptying a trash of 1,000 documents with their bundles
// (on the main thread, and until the bundles are gone).

#include "BenchSmartRules.h"

#include "shared/library/KLActiveCollectionAction.h"
#include "shared/library/KLBundleRemover.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/library/KLSmartCollection.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/database/KLDatabaseBuilder.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

KLDatabaseInterface &database()
{
    return KLDatabaseInterface::sharedDatabaseInterface();
}

// A package of documents, the first `trashed` of them in the trash with a
// bundle folder each, opened by a new organizer.
class BenchLibrary
{
public:
    BenchLibrary(int documents, int trashed)
    {
        KLAppInfo::updatePackageLocation(mPackage.path());
        if (const platform::Error error = KLDatabaseBuilder().buildDatabaseAtPath(mPackage.path()))
            qFatal("The library to measure could not be built: %s", qPrintable(error.localizedDescription()));
        const QDateTime now = QDateTime::currentDateTime();
        QList<QVariantMap> infos;
        for (int i = 0; i < documents; ++i) {
            const QString name = QStringLiteral("Screen capture %1").arg(i);
            infos.append({ { kDocName, name }, { kDocMediaType, qint64(i % 10 == 0 ? 1 : 0) }, { kDocCreationDate, now.addSecs(-i * 60) }, { kDocumentStateKey, qint64(i < trashed ? 1 : 0) } });
            if (i < trashed)
                QDir().mkpath(mPackage.path() + QStringLiteral("/Images/") + name + QStringLiteral(".pixmosa/Original"));
        }
        database().writeDocuments(infos);
        organizer = std::make_unique<KLOrganizerHandler>();
        organizer->loadData();
    }
    ~BenchLibrary()
    {
        organizer.reset();
        database().closeDatabase();
    }

    QTemporaryDir mPackage;
    std::unique_ptr<KLOrganizerHandler> organizer;
};

void BM_LibraryActivateCollectionSortedByName(benchmark::State &state)
{
    BenchLibrary library(10000, 0);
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
    BenchLibrary library(10000, 0);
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
    BenchLibrary library(10000, 0);
    const QVariantMap sort = library.organizer->collectionsManager().sortCriteriaInfo();
    qsizetype found = 0;
    for (auto _ : state) {
        QStringList keys;
        database().documentKeysForSmartRules(keys, bench::kThreeRules, sort);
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
        auto library = std::make_unique<BenchLibrary>(2000, 1000);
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
