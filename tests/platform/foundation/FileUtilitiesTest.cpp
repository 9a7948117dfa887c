/*
 * Runs the file helpers against real files under the test home folder and the system's temporary
 * folder. Operations that only succeed or fail return an Error that is null on success, while
 * those that yield a value return a result to be tested with ok() before it is dereferenced.
 * Failures are checked for their code and for the path they name, and files are read back
 * afterwards to show that a refused operation changed nothing.
 */
#include "platform/foundation/FileUtilities.h"

#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using platform::Error;
using platform::FileUtilities;

namespace {

// A file that cannot be opened gives the same empty bytes as an empty one, so only a comparison
// with expected, non-empty bytes proves that the file is there.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString home()
{
    return testsupport::currentHome().path();
}

} // namespace

TEST(FileUtilities, WriteFileAtomicallyReplacesContentAndKeepsPermissions)
{
    const QString path = home() + QStringLiteral("/notes.txt");
    ASSERT_TRUE(FileUtilities::writeFileAtomically(path, "first").isNull());
    // Group and others lose their read access before the second write. If the replacing file kept
    // the permissions it was created with, the masked check below could find those bits set again.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(FileUtilities::writeFileAtomically(path, "second, longer").isNull());
    EXPECT_EQ(contents(path), QByteArray("second, longer"));
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(home()).entryList({ QStringLiteral("notes*") }, QDir::Files), QStringList { QStringLiteral("notes.txt") });
}

TEST(FileUtilities, WriteFileAtomicallyReportsFailureWithThePath)
{
    // The first path has no parent folder. The second relies on what the home folder already holds
    // under that name, as the test makes nothing there.
    for (const QString &path : QStringList { home() + QStringLiteral("/missing/notes.txt"), home() + QStringLiteral("/.config") }) {
        SCOPED_TRACE(qPrintable(path));
        const Error error = FileUtilities::writeFileAtomically(path, "data");
        EXPECT_EQ(error.domain(), platform::kFileErrorDomain);
        EXPECT_EQ(error.code(), FileUtilities::WriteError);
        EXPECT_EQ(error.userInfo().value(platform::kFilePathErrorKey).toString(), path);
    }
}

TEST(FileUtilities, WriteNewFileWritesOnlyWhereNothingIsAndNeverThroughALink)
{
    const QString fresh = home() + QStringLiteral("/fresh.txt");
    ASSERT_TRUE(FileUtilities::writeNewFile(fresh, "staged").isNull());
    EXPECT_TRUE(FileUtilities::syncFiles({ fresh }).isNull());
    EXPECT_EQ(contents(fresh), QByteArray("staged"));

    const QString existing = home() + QStringLiteral("/existing.txt");
    const QString target = home() + QStringLiteral("/target.txt");
    const QString link = home() + QStringLiteral("/link.txt");
    ASSERT_TRUE(FileUtilities::writeFileAtomically(existing, "kept").isNull());
    ASSERT_TRUE(FileUtilities::writeFileAtomically(target, "target").isNull());
    ASSERT_TRUE(QFile::link(target, link));
    // Opening a dangling link for writing would normally create the file it points to. The loop
    // therefore expects an error for it, and the check for nowhere.txt afterwards shows that
    // nothing was made at the far end.
    const QString danglingLink = home() + QStringLiteral("/dangling.txt");
    ASSERT_TRUE(QFile::link(home() + QStringLiteral("/nowhere.txt"), danglingLink));
    for (const QString &path : QStringList { existing, link, danglingLink, home() + QStringLiteral("/missing/new.txt") }) {
        SCOPED_TRACE(qPrintable(path));
        const Error error = FileUtilities::writeNewFile(path, "replaced");
        EXPECT_EQ(error.code(), FileUtilities::WriteError);
        EXPECT_EQ(error.userInfo().value(platform::kFilePathErrorKey).toString(), path);
    }
    // The error alone would not show that the files were left alone: a write could have truncated
    // one before failing, or gone through the link into target.txt.
    EXPECT_EQ(contents(existing), QByteArray("kept"));
    EXPECT_EQ(contents(target), QByteArray("target"));
    EXPECT_FALSE(QFileInfo::exists(home() + QStringLiteral("/nowhere.txt")));

    const QString missing = home() + QStringLiteral("/gone.txt");
    // The good file comes first in the list, so the error has to name the entry that failed and
    // not simply the first one.
    const Error error = FileUtilities::syncFiles({ fresh, missing });
    EXPECT_EQ(error.code(), FileUtilities::WriteError);
    EXPECT_EQ(error.userInfo().value(platform::kFilePathErrorKey).toString(), missing);
}

