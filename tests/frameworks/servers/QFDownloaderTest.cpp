// Downloads of a new version from a server of the test's own, signed with a
// key the test makes with the openssl command, and the unpacking of archives.
#include "CommunicatorTestServer.h"

#include "QFAppUpdater/QFAppUpdaterErrors.h"
#include "QFAppUpdater/QFDownloader.h"
#include "QFAppUpdater/QFFileUnarchiver.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/OpenSslTool.h"
#include "testsupport/UpdateArchive.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

using communicatortest::RecordingServer;
using testsupport::ArchiveEntry;
using testsupport::ArchiveFormat;
using testsupport::SigningKey;

namespace {

platform::HttpResponse answer(int status, const QByteArray &body, const QByteArray &type)
{
    platform::HttpResponse response;
    response.status = status;
    response.contentType = type;
    response.body = body;
    return response;
}

// A server of one update file and, when given, its signature.
class UpdateServer
{
public:
    // The handler copies the content, the signature and the status, so it does not depend on the
    // arguments after construction.
    UpdateServer(QByteArray content, std::optional<QByteArray> signature, int status = 200)
        : server([=](const platform::HttpRequest &request) {
              // The suffix of the request target decides which of the two is served. The status
              // argument applies to the update file alone; a signature is answered with 200, or
              // with 404 when there is none.
              if (request.target.endsWith(".sig"))
                  return signature ? answer(200, *signature, "application/octet-stream")
                                   : answer(404, "<html>Not found</html>", "text/html");
              return answer(status, content, status == 200 ? "application/octet-stream" : "text/html");
          })
    {
    }

    RecordingServer server;
};

QFDownloaderResponse download(const QUrl &url, const QByteArray &publicKey, const QString &path)
{
    // The downloader lives on this stack frame, so the wait below has to end before it goes away.
    QFDownloader downloader(url, QFSignatureVerifier(publicKey));
    std::optional<QFDownloaderResponse> response;
    downloader.startDownloadAtPath(path, [&](const QFDownloaderResponse &done) { response = done; });
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return response.has_value(); }));
    return response.value_or(QFDownloaderResponse());
}

QStringList entries(const QString &folder)
{
    // Hidden and system entries are listed too, so a leftover dot file or a broken link would show
    // up. A folder that does not exist gives the same empty list as an empty one.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

TEST(QFDownloader, KeepsASignedDownloadInAPrivateFolder)
{
    const SigningKey key;
    const QByteArray content(300 * 1024, 'p');
    UpdateServer update(content, key.sign(content));
    const QTemporaryDir home;
    // The "updates" folder does not exist yet; the downloader has to create it.
    const QString path = home.filePath("updates/Pixmosa-3.0.tar");
    std::vector<double> progress;

    // Set up by hand rather than through download(), which passes no progress callback.
    QFDownloader downloader(update.server.url("/Pixmosa-3.0.tar"), QFSignatureVerifier(key.publicKey()));
    std::optional<QFDownloaderResponse> response;
    downloader.startDownloadAtPath(
        path, [&](const QFDownloaderResponse &done) { response = done; },
        [&](double percent) { progress.push_back(percent); });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return response.has_value(); }));

    EXPECT_TRUE(response->downloadStatus) << response->downloadError.localizedDescription().toStdString();
    EXPECT_EQ(response->filePath, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content);
    struct stat folder = {};
    ASSERT_EQ(::stat(QFile::encodeName(home.filePath("updates")).constData(), &folder), 0);
    // The mask drops the file type bits that stat returns with the permissions. 0700 leaves the
    // folder to its owner, with nothing for group or others.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    // Just the finished file may remain: neither the fetched signature nor a partial download may
    // lie beside it.
    EXPECT_EQ(entries(home.filePath("updates")), QStringList { "Pixmosa-3.0.tar" });
    ASSERT_FALSE(progress.empty());
    // Whatever steps were reported on the way, the last one has to be 100 percent.
    EXPECT_DOUBLE_EQ(progress.back(), 100.0);
    // One request fetches the file and one its signature.
    EXPECT_EQ(update.server.requests().size(), 2);
}

