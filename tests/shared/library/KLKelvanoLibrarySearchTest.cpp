// The search for a library of the product's earlier name: what it finds,
// within its time limit, and a remembered library checked against the disk.
#include "shared/library/KLKelvanoLibrarySearch.h"
#include "shared/library/KLFileManager.h"
#include "shared/library/KLQueryExeutor.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/Dispatch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder, and the factory gives the search a file manager whose
// only scope is that folder, so a library elsewhere on the machine cannot change a result. The
// remembered path lives in the process-wide user defaults, which outlast a test, so SetUp clears
// it before each one.
class KLKelvanoLibrarySearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(disk.isValid());
        KLAppServices::appServices().unregisterService(kKelvanoMigrationService);
        KLUserDefaults::removeObjectForKey(kKelvanoMigrationService);
        // The lambda reads the folder through this fixture, so the factory must not outlive it.
        // Each call builds a new manager, and no scope or time limit carries over from one search
        // to the next.
        KLKelvanoLibrarySearch::setFileManagerFactory([this] {
            auto manager = std::make_unique<KLFileManager>();
            manager->setScopes({ disk.path() });
            return manager;
        });
    }
    void TearDown() override
    {
        // Taken out while the fixture is still alive, since the factory holds a pointer to it.
        KLKelvanoLibrarySearch::setFileManagerFactory({});
        KLAppServices::appServices().unregisterService(kKelvanoMigrationService);
    }
    QString make(const QString &relative)
    {
        const QString path = disk.filePath(relative);
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }

    QTemporaryDir disk;
};

} // namespace

TEST_F(KLKelvanoLibrarySearchTest, TheQueryFindsMatchesInAnyCaseSortedByNameAndNotInsideThemOrThroughLinks)
{
    const QString second = make(QStringLiteral("b/Zebra.libKelvano"));
    const QString first = make(QStringLiteral("a/deep/Alpha.LIBKELVANO"));
    // A match inside a match: the expected list has no Inner, so the query must not descend into a
    // library it has found.
    make(QStringLiteral("a/deep/Alpha.LIBKELVANO/Inner.libKelvano"));
    make(QStringLiteral(".hidden/Hidden.libKelvano"));
    make(QStringLiteral("Other.libPixmosa"));
    // If links were followed, Zebra would turn up a second time as link/Zebra.libKelvano.
    ASSERT_TRUE(QFile::link(disk.filePath(QStringLiteral("b")), disk.filePath(QStringLiteral("link"))));

    KLQueryExeutor query(QStringLiteral("*.libKelvano"), { disk.path() });
    EXPECT_EQ(query.main(), (QStringList { first, second }));

    // A stop that comes before main() still counts: the result is empty although two matches are
    // there.
    KLQueryExeutor stopped(QStringLiteral("*.libKelvano"), { disk.path() });
    stopped.stopSearching();
    EXPECT_TRUE(stopped.main().isEmpty());
}

TEST_F(KLKelvanoLibrarySearchTest, AFoundLibraryIsRememberedUntilItIsNoLongerOnTheDisk)
{
    EXPECT_TRUE(KLKelvanoLibrarySearch::searchKelvanoLibraryPath().isEmpty()) << "nothing there, nothing remembered";
    EXPECT_TRUE(KLUserDefaults::stringForKey(kKelvanoMigrationService).isEmpty());

    const QString library = make(QStringLiteral("Pictures/KelvanoLibrary.libKelvano"));
    EXPECT_EQ(KLKelvanoLibrarySearch::searchKelvanoLibraryPath(), library);
    EXPECT_EQ(KLUserDefaults::stringForKey(kKelvanoMigrationService), library);

    // Remembered: answered at once, on the caller's thread.
    bool answered = false;
    // No events are processed between this call and the check, so the callback must have run
    // before the call returned.
    KLKelvanoLibrarySearch::searchForKelvanoLibrary([&answered](bool found) { answered = found; });
    EXPECT_TRUE(answered);

    // Gone from the disk: forgotten, and the search says so on the main thread.
    ASSERT_TRUE(QDir(library).removeRecursively());
    // Empty until the callback runs, which tells "not answered yet" from an answer of false.
    std::optional<bool> found;
    KLKelvanoLibrarySearch::searchForKelvanoLibrary([&found](bool any) { found = any; });
    platform::detail::runMainEventsUntil([&found] { return found.has_value(); });
    EXPECT_FALSE(*found);
    EXPECT_TRUE(KLUserDefaults::stringForKey(kKelvanoMigrationService).isEmpty());
}

TEST_F(KLKelvanoLibrarySearchTest, ASearchBeyondItsTimeLimitFindsNothing)
{
    // The library does exist, so an empty result below can only come from the time limit.
    make(QStringLiteral("KelvanoLibrary.libKelvano"));
    KLFileManager manager;
    // A large tree first, so the search cannot be through at once.
    manager.setScopes({ disk.path(), QStringLiteral("/usr") });
    manager.setTimeoutInterval(0);
    EXPECT_FALSE(manager.checkForFileWithExtension(QStringLiteral("*.libKelvano")).has_value());
    // The same manager is used again: a search that ran out of time must not keep the next one
    // from finding the library.
    manager.setScopes({ disk.path() });
    manager.setTimeoutInterval(30);
    ASSERT_TRUE(manager.checkForFileWithExtension(QStringLiteral("*.libKelvano")).has_value());
}