TEST(FileUtilities, CreateDirectoryMakesIntermediatesAndFailsWhenAFileIsInTheWay)
{
    const QString nested = home() + QStringLiteral("/a/b/c");
    EXPECT_TRUE(FileUtilities::createDirectory(nested).isNull());
    EXPECT_TRUE(QFileInfo(nested).isDir());
    EXPECT_TRUE(FileUtilities::createDirectory(nested).isNull()); // already there

    const QString file = home() + QStringLiteral("/plain");
    ASSERT_TRUE(FileUtilities::writeFileAtomically(file, "x").isNull());
    // One path is itself a plain file, the other needs that file to be a folder. In both cases the
    // error names the path asked for: for /plain/below it is /plain/below, not the /plain that
    // stands in the way.
    for (const QString &path : QStringList { file, file + QStringLiteral("/below") }) {
        SCOPED_TRACE(qPrintable(path));
        const Error error = FileUtilities::createDirectory(path);
        EXPECT_EQ(error.code(), FileUtilities::CreateDirectoryError);
        EXPECT_EQ(error.userInfo().value(platform::kFilePathErrorKey).toString(), path);
    }
}

TEST(FileUtilities, FreeSpaceIsThatOfTheVolumeHoldingThePath)
{
    const auto existing = FileUtilities::freeSpaceForPath(home());
    ASSERT_TRUE(existing.ok());
    // The amount changes while other programs run, so only its sign can be checked.
    EXPECT_GT(*existing, 0);
    // A file about to be created: its nearest existing folder's volume counts.
    const auto future = FileUtilities::freeSpaceForPath(home() + QStringLiteral("/not/yet/there.mov"));
    ASSERT_TRUE(future.ok());
    EXPECT_GT(*future, 0);
}

