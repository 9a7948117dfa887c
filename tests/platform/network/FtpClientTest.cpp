/*
 * Runs FtpClient against an FtpTestServer on the local machine and compares what the client
 * reports with the files in the server's root folder. serverAt supplies the sign-in, while
 * writeFile and randomBytes prepare what is uploaded. Failures are told apart by curl's code and
 * by the reply code that the server sent. Tests that need the server are skipped when it is not
 * serving; the listing test needs none and passes raw listings straight to the parsers.
 */
#include "platform/network/FtpClient.h"

#include "testsupport/FtpTestServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::FtpClient;
using platform::FtpEntry;

namespace {

// Signs in with the server's own password unless a test passes another one to be refused. The port
// is asked of the server, so no fixed number has to be free.
platform::FtpServer serverAt(const FtpTestServer &server, const QByteArray &password = FtpTestServer::kPassword.toUtf8())
{
    return { QStringLiteral("127.0.0.1"), server.port(), FtpTestServer::kUser, password, false };
}

// Rounds up to whole four-byte words and cuts the rest off: 17 bytes take 5 words, or 20 bytes, of
// which 17 are copied. The fixed seed makes the same contents on each run.
QByteArray randomBytes(qsizetype size)
{
    QList<quint32> words((size + 3) / 4);
    QRandomGenerator(7).fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char *>(words.constData()), size);
}

// Returns the path and not the open file. The QFile closes as the function ends, so the contents
// are on disk before an upload reads them.
QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &contents)
{
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
    return file.fileName();
}

// A file that cannot be opened gives the same empty array as an empty one. That is enough here
// because the expected contents are not empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(FtpClient, SignsInListsMakesFoldersAndUploadsWithProgress)
{
    // The whole sequence runs once on a server with MLSD and once without, so both kinds of
    // listing are read from a live connection.
    for (const bool mlsd : { true, false }) {
        SCOPED_TRACE(mlsd ? "MLSD" : "LIST");
        const FtpTestServer server(mlsd);
        SKIP_UNLESS_SERVING(server);
        FtpClient client(serverAt(server));

        const auto home = client.homeDirectory();
        ASSERT_TRUE(home.ok()) << home.error().localizedDescription().toStdString();
        EXPECT_EQ(*home, QStringLiteral("/"));

        // In a URL a # begins a fragment and a space is not allowed, so the name survives only if
        // it is escaped. The % in the file name below tests the same for escapes themselves.
        const QString folder = QStringLiteral("Shots #1 ünë");
        ASSERT_TRUE(client.createDirectory(QStringLiteral("/"), folder).isNull());
        EXPECT_TRUE(QFileInfo(QDir(server.root()).filePath(folder)).isDir());

        QTemporaryDir local;
        // 3145745 bytes: enough for several progress reports, and the odd 17 keeps the size from
        // being a multiple of a round block.
        const QByteArray contents = randomBytes(3 * 1024 * 1024 + 17);
        const QString source = writeFile(local, QStringLiteral("capture.png"), contents);
        qint64 lastSent = 0;
        int reports = 0;
        const QString name = QStringLiteral("Capture 100% ü.png");
        // Returning true lets the upload go on. The amount sent may repeat between reports but
        // must not fall.
        const platform::Error uploaded = client.upload(source, QLatin1Char('/') + folder, name, [&](qint64 sent, qint64 total) {
            EXPECT_GE(sent, lastSent);
            lastSent = sent;
            // The total can be reported as zero, so it is compared only when it is positive.
            if (total > 0) {
                EXPECT_EQ(total, contents.size());
            }
            ++reports;
            return true;
        });
        ASSERT_TRUE(uploaded.isNull()) << uploaded.localizedDescription().toStdString();
        EXPECT_EQ(readFile(QDir(server.root()).filePath(folder + QLatin1Char('/') + name)), contents);
        EXPECT_EQ(lastSent, contents.size());
        EXPECT_GT(reports, 1);

        const auto rootEntries = client.list(QStringLiteral("/"));
        ASSERT_TRUE(rootEntries.ok()) << rootEntries.error().localizedDescription().toStdString();
        // Stops the test on a wrong count, because first() on an empty list is not allowed.
        ASSERT_EQ(rootEntries->size(), 1);
        EXPECT_EQ(rootEntries->first().name, folder);
        EXPECT_TRUE(rootEntries->first().isDirectory());
        const auto inside = client.list(QLatin1Char('/') + folder);
        ASSERT_TRUE(inside.ok());
        ASSERT_EQ(inside->size(), 1);
        EXPECT_EQ(inside->first().name, name);
        EXPECT_TRUE(inside->first().permissions.startsWith(QLatin1Char('-')));
    }
}

