/*
 * Runs copies, builds and repairs through the task with a recording sheet, and compares the whole
 * list of sheet events with the expected one. The sheets append to a list in the fixture, so the
 * events outlive the sheet the task owns. An event from another thread gets a suffix, so each
 * comparison checks the thread as well. Copies and repairs end through the event loop, which those
 * tests run until the completion arrives; builds complete before the call returns, so their
 * results are read at once.
 */
#include "shared/database/KLDatabaseBuildTask.h"
#include "DatabaseTestSupport.h"
#include "platform/foundation/Dispatch.h"
#include "shared/database/KLDatabaseBuilder.h"
#include "shared/database/KLDatabaseError.h"
#include "shared/database/KLDatabaseInterface.h"
#include "testsupport/EventLoopWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>

using namespace databasetests;
using testsupport::processEventsUntil;

namespace {

// Records what a task does with its sheet, and on which thread.
class RecordingSheet : public KLBuildProgressSheet
{
public:
    // cancelAt: the value at which the user presses cancel; none for never.
    explicit RecordingSheet(QStringList &events, std::optional<double> cancelAt = std::nullopt)
        : mEvents(events), mCancelAt(cancelAt)
    {
    }

    // QString::arg() writes a bool as a number, which is why the expected lists say "cancellable
    // 0" and "cancellable 1".
    void setCancellable(bool cancellable) override { record(QStringLiteral("cancellable %1").arg(cancellable)); }
    void setProgressType(int type) override { record(QStringLiteral("type %1").arg(type)); }
    void beginProgressSheet() override { record(QStringLiteral("begin")); }
    void setMinValue(double value) override
    {
        mMin = value;
        record(QStringLiteral("min %1").arg(value));
    }
    void setMaxValue(double value) override { record(QStringLiteral("max %1").arg(value)); }
    double minValue() const override { return mMin; }
    void setCurrentValue(double value) override
    {
        record(QStringLiteral("value %1").arg(value));
        // The value is recorded before the cancel it causes: with a limit of 1.0 the list reads
        // "value 0", "value 1", "cancel". The flag stays set from then on, for whoever asks
        // userCancelled().
        if (mCancelAt && value >= *mCancelAt) {
            mCancelled = true;
            record(QStringLiteral("cancel"));
        }
    }
    void endProgressSheet() override { record(QStringLiteral("end")); }
    bool userCancelled() const override { return mCancelled; }

private:
    void record(const QString &event)
    {
        // The suffix makes a call from a worker thread differ from the expected text, so a plain
        // list comparison fails on it.
        mEvents.append(platform::isMainThread() ? event : event + QStringLiteral(" (off the main thread)"));
    }

    // Refers to the fixture's list, which has to outlive the sheet.
    QStringList &mEvents;
    // Starts at -1, a value the tests never set as the minimum, until setMinValue() replaces it.
    double mMin = -1;
    std::optional<double> mCancelAt;
    bool mCancelled = false;
};

class KLDatabaseBuildTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useShippedResources();
        QDir().mkpath(mSource.path());
    }

    // The factory counts its calls, so a test can tell that no sheet was made from a sheet that
    // recorded nothing. It captures the fixture and must not be used after it.
    KLDatabaseBuildTask::ProgressSheetFactory sheets()
    {
        return [this] {
            ++mSheetsMade;
            return std::make_unique<RecordingSheet>(mEvents);
        };
    }

    // Copies and waits for the completion; the threads it ran on.
    void copy(KLDatabaseBuildTask &task)
    {
        task.copyImagesFromPath(mSource.path(), mPackage.path(), [this] {
            mCompletions.append(platform::isMainThread());
        });
        // The copy reports its completion through the event loop, so a plain wait without
        // processing events would not see it.
        ASSERT_TRUE(processEventsUntil([this] { return !mCompletions.isEmpty(); }));
        // One more round delivers what is still queued, so that a second completion would show up
        // in the list.
        QCoreApplication::processEvents();
    }

    LibraryPackage mPackage;
    QTemporaryDir mSource;
    QStringList mEvents;
    int mSheetsMade = 0;
    // One entry per completion, true when it ran on the main thread. Comparing with a list of one
    // true checks number and thread together.
    QList<bool> mCompletions;
};

TEST_F(KLDatabaseBuildTaskTest, CopyingAnEmptyFolderShowsNoSheetAndStillCompletesOnTheMainThread)
{
    KLDatabaseBuildTask task(sheets());
    copy(task);
    // With no entries to report there is no sheet at all, yet the completion must still come, or a
    // caller waiting for it would hang.
    EXPECT_EQ(mSheetsMade, 0);
    EXPECT_EQ(mCompletions, QList<bool> { true });
}