TEST(QFDownloader, RefusesWhatCannotBeVerifiedAndLeavesNothing)
{
    const SigningKey key;
    // A second valid pair, so that a well-formed signature can be made by the wrong signer.
    const SigningKey otherKey;
    const QByteArray content = "the new version";
    struct Case
    {
        const char *name;
        std::optional<QByteArray> signature;
        int status;
        QByteArray publicKey;
        qint64 code;
    };
    // Each row spoils one thing and leaves the rest in order. The 404 row carries a valid
    // signature and still has to end as a status error, and the row without a public key shows
    // that a missing key refuses the download instead of skipping the check.
    const Case cases[] = {
        { "a wrong signature", otherKey.sign(content), 200, key.publicKey(), kQFAppUpdater_notVerifiedError },
        { "the signature of other content", key.sign("other"), 200, key.publicKey(), kQFAppUpdater_notVerifiedError },
        { "no signature", std::nullopt, 200, key.publicKey(), kQFAppUpdater_notVerifiedError },
        { "an HTML 404 page", key.sign(content), 404, key.publicKey(), kQFAppUpdater_serverStatusError },
        { "a build without a key", key.sign(content), 200, QByteArray(), kQFAppUpdater_notVerifiedError },
    };
    for (const Case &c : cases) {
        UpdateServer update(content, c.signature, c.status);
        const QTemporaryDir home;
        const QFDownloaderResponse response
            = download(update.server.url("/Pixmosa-3.0.tar"), c.publicKey, home.filePath("updates/Pixmosa-3.0.tar"));
        EXPECT_FALSE(response.downloadStatus) << c.name;
        EXPECT_EQ(response.downloadError.domain(), kQFAppUpdaterErrorDomain) << c.name;
        EXPECT_EQ(response.downloadError.code(), c.code) << c.name;
        if (c.code == kQFAppUpdater_notVerifiedError) {
            // The reason for a failed check is not told apart in the text: a wrong, foreign or
            // missing signature and a missing key give the same sentence.
            EXPECT_EQ(response.downloadError.localizedDescription(), "The download could not be verified.") << c.name;
        }
        EXPECT_TRUE(response.filePath.isEmpty()) << c.name;
        // Holds both when the folder was not created and when it was created and emptied again.
        EXPECT_EQ(entries(home.filePath("updates")), QStringList()) << c.name;
    }
}

TEST(QFDownloader, RefusesPlainHttpAddressesElsewhere)
{
    const QTemporaryDir home;
    const QFDownloaderResponse response
        = download(QUrl("http://downloads.example.invalid/p.tar"), "key", home.filePath("updates/p.tar"));
    // The text "key" is no real public key, but the expected error concerns the address, which has
    // to be refused first.
    EXPECT_EQ(response.downloadError.code(), kQFAppUpdater_insecureAddressError);
    // Not even the folder may be created for a refused address.
    EXPECT_FALSE(QFile::exists(home.filePath("updates")));
}

