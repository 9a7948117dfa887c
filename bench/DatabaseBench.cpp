// The library database: opening a library of 10,000 documents (cold, with the
// file dropped from the page cache, and warm), reading every document's info,
// inserting 1,000 documents in one transaction, and a smart collection of three
// rules and a text search over 100,000 documents, each of the last two beside
// the same SQL in the sqlite3 shell (bench/DatabaseShellReference.sh, timed by
// the shell itself) in the same run.
//
// The libraries are made once per run in $PIXMOSA_BENCH_DIR (kept, so that
// bench/DatabaseShellReference.sh can run the same queries with the sqlite3
// shell) or else in a temporary folder.

#include "BenchSmartRules.h"

#include "shared/database/KLDatabaseBuilder.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

KLDatabaseInterface &database()
{
    return KLDatabaseInterface::sharedDatabaseInterface();
}

QVariantMap documentInfo(int i)
{
    static const QDateTime now = QDateTime::currentDateTimeUtc();
    static const char *names[] = { "Screen capture %1", "Report %1", "Photo %1" };
    QVariantMap info { { kDocName, QString::fromLatin1(names[i % 3]).arg(i) }, { kDocType, i % 5 }, { kDocMediaType, i % 10 == 0 ? 1 : 0 }, { kDocumentIsAnnotatedKey, i % 2 }, { kDocCreationDate, now.addDays(-(i % 30)).addSecs(-i) }, { kDocTitle, i % 4 == 0 ? QStringLiteral("Quarterly report %1").arg(i) : QString() }, { kDocDescription, QStringLiteral("Notes on capture %1").arg(i) }, { kDocSize, QStringLiteral("{1440, 900}") }, { kDocFormat, QStringLiteral("pixmosa") } };
    if (i % 5 == 0)
        info.insert(kDocTags, QStringList { QStringLiteral("Red") });
    if (i % 10 == 0)
        info.insert(kDocPublishType, QVariantList { i % 14 });
    if (i % 20 == 0)
        info.insert(kDocUploadURL, QVariantMap { { QStringLiteral("7"), QStringLiteral("https://files.example/%1").arg(i) } });
    return info;
}

QString benchFolder()
{
    static std::unique_ptr<QTemporaryDir> temporary;
    const QString configured = qEnvironmentVariable("PIXMOSA_BENCH_DIR");
    if (!configured.isEmpty()) {
        QDir().mkpath(configured);
        return configured;
    }
    if (!temporary)
        temporary = std::make_unique<QTemporaryDir>();
    return temporary->path();
}

// A package holding a database of documents, all members of "All Images"
// (Collection1), made on first use.
QString libraryOf(int documents)
{
    static std::map<int, QString> made;
    if (made.count(documents))
        return made[documents];
    const QString package = benchFolder() + QStringLiteral("/Library%1.libPixmosa").arg(documents);
    QDir(package).removeRecursively();
    QDir().mkpath(package);
    if (const platform::Error error = KLDatabaseBuilder().buildDatabaseAtPath(package))
        qFatal("The library to measure could not be built: %s", qPrintable(error.localizedDescription()));
    QStringList keys;
    for (int start = 0; start < documents; start += 10000) {
        QList<QVariantMap> infos;
        for (int i = start; i < std::min(documents, start + 10000); ++i)
            infos.append(documentInfo(i));
        database().writeDocuments(infos);
        for (const QVariantMap &info : infos)
            keys.append(info.value(kDocumentKey).toString());
    }
    database().writeDocumentKeys(keys, QStringLiteral("Collection1"));
    database().closeDatabase();
    made[documents] = package;
    return package;
}