TEST_F(KLDatabaseBuildTaskTest, CopyingReportsEveryEntryAndCopiesTheDocumentFolders)
{
    for (const char *bundle : { "First.pixmosa/Original", "Second.kelvano" })
        QDir().mkpath(mSource.filePath(QString::fromUtf8(bundle)));
    // The temporary QFile creates an empty file and closes it at the end of the statement.
    QFile(mSource.filePath(QStringLiteral("First.pixmosa/Original/First.png"))).open(QIODevice::WriteOnly);
    QFile(mSource.filePath(QStringLiteral("readme.txt"))).open(QIODevice::WriteOnly);
    QStringList thumbnails;
    // Guards the list so that the thumbnail callback may run on whichever thread the task uses.
    std::mutex thumbnailsMutex;
    KLDatabaseBuildTask task(sheets(), [&](const QString &path) {
        std::lock_guard lock(thumbnailsMutex);
        thumbnails.append(QFileInfo(path).fileName());
    });

    copy(task);

    // The source has three entries at its top level, First.pixmosa, Second.kelvano and readme.txt,
    // hence the maximum of 3. The text file counts towards the progress although it is not copied.
    EXPECT_EQ(mEvents,
              (QStringList { "cancellable 0", "type 9", "begin", "min 0", "max 3", "value 0", "value 1", "value 2",
                             "value 3", "end" }));
    EXPECT_EQ(mCompletions, QList<bool> { true });
    EXPECT_TRUE(QFile::exists(mPackage.path() + QStringLiteral("/Images/First.pixmosa/Original/First.png")));
    EXPECT_TRUE(QFileInfo(mPackage.path() + QStringLiteral("/Images/Second.kelvano")).isDir());
    EXPECT_FALSE(QFile::exists(mPackage.path() + QStringLiteral("/Images/readme.txt")));
    // Thumbnails are asked for the two document folders and not for the text file, in name order.
    // The list is read without the lock because the copy has completed.
    EXPECT_EQ(thumbnails, (QStringList { "First.pixmosa", "Second.kelvano" }));
}

TEST_F(KLDatabaseBuildTaskTest, ADocumentFolderAlreadyInThePackageIsKept)
{
    QDir().mkpath(mSource.filePath(QStringLiteral("Same.pixmosa")));
    QFile(mSource.filePath(QStringLiteral("Same.pixmosa/Summary.plist"))).open(QIODevice::WriteOnly);
    QDir().mkpath(mPackage.path() + QStringLiteral("/Images/Same.pixmosa"));
    KLDatabaseBuildTask task(sheets());
    copy(task);
    // The source folder holds a file and the one in the package holds none. That it is still empty
    // shows that the existing folder was neither replaced nor merged with the source.
    EXPECT_TRUE(QDir(mPackage.path() + QStringLiteral("/Images/Same.pixmosa")).isEmpty());
}

TEST_F(KLDatabaseBuildTaskTest, BuildingShowsTheProgressAndCompletesAfterTheBuild)
{
    mPackage.addBundle(QStringLiteral("Images"), QStringLiteral("One"), {});
    mPackage.addBundle(QStringLiteral("Videos"), QStringLiteral("Two"), {});
    KLDatabaseBuilder builder;
    KLDatabaseBuildTask task(sheets());
    int completions = 0;
    const platform::Error outcome = task.buildDatabaseAtPath(mPackage.path(), builder, [&] {
        ++completions;
        // Checked inside the completion, so the database file must exist by the time the caller is
        // told, not just when the call returns.
        EXPECT_TRUE(QFile::exists(mPackage.databasePath()));
    });
    EXPECT_TRUE(outcome.isNull());
    // No events are processed before this check, so the completion has to run within the call.
    EXPECT_EQ(completions, 1);
    // The builder outlives the task, so it must not keep a delegate pointer once the build is
    // over.
    EXPECT_EQ(builder.delegate(), nullptr);
    EXPECT_EQ(mEvents,
              (QStringList { "cancellable 1", "type 5", "begin", "min 0", "max 2", "value 0", "value 1", "value 2", "end" }));
}

TEST_F(KLDatabaseBuildTaskTest, BuildingCompletesAlsoWhenTheBuilderStopsEarly)
{
    QDir().mkpath(KLDatabaseBuilder::databaseFolderPath(mPackage.path()));
    // An empty backup file without a database beside it is enough for the builder to stop before
    // it scans.
    QFile(mPackage.backupPath()).open(QIODevice::WriteOnly);
    KLDatabaseBuilder builder;
    KLDatabaseBuildTask task(sheets());
    int completions = 0;
    EXPECT_EQ(task.buildDatabaseAtPath(mPackage.path(), builder, [&] { ++completions; }).code(),
              KLDatabaseError::BackupOnlyError);
    EXPECT_EQ(completions, 1);
    // The early stop comes before a sheet is made, but the completion above is still called once.
    EXPECT_EQ(mSheetsMade, 0);
}

