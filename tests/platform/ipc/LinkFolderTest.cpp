/*
 * Checks the folder in which programs meet: who may enter it, where it lies without a runtime
 * folder, and who may listen under a name. LinkFolder::open has to refuse a folder that is shared,
 * foreign or replaced by a link, while listen uses a lock file and the state of the socket to tell
 * a live owner from a dead one. The tests work on real files under a temporary home, except for
 * ownership, which is checked on hand-made stat values.
 */
#include "platform/ipc/LinkFolder.h"

#include "LinkTestSupport.h"
#include "platform/ipc/LinkError.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using linktest::testConnectionName;

namespace {

// Spells out the expected place independently of LinkFolder, so that tests can prepare or damage
// the folder before open sees it.
QString folderPath()
{
    return testsupport::currentHome().runtimePath() + QStringLiteral("/pixmosa");
}

// Uses EXPECT because gtest's ASSERT macros return without a value and do not compile in a
// function that returns one.
LinkFolder openFolder()
{
    Result<LinkFolder> folder = LinkFolder::open();
    EXPECT_TRUE(folder.ok()) << folder.error().localizedDescription().toStdString();
    return std::move(folder.value());
}

} // namespace

TEST(LinkFolder, CreatesAFolderOnlyItsUserCanEnter)
{
    const LinkFolder folder = openFolder();
    EXPECT_EQ(folder.path(), folderPath());
    struct stat status = {};
    ASSERT_EQ(::stat(QFile::encodeName(folderPath()).constData(), &status), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions to compare.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(status.st_uid, ::geteuid());
}

TEST(LinkFolder, RefusesAFolderOpenToOthersOrReplacedByALink)
{
    ASSERT_TRUE(QDir().mkpath(folderPath()));
    // mkpath creates the folder with a mode that depends on the umask, so chmod sets the mode that
    // the error text below quotes.
    ASSERT_EQ(::chmod(QFile::encodeName(folderPath()).constData(), 0755), 0);
    Result<LinkFolder> open = LinkFolder::open();
    EXPECT_TRUE(isLinkError(open.error(), LinkErrorCode::UnsafeFolder));
    EXPECT_TRUE(open.error().localizedDescription().contains(QLatin1String("open to other users (mode 0755)")));

    // A symbolic link in its place is not followed, even to a private folder.
    ASSERT_TRUE(QDir(folderPath()).removeRecursively());
    const QString elsewhere = testsupport::currentHome().path() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // With mode 0700 the target itself would pass, which leaves the symbolic link as the reason
    // for the refusal.
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0700), 0);
    ASSERT_TRUE(QFile::link(elsewhere, folderPath()));
    EXPECT_TRUE(isLinkError(LinkFolder::open().error(), LinkErrorCode::UnsafeFolder));
}

TEST(LinkFolder, RefusesAFolderOfAnotherUserOrAFile)
{
    // Giving a file to another user takes privileges, so the status is filled in by hand. The
    // first check is the accepted baseline, and each later one changes a single thing: the user,
    // the mode or the file type.
    struct stat status = {};
    status.st_uid = 1000;
    status.st_mode = S_IFDIR | 0700;
    EXPECT_TRUE(LinkFolder::checkFolderStatus(status, 1000).isNull());
    const Error foreign = LinkFolder::checkFolderStatus(status, 1001);
    EXPECT_TRUE(isLinkError(foreign, LinkErrorCode::UnsafeFolder));
    EXPECT_TRUE(foreign.localizedDescription().contains(QLatin1String("belongs to user 1000")));
    // A single extra bit, the group's right to enter, is enough for a refusal.
    status.st_mode = S_IFDIR | 0710;
    EXPECT_TRUE(isLinkError(LinkFolder::checkFolderStatus(status, 1000), LinkErrorCode::UnsafeFolder));
    status.st_mode = S_IFREG | 0700;
    EXPECT_TRUE(isLinkError(LinkFolder::checkFolderStatus(status, 1000), LinkErrorCode::UnsafeFolder));
}

