// The library loaded at launch from a good package, from one whose database
// is damaged (its backup is restored) and from one whose backup is damaged
// too (the database is rebuilt from the bundles).
#include "LibraryTestSupport.h"

#include "shared/database/KLDatabaseBuilder.h"
#include "shared/database/KLDatabaseInterface.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace librarytests;

namespace {

void damage(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(8192, '\x5a'));
}

} // namespace

TEST(KLLibraryLoadTest, ADamagedDatabaseIsRestoredAndADoublyDamagedOneRebuiltFromTheBundles)
{
    enum class Damage { None,
                        Database,
                        DatabaseAndBackup };
    for (const Damage kind : { Damage::None, Damage::Database, Damage::DatabaseAndBackup }) {
        TestLibrary library;
        for (const QString &name : { QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three") })
            library.addCapture(name);
        ASSERT_TRUE(KLDatabaseBuilder::createDatabaseBackupAtPath(library.packagePath()).isNull());
        KLDatabaseInterface::sharedDatabaseInterface().closeDatabase();
        if (kind != Damage::None)
            damage(library.databasePath());
        if (kind == Damage::DatabaseAndBackup)
            damage(KLDatabaseBuilder::backupFilePath(library.packagePath()));

        KLOrganizerHandler launched;
        KLDatabaseBuilder builder;
        builder.setLibraryLoader([&launched] { return launched.loadData(); });
        // The launch opens the database first; a damaged one does not open,
        // and the library is repaired when it does not load.
        const platform::Error opened = builder.buildDatabaseAtPath(library.packagePath());
        EXPECT_EQ(opened.isNull(), kind == Damage::None) << int(kind);
        EXPECT_TRUE(launched.loadData() || builder.repairDatabaseAtPath(library.packagePath()).isNull()) << int(kind);
        const QString images = launched.collectionsManager().defaultCollectionKey();
        EXPECT_EQ(launched.documentKeysOfCollection(images).size(), 3) << int(kind);
    }
}