namespace {

// Runs tar in folder with the arguments; true when it succeeded.
bool tar(const QString &folder, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start("tar", arguments);
    // False also when tar could not be started or did not finish within the default wait of 30
    // seconds.
    return process.waitForFinished() && process.exitCode() == 0;
}

void writeText(const QString &path, const QByteArray &text)
{
    // Creates the missing parent folders, so callers can name a deep path in a fresh directory.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // ASSERT needs a function that returns void, and it leaves this helper alone: the calling test
    // goes on. The file is closed on return, so its text is on disk before tar reads it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

TEST(QFFileUnarchiver, UnpacksFilesFoldersAndLinksThatStayInside)
{
    const QTemporaryDir work;
    writeText(work.filePath("src/Pixmosa/bin/pixmosa"), "program");
    writeText(work.filePath("src/Pixmosa/README"), "read me");
    // The target is relative to the folder of the link, so it leads to Pixmosa/bin/pixmosa
    // wherever the archive is unpacked.
    QFile::link("bin/pixmosa", work.filePath("src/Pixmosa/current"));
    ASSERT_TRUE(tar(work.filePath("src"), { "-czf", work.filePath("update.tar.gz"), "Pixmosa" }));

    const QString into = work.filePath("unpacked");
    ASSERT_TRUE(QFFileUnarchiver::unarchiveFile(work.filePath("update.tar.gz"), into).isNull());
    QFile program(into + "/Pixmosa/bin/pixmosa");
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    EXPECT_EQ(program.readAll(), "program");
    // symLinkTarget gives an absolute path, so the comparison shows that the link now leads into
    // the unpacked copy and not back to the source folder.
    EXPECT_EQ(QFileInfo(into + "/Pixmosa/current").symLinkTarget(), QFileInfo(into + "/Pixmosa/bin/pixmosa").absoluteFilePath());
    EXPECT_EQ(entries(into), QStringList { "Pixmosa" });
}

TEST(QFFileUnarchiver, RefusesAWholeArchiveWithAnEntryThatLeadsOutside)
{
    struct Case
    {
        const char *name;
        // Makes the archive from files it writes under work, and returns false when tar fails, so
        // a case cannot pass for lack of an archive.
        std::function<bool(const QString &work, const QString &archive)> make;
    };
    const Case cases[] = {
        { "a ../ entry",
          [](const QString &work, const QString &archive) {
              writeText(work + "/evil.txt", "x");
              writeText(work + "/src/good.txt", "ok");
              // evil.txt lies next to src, so from there its name is ../evil.txt. Without -P tar
              // would strip the leading ../ and the archive would hold a harmless name.
              return tar(work + "/src", { "-cPf", archive, "good.txt", "../evil.txt" });
          } },
        { "an absolute path",
          [](const QString &work, const QString &archive) {
              writeText(work + "/src/good.txt", "ok");
              // Here -P keeps the leading slash of the second entry.
              return tar(work + "/src", { "-cPf", archive, "good.txt", work + "/src/good.txt" });
          } },
        { "a link out of the folder",
          [](const QString &work, const QString &archive) {
              writeText(work + "/src/good.txt", "ok");
              // The target need not exist: tar stores the link itself. From the top of the
              // unpacked folder it climbs two levels.
              QFile::link("../../outside", work + "/src/link");
              return tar(work + "/src", { "-cf", archive, "good.txt", "link" });
          } },
        { "a pipe",
          [](const QString &work, const QString &archive) {
              writeText(work + "/src/good.txt", "ok");
              // A named pipe is neither a file, a folder nor a link, and tar stores it as an entry
              // of its own kind.
              QProcess::execute("mkfifo", { work + "/src/pipe" });
              return tar(work + "/src", { "-cf", archive, "good.txt", "pipe" });
          } },
    };
    for (const Case &c : cases) {
        const QTemporaryDir work;
        const QString archive = work.filePath("update.tar");
        ASSERT_TRUE(c.make(work.path(), archive)) << c.name;
        const QString into = work.filePath("unpacked");
        const platform::Error error = QFFileUnarchiver::unarchiveFile(archive, into);
        EXPECT_EQ(error.code(), kQFAppUpdater_archiveError) << c.name;
        // good.txt comes first in the archives and is acceptable by itself, so an unpacker that
        // stopped at the bad entry would leave it behind. The folder has to stay empty or absent.
        EXPECT_EQ(entries(into), QStringList()) << c.name;
    }
    const QTemporaryDir work;
    writeText(work.filePath("not-an-archive"), "<html>Not found</html>");
    EXPECT_EQ(QFFileUnarchiver::unarchiveFile(work.filePath("not-an-archive"), work.filePath("u")).code(),
              kQFAppUpdater_archiveError);
}

// Links are followed as the disk will follow them once unpacked, through the
// links before them; in zip and tar alike.
TEST(QFFileUnarchiver, FollowsLinksThroughTheLinksBeforeThem)
{
    using Kind = ArchiveEntry::Kind;
    const ArchiveEntry readMe { Kind::File, "Pixmosa/README", "read me", {} };
    struct Case
    {
        const char *name;
        QList<ArchiveEntry> entries;
        bool unpacks;
        // Without a value the case runs in both formats.
        std::optional<ArchiveFormat> only = std::nullopt;
    };
    // Several cases look harmless as text. With "up" leading to "..", Pixmosa/up is the unpack
    // folder itself, so "up/../x" ends one level above it, though the text reads as Pixmosa/x.
    // With "b" leading to ".", the link Pixmosa/b/c lands in Pixmosa, from where "../.." climbs
    // outside. By contrast "lib/../README" goes through Pixmosa/libs back to Pixmosa and stays
    // inside. The loop has no end to resolve to, so it is refused as well.
    const Case cases[] = {
        { "a link inside", { readMe, { Kind::SymbolicLink, "Pixmosa/current", {}, "README" } }, true },
        { "a link through a link, inside",
          { readMe, { Kind::Folder, "Pixmosa/libs", {}, {} }, { Kind::SymbolicLink, "Pixmosa/lib", {}, "libs" }, { Kind::SymbolicLink, "Pixmosa/readme", {}, "lib/../README" } },
          true },
        { "a target through a link that climbs",
          { readMe, { Kind::SymbolicLink, "Pixmosa/up", {}, ".." }, { Kind::SymbolicLink, "Pixmosa/out", {}, "up/../x" } },
          false },
        { "an absolute target", { readMe, { Kind::SymbolicLink, "Pixmosa/passwd", {}, "/etc/passwd" } }, false },
        { "a target above the folder", { readMe, { Kind::SymbolicLink, "Pixmosa/up", {}, "../.." } }, false },
        { "a chain through a link to its own folder",
          { readMe, { Kind::SymbolicLink, "Pixmosa/b", {}, "." }, { Kind::SymbolicLink, "Pixmosa/b/c", {}, "../.." } },
          false },
        { "a chain through a link that climbs",
          { readMe, { Kind::SymbolicLink, "Pixmosa/up", {}, ".." }, { Kind::SymbolicLink, "Pixmosa/up/out", {}, "../x" } },
          false },
        { "links in a loop", { { Kind::SymbolicLink, "a", {}, "b/x" }, { Kind::SymbolicLink, "b", {}, "a/x" }, { Kind::SymbolicLink, "c", {}, "a" } }, false },
        { "an empty target", { readMe, { Kind::SymbolicLink, "Pixmosa/empty", {}, {} } }, false },
        // Zip has no hard links.
        { "a hard link through a link that climbs",
          { readMe, { Kind::SymbolicLink, "Pixmosa/up", {}, ".." }, { Kind::HardLink, "Pixmosa/hard", {}, "Pixmosa/up/../x" } },
          false,
          ArchiveFormat::Tar },
    };
    for (const ArchiveFormat format : { ArchiveFormat::Zip, ArchiveFormat::Tar }) {
        for (const Case &c : cases) {
            if (c.only && *c.only != format)
                continue;
            // The expectations below are shared by the cases and formats, so this adds the case
            // and the format to a failure message.
            SCOPED_TRACE(testing::Message() << c.name << (format == ArchiveFormat::Zip ? " (zip)" : " (tar)"));
            const QTemporaryDir work;
            const QByteArray archive = testsupport::updateArchive(format, c.entries);
            ASSERT_FALSE(archive.isEmpty());
            // The file name has no suffix, so the format has to be recognised from the content.
            writeText(work.filePath("update"), archive);
            const QString into = work.filePath("unpacked");
            const platform::Error error = QFFileUnarchiver::unarchiveFile(work.filePath("update"), into);
            if (c.unpacks) {
                EXPECT_TRUE(error.isNull()) << qPrintable(error.localizedDescription());
                EXPECT_EQ(entries(into), QStringList { "Pixmosa" });
            } else {
                EXPECT_EQ(error.code(), kQFAppUpdater_archiveError);
                // README is the first entry in most refused cases, and it must not be left behind
                // either.
                EXPECT_EQ(entries(into), QStringList());
            }
        }
    }
}
