/*
 * Runs the path checks, size sums, library package naming and folder access of
 * NSFileManagerServices against real files. Each test works in its own fresh "fm" folder below the
 * test home, which SetUp clears and creates again, so files left by one test can't change the sums
 * or checks of the next. The tests fill that folder through write(), which returns the full path
 * to hand to the code under test.
 */
#include "shared/utilities/NSFileManagerServices.h"

#include "platform/foundation/UserDefaults.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class FileManagerServices : public testing::Test
{
protected:
    void SetUp() override
    {
        mRoot = testsupport::currentHome().path() + QStringLiteral("/fm");
        QDir(mRoot).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(mRoot));
    }

    QString write(const QString &relative, qsizetype bytes) const
    {
        const QString path = mRoot + QLatin1Char('/') + relative;
        // QFile::open creates no folders, so a nested name such as "sub/deeper/c.bin" needs its
        // parents made first.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // ASSERT_TRUE can't stand here because it returns without a value and this function
        // returns a QString. A failed open is therefore recorded and the test goes on.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
        return path;
    }

    QString mRoot;
};

TEST_F(FileManagerServices, LibraryPathChecks)
{
    const QString file = write(QStringLiteral("plain.txt"), 3);
    // A missing path and a folder both pass; an existing plain file is what gets refused.
    EXPECT_TRUE(NSFileManagerServices::isAuthenticLibraryPath(mRoot + QStringLiteral("/missing")));
    EXPECT_TRUE(NSFileManagerServices::isAuthenticLibraryPath(mRoot));
    EXPECT_FALSE(NSFileManagerServices::isAuthenticLibraryPath(file));
    // A missing path gives true and a plain file that was just written gives false, so the result
    // can't be taken as a plain test of read permission.
    EXPECT_TRUE(NSFileManagerServices::isReadableAtPath(mRoot + QStringLiteral("/missing")));
    EXPECT_FALSE(NSFileManagerServices::isReadableAtPath(file));
    EXPECT_FALSE(NSFileManagerServices::isReadonlyPath(mRoot + QStringLiteral("/missing")));
    EXPECT_FALSE(NSFileManagerServices::isReadonlyPath(file));
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    // Root may write to a file whatever its permission bits say, so the read-only result can be
    // expected from other users only.
    if (::geteuid() != 0) {
        EXPECT_TRUE(NSFileManagerServices::isReadonlyPath(file));
    }
}

TEST_F(FileManagerServices, SizesCountHiddenFilesAndSkipLinks)
{
    write(QStringLiteral("a.bin"), 100);
    write(QStringLiteral(".hidden"), 20);
    write(QStringLiteral("sub/deeper/c.bin"), 5);
    // The link leads back to the root folder. Following it would count the same files again, while
    // skipping it leaves 100 + 20 + 5 = 125 bytes.
    ASSERT_TRUE(QFile::link(mRoot, mRoot + QStringLiteral("/sub/loop")));
    EXPECT_EQ(NSFileManagerServices::folderSizeWithPath(mRoot), 125u);
    // A missing folder sums to 0, like an empty one, whereas a missing file gives no value and
    // stays distinct from a file of 0 bytes.
    EXPECT_EQ(NSFileManagerServices::folderSizeWithPath(mRoot + QStringLiteral("/missing")), 0u);
    EXPECT_EQ(NSFileManagerServices::fileSize(mRoot + QStringLiteral("/a.bin")), 100);
    EXPECT_EQ(NSFileManagerServices::fileSize(mRoot + QStringLiteral("/missing")), std::nullopt);
    const auto free = NSFileManagerServices::freeSpaceFromFileOnDrive(mRoot);
    ASSERT_TRUE(free);
    EXPECT_GT(*free, 0);
}

TEST_F(FileManagerServices, LibraryPackageInsideChosenFolder)
{
    // The folder has no "pixlib" extension, so the package takes the folder's own name and goes
    // inside it, and the folder is created on the way.
    const QString folder = mRoot + QStringLiteral("/Captures");
    EXPECT_EQ(NSFileManagerServices::libraryURLWithExtensionForURL(folder, QStringLiteral("pixlib")),
              folder + QStringLiteral("/Captures.pixlib"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // A path that already has the extension comes back unchanged, and nothing is created for it.
    const QString package = mRoot + QStringLiteral("/Mine.pixlib");
    EXPECT_EQ(NSFileManagerServices::libraryURLWithExtensionForURL(package, QStringLiteral("pixlib")), package);
    EXPECT_FALSE(QFileInfo::exists(package));
}

TEST_F(FileManagerServices, SecureAccessRecordsUsableFolderOnly)
{
    platform::UserDefaults &defaults = platform::UserDefaults::forDomain(QStringLiteral("test.secureaccess"));
    const QString folder = mRoot + QStringLiteral("/Chosen/Library");
    EXPECT_TRUE(NSFileManagerServices::secureAccessToLocation(folder, defaults));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("ChooseLibraryPath")), folder);
    EXPECT_TRUE(defaults.dataForKey(QStringLiteral("LibraryLocationBookmark")).isEmpty());

    // A plain file can't serve as the library folder. The refusal must leave the path recorded by
    // the earlier success in place.
    const QString file = write(QStringLiteral("not-a-folder"), 1);
    EXPECT_FALSE(NSFileManagerServices::secureAccessToLocation(file, defaults));
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("ChooseLibraryPath")), folder);
}

TEST_F(FileManagerServices, NeverTranslocated)
{
    // The stale start value shows that the call clears the output even when it returns false.
    QString original = QStringLiteral("stale");
    EXPECT_FALSE(NSFileManagerServices::isTranslocatedURL(mRoot, &original));
    EXPECT_TRUE(original.isEmpty());
}

} // namespace