TEST(FtpClient, FailuresCarryCurlsCodeAndTheServersReply)
{
    const FtpTestServer server;
    SKIP_UNLESS_SERVING(server);
    QTemporaryDir local;
    const QString source = writeFile(local, QStringLiteral("a.png"), "png");

    FtpClient wrongPassword(serverAt(server, "not the password"));
    const auto refused = wrongPassword.homeDirectory();
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code(), 67); // the sign-in was refused
    EXPECT_EQ(refused.error().userInfo().value(platform::kFtpReplyCodeKey).toInt(), 530);
    // Error texts may be shown or logged, so the password must not appear in them.
    EXPECT_FALSE(refused.error().localizedDescription().contains(QStringLiteral("not the password")));

    FtpClient client(serverAt(server));
    const auto missing = client.list(QStringLiteral("/no such folder"));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().userInfo().value(platform::kFtpReplyCodeKey).toInt(), 550);
    // An empty progress callback is allowed; the upload then runs without reports.
    const platform::Error intoMissing = client.upload(source, QStringLiteral("/no such folder"), QStringLiteral("a.png"), {});
    EXPECT_EQ(intoMissing.userInfo().value(platform::kFtpReplyCodeKey).toInt(), 550);
    EXPECT_EQ(client.createDirectory(QStringLiteral("/no/such"), QStringLiteral("x")).userInfo().value(platform::kFtpReplyCodeKey).toInt(), 550);

    // Nothing is expected to listen on port 1. No server answers, so there is only curl's code to
    // check and no reply code.
    FtpClient nobodyListens({ QStringLiteral("127.0.0.1"), 1, FtpTestServer::kUser, "x", false });
    EXPECT_EQ(nobodyListens.homeDirectory().error().code(), 7); // could not connect
}

TEST(FtpClient, NoNameLeavesItsFolder)
{
    const FtpTestServer server;
    SKIP_UNLESS_SERVING(server);
    QTemporaryDir local;
    const QString source = writeFile(local, QStringLiteral("a.png"), "png");
    FtpClient client(serverAt(server));
    ASSERT_TRUE(client.createDirectory(QStringLiteral("/"), QStringLiteral("inside")).isNull());

    // Covers steps to a parent folder, the folder itself, an empty name and a separator. The name
    // with a line break would end its FTP command early and send DELE as a command of its own.
    for (const QString &name : { QStringLiteral("../a.png"), QStringLiteral(".."), QStringLiteral("."), QString(),
                                 QStringLiteral("a\r\nDELE inside"), QStringLiteral("x/y.png") }) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(client.upload(source, QStringLiteral("/inside"), name, {}).code(), platform::kFtpInvalidNameCode);
        EXPECT_EQ(client.createDirectory(QStringLiteral("/inside"), name).code(), platform::kFtpInvalidNameCode);
    }
    // The error codes alone would not show a file that was written anyway, so the server's disk is
    // checked: only the folder made above exists, and it is empty.
    EXPECT_EQ(QDir(server.root()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList { QStringLiteral("inside") });
    EXPECT_TRUE(QDir(QDir(server.root()).filePath(QStringLiteral("inside"))).isEmpty());
}