TEST_F(KLDatabaseBuildTaskTest, ACancelledBuildStopsAndLeavesNoDatabase)
{
    for (const QString &name : { QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three") })
        mPackage.addBundle(QStringLiteral("Images"), name, {});
    KLDatabaseBuilder builder;
    // Cancels at the first of three entries, so two are left that the scan must not reach.
    KLDatabaseBuildTask task([this] { return std::make_unique<RecordingSheet>(mEvents, 1.0); });
    int completions = 0;
    const platform::Error outcome = task.buildDatabaseAtPath(mPackage.path(), builder, [&] { ++completions; });
    EXPECT_EQ(outcome.code(), KLDatabaseError::CancelledError);
    EXPECT_EQ(completions, 1);
    // The scan stopped at the entry that was being read when the user
    // cancelled, and nothing of the half-made database is left.
    EXPECT_EQ(mEvents, (QStringList { "cancellable 1", "type 5", "begin", "min 0", "max 3", "value 0", "value 1", "cancel", "end" }));
    EXPECT_FALSE(QFile::exists(mPackage.databasePath()));
    // SQLite keeps these files beside the database. One left over could be taken for a part of the
    // next database made under the same name.
    EXPECT_FALSE(QFile::exists(mPackage.databasePath() + QStringLiteral("-journal")));
    EXPECT_FALSE(QFile::exists(mPackage.databasePath() + QStringLiteral("-wal")));

    // The next opening builds the whole library.
    mEvents.clear();
    KLDatabaseBuildTask again(sheets());
    // The same builder is used again after the cancelled run, this time without a completion.
    ASSERT_TRUE(again.buildDatabaseAtPath(mPackage.path(), builder, {}).isNull());
    EXPECT_TRUE(QFile::exists(mPackage.databasePath()));
    // Reaching 3 shows that the new build counts from the start and covers the bundles the
    // cancelled one skipped.
    EXPECT_TRUE(mEvents.contains(QStringLiteral("value 3")));
}

TEST_F(KLDatabaseBuildTaskTest, ARepairRunsOffTheMainThreadWithItsSheetOnIt)
{
    for (const QString &name : { QStringLiteral("One"), QStringLiteral("Two") })
        mPackage.addBundle(QStringLiteral("Images"), name, {});
    KLDatabaseBuilder builder;
    ASSERT_TRUE(builder.buildDatabaseAtPath(mPackage.path()).isNull());
    // Closed first, so that the damage below is done to a file no connection of this process is
    // using.
    ASSERT_TRUE(KLDatabaseInterface::sharedDatabaseInterface().closeDatabase());
    // Nothing to restore: the database is rebuilt from the bundles.
    damageFile(mPackage.databasePath(), 0, 100);
    QList<bool> loadsOnTheMainThread;
    // The loader notes the thread it is called on. It counts the library as loaded when there are
    // collections, which a rebuilt database has even without documents.
    builder.setLibraryLoader([&] {
        loadsOnTheMainThread.append(platform::isMainThread());
        QList<QVariantMap> collections;
        KLDatabaseInterface::sharedDatabaseInterface().loadCollectionsIntoArray(collections);
        return !collections.isEmpty();
    });
    const auto task = std::make_shared<KLDatabaseBuildTask>(sheets());
    std::optional<platform::Error> outcome;
    QList<bool> completions;

    task->repairDatabaseAtPath(mPackage.path(), builder, [&](const platform::Error &error) {
        completions.append(platform::isMainThread());
        outcome = error;
    });
    // The callback sets the outcome last, so the completion is already in its list when this wait
    // ends.
    ASSERT_TRUE(processEventsUntil([&] { return outcome.has_value(); }));

    EXPECT_TRUE(outcome->isNull()) << outcome->localizedDescription().toStdString();
    EXPECT_EQ(completions, QList<bool> { true });
    // Exactly one load, away from the main thread.
    EXPECT_EQ(loadsOnTheMainThread, QList<bool> { false });
    // None of the events has the thread suffix: the sheet was driven on the main thread although
    // the repair ran on another.
    EXPECT_EQ(mEvents,
              (QStringList { "cancellable 1", "type 5", "begin", "min 0", "max 2", "value 0", "value 1", "value 2", "end" }));
    // Both bundles are back, read from the file itself over a separate connection.
    EXPECT_EQ(queryRows(mPackage.databasePath(), QStringLiteral("SELECT count(*) FROM Documents")),
              (QList<QStringList> { { "2" } }));
    EXPECT_EQ(builder.delegate(), nullptr);
}

} // namespace