// Without a usable XDG_RUNTIME_DIR both programs meet in a private folder
// of their user under the temporary folder.
TEST(LinkFolder, WithoutARuntimeFolderMeetsInAPrivateTemporaryOne)
{
    const QString temporary = testsupport::currentHome().path() + QStringLiteral("/tmp");
    ASSERT_TRUE(QDir().mkpath(temporary));
    qputenv("TMPDIR", QFile::encodeName(temporary));
    // An empty value and a relative path both count as unusable, and each has to lead to the
    // temporary folder.
    for (const char *runtime : { "", "relative/run" }) {
        SCOPED_TRACE(runtime);
        qputenv("XDG_RUNTIME_DIR", runtime);
        const LinkFolder folder = openFolder();
        EXPECT_TRUE(folder.path().startsWith(temporary + QStringLiteral("/runtime-"))) << qPrintable(folder.path());
        // The parent runtime- folder is checked as well: whoever could write to it could rename or
        // replace the folder inside.
        for (const QString &path : { folder.path(), QFileInfo(folder.path()).path() }) {
            struct stat status = {};
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
            EXPECT_EQ(status.st_mode & 0777, 0700u) << qPrintable(path);
            EXPECT_EQ(status.st_uid, ::geteuid());
        }
    }
    // The variable belongs to the whole process and would otherwise lead later tests to this
    // test's folder.
    qunsetenv("TMPDIR");
}

TEST(LinkFolder, ANameHasOneLiveListener)
{
    const LinkFolder folder = openFolder();
    const QString name = testConnectionName(QStringLiteral("Owner"));
    // The result has to stay in scope, since it holds the lock and the listening socket that keep
    // the name taken.
    Result<LinkFolder::Listener> first = folder.listen(name);
    ASSERT_TRUE(first.ok()) << first.error().localizedDescription().toStdString();
    const Result<LinkFolder::Listener> second = folder.listen(name);
    EXPECT_TRUE(isLinkError(second.error(), LinkErrorCode::NameInUse));

    // A listener that lost its lock file still answers, and keeps the name.
    ASSERT_TRUE(QFile::remove(folderPath() + QLatin1Char('/') + lockFileName(name)));
    // With the lock file removed and the lock released, the third listen can take a lock of its
    // own. Only the answering socket still shows that the name is in use, which is why the error
    // text is checked too.
    first.value().lock.reset();
    const Result<LinkFolder::Listener> third = folder.listen(name);
    EXPECT_TRUE(isLinkError(third.error(), LinkErrorCode::NameInUse));
    EXPECT_TRUE(third.error().localizedDescription().contains(QLatin1String("live program")));
}

TEST(LinkFolder, ReplacesTheSocketOfADeadRegistrant)
{
    const LinkFolder folder = openFolder();
    const QString name = testConnectionName(QStringLiteral("Helper"));
    const QString socketPath = folderPath() + QLatin1Char('/') + socketFileName(name);
    {
        // A registrant that ends without cleaning up leaves its socket file behind.
        const Result<LinkFolder::Listener> dead = folder.listen(name);
        ASSERT_TRUE(dead.ok());
    }
    ASSERT_TRUE(QFile::exists(socketPath));
    // The socket file still exists but nobody listens behind it, and that has to look the same to
    // a caller as a name never registered.
    EXPECT_TRUE(isLinkError(folder.connectSocket(name).error(), LinkErrorCode::NotRegistered));

    const Result<LinkFolder::Listener> replacement = folder.listen(name);
    ASSERT_TRUE(replacement.ok()) << replacement.error().localizedDescription().toStdString();
    // Connecting proves that the stale file was replaced by a socket with a listener; nothing
    // needs to accept the connection for this.
    EXPECT_TRUE(folder.connectSocket(name).ok());
}

TEST(LinkFolder, RefusesToReplaceAFileThatIsNotASocket)
{
    const LinkFolder folder = openFolder();
    const QString name = testConnectionName(QStringLiteral("Owner"));
    // An ordinary file takes the path where the socket would go. Unlike a dead socket it may hold
    // someone's data, so listen has to fail and leave it in place.
    QFile file(folderPath() + QLatin1Char('/') + socketFileName(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const Result<LinkFolder::Listener> listener = folder.listen(name);
    EXPECT_TRUE(isLinkError(listener.error(), LinkErrorCode::NameInUse));
    EXPECT_TRUE(file.exists());
}