void dropFromPageCache(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

const QVariantMap kNewestFirst { { kSortFieldKey, 0 }, { kSortOrderKey, 26 } };

// Opens the library's database; a failure ends the benchmark with the error.
bool openDatabase(const QString &package, benchmark::State &state)
{
    const platform::Error error = KLDatabaseBuilder().openDatabaseAndHandleDatabaseCompatibilityAtPath(package);
    if (error)
        state.SkipWithError(error.localizedDescription().toUtf8().constData());
    return !error;
}

// What a launch asks of the database: the open path, the collections and the
// documents of the library collection.
void openLibrary(const QString &package, benchmark::State &state)
{
    if (!openDatabase(package, state))
        return;
    QList<QVariantMap> collections;
    database().loadCollectionsIntoArray(collections);
    QStringList keys;
    database().documentKeysForSmartRules(keys, collections.value(0).value(kSmartRulesKey).toMap(), kNewestFirst);
    if (keys.isEmpty())
        state.SkipWithError("the library lists no documents");
    benchmark::DoNotOptimize(keys);
}

void BM_DatabaseOpenWarm(benchmark::State &state)
{
    const QString package = libraryOf(10000);
    for (auto _ : state) {
        openLibrary(package, state);
        state.PauseTiming();
        database().closeDatabase();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DatabaseOpenWarm)->Unit(benchmark::kMillisecond);

void BM_DatabaseOpenCold(benchmark::State &state)
{
    const QString package = libraryOf(10000);
    for (auto _ : state) {
        state.PauseTiming();
        database().closeDatabase();
        dropFromPageCache(KLDatabaseBuilder::databaseFilePath(package));
        state.ResumeTiming();
        openLibrary(package, state);
    }
    database().closeDatabase();
}
BENCHMARK(BM_DatabaseOpenCold)->Unit(benchmark::kMillisecond);

// The organizer's load: the info of every document, one by one.
void BM_DatabaseReadAllDocumentInfos(benchmark::State &state)
{
    const QString package = libraryOf(10000);
    if (!openDatabase(package, state))
        return;
    QStringList keys;
    database().documentKeysForSmartRules(keys, {}, {});
    for (auto _ : state) {
        for (const QString &key : keys) {
            QVariantMap info;
            database().readDocumentInfo(info, key);
            benchmark::DoNotOptimize(info);
        }
    }
    state.SetItemsProcessed(state.iterations() * keys.size());
    database().closeDatabase();
}
BENCHMARK(BM_DatabaseReadAllDocumentInfos)->Unit(benchmark::kMillisecond);

void BM_DatabaseInsertThousandDocuments(benchmark::State &state)
{
    const QString path = benchFolder() + QStringLiteral("/Insert.db");
    QList<QVariantMap> infos;
    for (int i = 0; i < 1000; ++i)
        infos.append(documentInfo(i));
    for (auto _ : state) {
        state.PauseTiming();
        database().closeDatabase();
        QFile::remove(path);
        database().createDatabase(path);
        QList<QVariantMap> batch = infos;
        state.ResumeTiming();
        database().writeDocuments(batch);
    }
    state.SetItemsProcessed(state.iterations() * infos.size());
    database().closeDatabase();
}
BENCHMARK(BM_DatabaseInsertThousandDocuments)->Unit(benchmark::kMillisecond);

// The shell's mean time of the reference of that name over a few runs of it,
// in milliseconds; a negative time when the shell did not answer.
double shellReferenceMilliseconds(const char *reference)
{
    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("RUNS"), QStringLiteral("5"));
    shell.setProcessEnvironment(environment);
    shell.start(QStringLiteral(PIXMOSA_BENCH_SOURCE_DIR "/DatabaseShellReference.sh"),
                { benchFolder(), QString::fromLatin1(reference) });
    if (!shell.waitForFinished(120000) || shell.exitCode() != 0)
        return -1;
    static const QRegularExpression figure(QStringLiteral(": ([0-9.]+) ms"));
    const QRegularExpressionMatch match = figure.match(QString::fromUtf8(shell.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

// The library of 100,000 documents made, and the reference timed by the shell.
void measureShellReference(benchmark::State &state, const char *reference)
{
    libraryOf(100000);
    for (auto _ : state) {
        const double milliseconds = shellReferenceMilliseconds(reference);
        if (milliseconds < 0) {
            state.SkipWithError("the sqlite3 shell did not run the reference");
            return;
        }
        state.SetIterationTime(milliseconds / 1000);
    }
}

void BM_DatabaseSmartCollectionThreeRules(benchmark::State &state)
{
    if (!openDatabase(libraryOf(100000), state))
        return;
    qsizetype found = 0;
    for (auto _ : state) {
        QStringList keys;
        database().documentKeysForSmartRules(keys, bench::kThreeRules, kNewestFirst);
        found = keys.size();
    }
    state.counters["documents"] = double(found);
    database().closeDatabase();
}
BENCHMARK(BM_DatabaseSmartCollectionThreeRules)->Unit(benchmark::kMillisecond);

void BM_DatabaseSmartCollectionThreeRulesInTheShell(benchmark::State &state)
{
    measureShellReference(state, "smart");
}
BENCHMARK(BM_DatabaseSmartCollectionThreeRulesInTheShell)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Title contains "report" among the members of "All Images".
void BM_DatabaseTextSearch(benchmark::State &state)
{
    if (!openDatabase(libraryOf(100000), state))
        return;
    const QVariantMap search { { kParentCollectionKey, QStringLiteral("Collection1") }, { kParentCollectionTypeKey, 1 }, { kSmartFilterSelectionKey, 0 }, { kSmartFilterListKey, QVariantList { bench::smartRule(12, 0, QStringLiteral("report")) } } };
    qsizetype found = 0;
    for (auto _ : state) {
        QStringList keys;
        database().documentKeysForSearchCriteria(keys, search, kNewestFirst);
        found = keys.size();
    }
    state.counters["documents"] = double(found);
    database().closeDatabase();
}
BENCHMARK(BM_DatabaseTextSearch)->Unit(benchmark::kMillisecond);

void BM_DatabaseTextSearchInTheShell(benchmark::State &state)
{
    measureShellReference(state, "search");
}
BENCHMARK(BM_DatabaseTextSearchInTheShell)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