TEST(FtpClient, ACancelStopsTheUploadMidway)
{
    const FtpTestServer server;
    SKIP_UNLESS_SERVING(server);
    QTemporaryDir local;
    // 64 MiB leaves a wide margin behind the cancel at 1 MiB, so data already buffered cannot
    // complete the file.
    const QByteArray contents = randomBytes(64 * 1024 * 1024);
    const QString source = writeFile(local, QStringLiteral("big.mov"), contents);
    FtpClient client(serverAt(server));
    qint64 sentAtCancel = 0;
    // Lets reports below 1 MiB pass, then notes the amount and returns false, which makes curl
    // abort. A sentAtCancel above zero proves that this branch was reached.
    const platform::Error error = client.upload(source, QStringLiteral("/"), QStringLiteral("big.mov"), [&](qint64 sent, qint64) {
        if (sent < 1024 * 1024)
            return true;
        sentAtCancel = sent;
        return false;
    });
    EXPECT_EQ(error.code(), 42); // aborted by the callback
    EXPECT_GT(sentAtCancel, 0);
    // QFileInfo gives size 0 for a missing file, so this holds whether the server keeps the
    // partial file or has none.
    EXPECT_LT(QFileInfo(QDir(server.root()).filePath(QStringLiteral("big.mov"))).size(), contents.size());
}

TEST(FtpClient, ListingsAreReadInTheirUnixDosAndMachineForms)
{
    struct Case
    {
        const char *answer;
        QList<FtpEntry> entries;
    };
    // Three of the nine Unix lines survive. The double space in a name is kept, and the link loses
    // its " -> www" target. "\xc2\x85" is the UTF-8 form of a control character, so that name is
    // dropped like the one with the bell. DOS lines have no permissions, so <DIR> or its absence
    // selects a fixed set.
    const Case cases[] = {
        { "drwxr-xr-x    2 ann  staff   4096 Jan 01 12:00 www\r\n"
          "-rw-r--r--    1 ann  staff     10 Mar  3  2021 two  spaces.png\r\n"
          "lrwxrwxrwx    1 ann  staff      3 Jan 01 12:00 site -> www\r\n"
          "drwxr-xr-x    2 ann  staff   4096 Jan 01 12:00 ..\r\n"
          "total 12\r\n"
          // Names that cannot be a component of a path, and a permission field cut short.
          "-rw-r--r--    1 ann  staff     10 Mar  3  2021 ../up\r\n"
          "-rw-r--r--    1 ann  staff     10 Mar  3  2021 bell\athere\r\n"
          "-rw-r--r--    1 ann  staff     10 Mar  3  2021 \xc2\x85next\r\n"
          "-rw-r--    1 ann  staff     10 Mar  3  2021 short.png\r\n",
          { { QStringLiteral("www"), QStringLiteral("drwxr-xr-x") },
            { QStringLiteral("two  spaces.png"), QStringLiteral("-rw-r--r--") },
            { QStringLiteral("site"), QStringLiteral("lrwxrwxrwx") } } },
        { "01-02-24  10:15AM       <DIR>          My Shots\r\n"
          "01-02-24  10:16AM                 1234 a b.png\r\n",
          { { QStringLiteral("My Shots"), QStringLiteral("drwxr-xr-x") }, { QStringLiteral("a b.png"), QStringLiteral("-rw-r--r--") } } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(FtpClient::parseList(c.answer), c.entries) << c.answer;

    // The name starts after the first semicolon followed by a space, so "folder; with semicolon"
    // stays whole. Mode 0750 turns into rwx, r-x and ---, and a file without a mode gets
    // rw-r--r--. The current and parent folders are left out, as are the empty name and those with
    // a slash or a tab.
    const QByteArray mlsd = "type=cdir;perm=el; .\r\ntype=pdir;perm=el; ..\r\n"
                            "type=dir;unix.mode=0750;modify=20240101120000; folder; with semicolon\r\n"
                            "type=file;size=3; a file.png\r\n"
                            "type=OS.unix=symlink;unix.mode=0777; link\r\n"
                            "type=file;size=3; \r\n"
                            "type=file;size=3; a/b.png\r\n"
                            "type=file;size=3; tab\there.png\r\n";
    const QList<FtpEntry> expected = { { QStringLiteral("folder; with semicolon"), QStringLiteral("drwxr-x---") },
                                       { QStringLiteral("a file.png"), QStringLiteral("-rw-r--r--") },
                                       { QStringLiteral("link"), QStringLiteral("lrwxrwxrwx") } };
    EXPECT_EQ(FtpClient::parseMlsd(mlsd), expected);
}