TEST(FileUtilities, TemporaryItemsAreUniquePrivateAndRemoved)
{
    // Declared outside the block because the file's owner dies with the block, and the path is
    // needed afterwards to see that the file went with it.
    QString firstPath;
    {
        auto first = FileUtilities::createTemporaryFile(QStringLiteral("../capture"), QStringLiteral(".png"));
        auto second = FileUtilities::createTemporaryFile(QStringLiteral("capture"), QStringLiteral(".png"));
        // Both results are asserted before either is dereferenced; a failed one holds no file to
        // ask for its name.
        ASSERT_TRUE(first.ok());
        ASSERT_TRUE(second.ok());
        firstPath = (*first)->fileName();
        EXPECT_NE(firstPath, (*second)->fileName());
        // Both sides go through absolutePath() so that a differently spelled temporary path, such
        // as one with a trailing slash, does not make them differ.
        EXPECT_EQ(QFileInfo(firstPath).absolutePath(), QDir(QDir::tempPath()).absolutePath()); // "../" dropped
        EXPECT_TRUE(QFileInfo(firstPath).fileName().startsWith(QStringLiteral("capture-")));
        EXPECT_TRUE(firstPath.endsWith(QStringLiteral(".png")));
        EXPECT_TRUE((*first)->isOpen());
        EXPECT_EQ(QFileInfo(firstPath).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    }
    EXPECT_FALSE(QFile::exists(firstPath));

    QString folderPath;
    {
        auto first = FileUtilities::createTemporaryDirectory(QStringLiteral("export"));
        auto second = FileUtilities::createTemporaryDirectory(QStringLiteral("export"));
        ASSERT_TRUE(first.ok());
        ASSERT_TRUE(second.ok());
        folderPath = (*first)->path();
        EXPECT_NE(folderPath, (*second)->path());
        EXPECT_TRUE(QFileInfo(folderPath).isDir());
        EXPECT_EQ(QFileInfo(folderPath).absolutePath(), QDir(QDir::tempPath()).absolutePath());
        // With a file inside, the folder can only disappear at the end of the block if its
        // contents are removed along with it.
        ASSERT_TRUE(FileUtilities::writeFileAtomically(folderPath + QStringLiteral("/inside"), "x").isNull());
    }
    EXPECT_FALSE(QFileInfo::exists(folderPath));
}

TEST(FileUtilities, AccessIsThatOfTheCurrentUser)
{
    const QString path = home() + QStringLiteral("/notes.txt");
    ASSERT_TRUE(FileUtilities::writeFileAtomically(path, "notes").isNull());
    EXPECT_TRUE(FileUtilities::isReadableByUser(path));
    EXPECT_TRUE(FileUtilities::isWritableByUser(path));
    EXPECT_TRUE(FileUtilities::isWritableByUser(home()));

    // A null path counts as no access, just like a path where nothing exists.
    for (const QString &nothing : QStringList { home() + QStringLiteral("/missing"), QString() }) {
        EXPECT_FALSE(FileUtilities::isReadableByUser(nothing)) << qPrintable(nothing);
        EXPECT_FALSE(FileUtilities::isWritableByUser(nothing)) << qPrintable(nothing);
    }

    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    EXPECT_TRUE(FileUtilities::isReadableByUser(path));
    if (::geteuid() != 0) { // the superuser may write anything
        EXPECT_FALSE(FileUtilities::isWritableByUser(path));
    }
}

TEST(FileUtilities, ExtendedAttributesAreReadAsStored)
{
    const QString path = home() + QStringLiteral("/Folder");
    ASSERT_TRUE(QDir().mkpath(path));
    const QString name = QStringLiteral("user.xdg.comment");
    // Checked before anything is stored: an attribute that is not set and a file that does not
    // exist both give no value. These two checks run even where the test is skipped further down.
    EXPECT_EQ(FileUtilities::extendedAttribute(path, name), std::nullopt);
    EXPECT_EQ(FileUtilities::extendedAttribute(home() + QStringLiteral("/missing"), name), std::nullopt);

    constexpr char kValue[] = "bytes \0 and \xff";
    // The length is given because the value contains a zero byte; built from the bare pointer, the
    // array would stop after the 6 bytes of "bytes ". The array has 14 elements with its
    // terminator, so 13 bytes are stored and expected back.
    const QByteArray value(kValue, sizeof kValue - 1);
    if (::setxattr(QFile::encodeName(path).constData(), "user.xdg.comment", value.constData(), value.size(), 0) != 0)
        GTEST_SKIP() << "the temporary folder's file system keeps no user attributes: " << std::strerror(errno);
    EXPECT_EQ(FileUtilities::extendedAttribute(path, name), value);
    // Flags of 0 let the call replace the attribute set above, this time with a value of no bytes.
    ASSERT_EQ(::setxattr(QFile::encodeName(path).constData(), "user.xdg.comment", "", 0, 0), 0);
    EXPECT_EQ(FileUtilities::extendedAttribute(path, name), QByteArray()); // empty, not absent
    EXPECT_EQ(FileUtilities::extendedAttribute(path, QString()), std::nullopt);
}

TEST(FileUtilities, ACopiedFileIsAFileOfItsOwnThatLeavesTheOriginalAlone)
{
    const QString folder = home() + QStringLiteral("/copies");
    ASSERT_TRUE(FileUtilities::createDirectory(folder + QStringLiteral("/from/Original")).isNull());
    const QString original = folder + QStringLiteral("/from/Original/shot.png");
    ASSERT_TRUE(FileUtilities::writeNewFile(original, QByteArray(300000, 'a')).isNull());

    // Copies a whole folder, so the file checked below lies two levels down in the new tree, and
    // "to" does not exist beforehand.
    ASSERT_TRUE(FileUtilities::copyItem(folder + QStringLiteral("/from"), folder + QStringLiteral("/to")).isNull());
    const QString copy = folder + QStringLiteral("/to/Original/shot.png");
    // The struct keyword is required, since stat is also the name of the function called below.
    struct stat originalStat
    {
    };
    struct stat copyStat
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(original).constData(), &originalStat), 0);
    ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &copyStat), 0);
    // Different inode numbers mean two separate files. Sharing one would let the rewrite below
    // change both.
    EXPECT_NE(originalStat.st_ino, copyStat.st_ino);
    EXPECT_EQ(originalStat.st_nlink, 1u) << "never a hard link";
    EXPECT_EQ(contents(copy), contents(original));

    // A rewrite of the copy in place (truncating the same file) must not reach the original.
    QFile rewrite(copy);
    // Writing through QFile keeps the copy's inode, whereas an atomic write could put a new file
    // in its place and so hide any sharing with the original.
    ASSERT_TRUE(rewrite.open(QIODevice::WriteOnly | QIODevice::Truncate));
    rewrite.write("changed");
    rewrite.close();
    EXPECT_EQ(contents(original), QByteArray(300000, 'a'));
    // The source is still complete, so this second copy can fail only because "to" now exists; it
    // is neither merged nor overwritten.
    EXPECT_FALSE(FileUtilities::copyItem(folder + QStringLiteral("/from"), folder + QStringLiteral("/to")).isNull())
        << "nothing may be at the target";
}
