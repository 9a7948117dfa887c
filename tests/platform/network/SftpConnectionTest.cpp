#include "platform/network/SftpConnection.h"

#include "testsupport/SshTestServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using platform::SftpConnection;
using platform::SftpEntry;
using platform::SshHostKey;

namespace {

// A known hosts file that already holds another host's line.
const QByteArray kEarlierLines = "example.org ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIHj8Kd6bA0m3v1TwXh7Rz6QS6Z6v7YQfN3xG4J4e3qKk\n";

QByteArray contentsOf(const QString &path)
{
    // A file that cannot be opened reads as empty, so a missing file and an empty one look the
    // same to the caller.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeContents(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    // ASSERT_TRUE needs a function returning void, and on failure it leaves this helper only, not
    // the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    // -1 waits without a time limit. Standard output alone is returned, so a tool that fails shows
    // up as missing text in the caller's check.
    tool.waitForFinished(-1);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// ssh-keygen's fingerprint of a public key file.
QString fingerprintOf(const QString &publicKey)
{
    // The output reads like "256 SHA256:abc comment (ED25519)", so field 1, counted from zero, is
    // the fingerprint with its hash name.
    return runTool(QStringLiteral("ssh-keygen"), { QStringLiteral("-l"), QStringLiteral("-f"), publicKey }).section(QLatin1Char(' '), 1, 1);
}

class SftpConnectionTest : public ::testing::Test
{
protected:
    platform::SftpServer serverFor(const SshTestServer &server, const QByteArray &password = SshTestServer::kPassword.toUtf8()) const
    {
        return { QStringLiteral("127.0.0.1"), server.port(), SshTestServer::kUser, password, knownHosts() };
    }
    // The "ssh" folder does not exist at first. Tests that write the file themselves create it;
    // the others leave that to the connection.
    QString knownHosts() const { return mFolder.filePath(QStringLiteral("ssh/known_hosts")); }
    // Opens, trusting an unknown host and counting the questions.
    platform::Result<std::unique_ptr<SftpConnection>> open(const platform::SftpServer &server, bool trust = true)
    {
        return SftpConnection::open(server, [this, trust](const SshHostKey &key) {
            // The key is recorded before the answer is given, so refused questions count too.
            asked.append(key);
            return trust;
        });
    }

    // GoogleTest builds a new fixture for each test, so no test sees hosts recorded by another.
    QTemporaryDir mFolder;
    QList<SshHostKey> asked;
};

} // namespace

TEST_F(SftpConnectionTest, AnUnknownHostIsAskedAboutAndRecordedInOneLineOnlyWhenTrusted)
{
    const SshTestServer server;
    SKIP_UNLESS_SERVING(server);
    QDir().mkpath(QFileInfo(knownHosts()).absolutePath());
    writeContents(knownHosts(), kEarlierLines);

    const auto refused = open(serverFor(server), false);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code(), platform::kSshHostRefusedCode);
    EXPECT_EQ(refused.error().userInfo().value(platform::kSshHostNameKey), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(contentsOf(knownHosts()), kEarlierLines) << "nothing written";
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(asked[0].type, QStringLiteral("ED25519"));
    // The fingerprint offered to the user must be spelled as ssh-keygen prints it, so that the two
    // can be compared by eye.
    EXPECT_EQ(asked[0].fingerprint, fingerprintOf(server.hostKeyPath() + QStringLiteral(".pub")));

    const auto trusted = open(serverFor(server));
    ASSERT_TRUE(trusted.ok()) << trusted.error().localizedDescription().toStdString();
    const QByteArray recorded = contentsOf(knownHosts());
    EXPECT_TRUE(recorded.startsWith(kEarlierLines));
    // One line end from the earlier line and one from the new line: a count of 2 also shows that
    // the new line is terminated.
    EXPECT_EQ(recorded.count('\n'), 2);
    // OpenSSH writes a host on a port other than 22 as "[host]:port". Finding it with ssh-keygen
    // shows that the recorded line is readable to OpenSSH as well.
    const QString hostName = QStringLiteral("[127.0.0.1]:%1").arg(server.port());
    EXPECT_TRUE(runTool(QStringLiteral("ssh-keygen"), { QStringLiteral("-F"), hostName, QStringLiteral("-f"), knownHosts() }).contains(hostName));

    // Known now: no question, nothing written.
    asked.clear();
    ASSERT_TRUE(open(serverFor(server)).ok());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(contentsOf(knownHosts()), recorded);

    // Hashed the way OpenSSH hashes its file, the line still matches.
    runTool(QStringLiteral("ssh-keygen"), { QStringLiteral("-H"), QStringLiteral("-f"), knownHosts() });
    // Make sure the hashing really took place; with the plain name still in the file, the next
    // open would prove nothing about hashed lines.
    ASSERT_FALSE(contentsOf(knownHosts()).contains(hostName.toUtf8()));
    ASSERT_TRUE(open(serverFor(server)).ok());
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(SftpConnectionTest, AChangedHostKeyIsRefusedNamingBothKeys)
{
    SshTestServer server;
    SKIP_UNLESS_SERVING(server);
    ASSERT_TRUE(open(serverFor(server)).ok());
    // Read this before the key is replaced, because the new key is read from the same path.
    const QString before = fingerprintOf(server.hostKeyPath() + QStringLiteral(".pub"));
    const QByteArray recorded = contentsOf(knownHosts());
    // Qt keeps permissions as hex digits for owner, user, group and others. The expected value is
    // 0x6600, which is mode 0600: nobody else may read or write the file.
    EXPECT_EQ(QFileInfo(knownHosts()).permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    server.stop();
    ASSERT_TRUE(server.replaceHostKey());
    ASSERT_TRUE(server.start());
    const QString after = fingerprintOf(server.hostKeyPath() + QStringLiteral(".pub"));
    asked.clear();
    // The host must be found under the same name and port as before, or it would count as unknown
    // instead of changed. The helper would trust an unknown host, so the refusal has to come from
    // the connection itself.
    const auto changed = open(serverFor(server));
    ASSERT_FALSE(changed.ok());
    EXPECT_EQ(changed.error().code(), platform::kSshHostKeyChangedCode);
    EXPECT_EQ(changed.error().userInfo().value(platform::kSshHostNameKey), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(changed.error().userInfo().value(platform::kSshFingerprintKey), after);
    EXPECT_EQ(changed.error().userInfo().value(platform::kSshKnownFingerprintKey), before);
    EXPECT_TRUE(changed.error().localizedDescription().contains(after));
    EXPECT_TRUE(changed.error().localizedDescription().contains(before));
    EXPECT_TRUE(asked.isEmpty()) << "a changed key is not put to the user";
    EXPECT_EQ(contentsOf(knownHosts()), recorded);
}

// Lines libssh2 cannot read refuse no host; a key marked "@revoked" is
// refused without a question. The file is never rewritten.
TEST_F(SftpConnectionTest, TheKnownHostsFileIsReadLineByLineAndARevokedKeyIsRefused)
{
    const SshTestServer server;
    SKIP_UNLESS_SERVING(server);
    QFile publicKey(server.hostKeyPath() + QStringLiteral(".pub"));
    ASSERT_TRUE(publicKey.open(QIODevice::ReadOnly));
    // A public key file holds "type base64 comment". The first two fields are what a known hosts
    // line needs after the host, and simplified() removes the line end.
    const QByteArray key = publicKey.readAll().simplified().split(' ').mid(0, 2).join(' ');
    const QByteArray host = QStringLiteral("[127.0.0.1]:%1").arg(server.port()).toUtf8();
    // A comment, plain damage, a marker for a certificate authority and a key that is not base64:
    // four ways for a line to be of no use for this host.
    const QByteArray unreadable = "# the user's own notes\n"
                                  "this line is damaged\n"
                                  "@cert-authority *.example.org ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIHj8Kd6bA0m3v1TwXh7Rz6QS6Z6v7YQfN3xG4J4e3qKk\n"
                                  "example.org ssh-ed25519 !!!not-base64!!!\n";
    const struct
    {
        const char *name;
        QByteArray contents;
        qint64 refusal; // 0: connects without a question
    } cases[] = {
        { "a good line after lines that cannot be read", kEarlierLines + unreadable + host + ' ' + key + '\n', 0 },
        { "the key revoked", "@revoked " + host + ' ' + key + '\n' + host + ' ' + key + '\n', platform::kSshHostKeyRevokedCode },
        { "the key revoked for every host", unreadable + "@revoked * " + key + '\n', platform::kSshHostKeyRevokedCode },
    };
    QDir().mkpath(QFileInfo(knownHosts()).absolutePath());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeContents(knownHosts(), c.contents);
        asked.clear();
        const auto opened = open(serverFor(server));
        // Success is mapped to 0, so one comparison covers both outcomes, and a refusal with the
        // wrong code fails as well.
        EXPECT_EQ(opened.ok() ? 0 : opened.error().code(), c.refusal) << (opened.ok() ? std::string() : opened.error().localizedDescription().toStdString());
        EXPECT_TRUE(asked.isEmpty()) << "no question";
        EXPECT_EQ(contentsOf(knownHosts()), c.contents) << "the file as it was";
    }
}

TEST_F(SftpConnectionTest, SignsInByPasswordOrByAPasswordPromptAndTellsAWrongPassword)
{
    // Each password is tried against both sign-in methods, so a wrong one has to give the same
    // error by either path.
    struct Case
    {
        const char *name;
        SshTestServer::SignIn signIn;
        QByteArray password;
        bool opens;
    };
    const Case cases[] = {
        { "password", SshTestServer::SignIn::PasswordAndKeyboardInteractive, SshTestServer::kPassword.toUtf8(), true },
        { "keyboard-interactive", SshTestServer::SignIn::KeyboardInteractiveOnly, SshTestServer::kPassword.toUtf8(), true },
        { "a wrong password", SshTestServer::SignIn::PasswordAndKeyboardInteractive, "wrong", false },
        { "a wrong password, interactively", SshTestServer::SignIn::KeyboardInteractiveOnly, "wrong", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SshTestServer server(c.signIn);
        SKIP_UNLESS_SERVING(server);
        const auto opened = open(serverFor(server, c.password));
        ASSERT_EQ(opened.ok(), c.opens) << (opened.ok() ? std::string() : opened.error().localizedDescription().toStdString());
        if (c.opens) {
            const auto home = (*opened)->realPath(QStringLiteral("."));
            ASSERT_TRUE(home.ok());
            // The canonical path has its symbolic links resolved, which the path from the server
            // is expected to have too.
            EXPECT_EQ(*home, QDir(server.home()).canonicalPath());
        } else {
            EXPECT_EQ(opened.error().code(), platform::kSshSignInRefusedCode);
            // The error's domain ends with the account name, which tells whose sign-in was
            // refused.
            EXPECT_TRUE(opened.error().domain().endsWith(platform::kSshForUserSuffix + SshTestServer::kUser)) << opened.error().domain().toStdString();
            // The password must not leak into the message. For these cases that means the text may
            // not even contain the word "wrong".
            EXPECT_FALSE(opened.error().localizedDescription().contains(QString::fromUtf8(c.password)));
        }
    }
}

TEST_F(SftpConnectionTest, ListsMakesFoldersAndUploadsFilesNobodyElseMayWrite)
{
    const SshTestServer server;
    SKIP_UNLESS_SERVING(server);
    auto opened = open(serverFor(server));
    ASSERT_TRUE(opened.ok()) << opened.error().localizedDescription().toStdString();
    SftpConnection &connection = **opened;
    const QString home = QDir(server.home()).canonicalPath();

    ASSERT_TRUE(connection.makeDirectory(home + QStringLiteral("/Shots ü")).isNull());
    ASSERT_TRUE(connection.makeDirectory(home + QStringLiteral("/locked")).isNull());
    // A name with a space and a non-ASCII letter must get the same mode as a plain one.
    EXPECT_EQ(QFileInfo(home + QStringLiteral("/Shots ü")).permissions() & 0x0777, QFileInfo(home + QStringLiteral("/locked")).permissions() & 0x0777);
    struct stat folder
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(home + QStringLiteral("/Shots ü")).constData(), &folder), 0);
    // The mask 07777 takes in the set-id and sticky bits, so 0755 has to match exactly: group and
    // others may not write.
    EXPECT_EQ(folder.st_mode & 07777, 0755u);
    ::chmod(QFile::encodeName(home + QStringLiteral("/locked")).constData(), 0555);

    QTemporaryDir local;
    // 600 * 1024 words of 4 bytes make 2,457,600 bytes. The fixed seed gives the same bytes on
    // each run, and random contents would show a lost, repeated or swapped block.
    QList<quint32> words(600 * 1024);
    QRandomGenerator(5).fillRange(words.data(), words.size());
    const QByteArray contents(reinterpret_cast<const char *>(words.constData()), words.size() * 4);
    writeContents(local.filePath(QStringLiteral("a.png")), contents);
    qint64 lastWritten = 0;
    ASSERT_TRUE(connection.upload(local.filePath(QStringLiteral("a.png")), home + QStringLiteral("/Shots ü/a b.png"), 0644, [&](qint64 written, qint64 total) {
                              lastWritten = written;
                              EXPECT_EQ(total, contents.size());
                              return true;
                          })
                    .isNull());
    // Progress has to end at the full size, not at the last block before it.
    EXPECT_EQ(lastWritten, contents.size());
    EXPECT_EQ(contentsOf(home + QStringLiteral("/Shots ü/a b.png")), contents);
    struct stat file
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(home + QStringLiteral("/Shots ü/a b.png")).constData(), &file), 0);
    EXPECT_EQ(file.st_mode & 07777, 0644u);

    // This folder is at mode 0555 by now, so its owner cannot create a file in it. The error has
    // to name the remote path, not the local one.
    const platform::Error locked = connection.upload(local.filePath(QStringLiteral("a.png")), home + QStringLiteral("/locked/a.png"), 0644, {});
    EXPECT_EQ(locked.domain(), platform::kLibssh2SftpErrorDomain);
    EXPECT_EQ(locked.userInfo().value(platform::kFilePathErrorKey).toString(), QString(home + QStringLiteral("/locked/a.png")));

    const auto entries = connection.list(home);
    ASSERT_TRUE(entries.ok());
    QList<SftpEntry> sorted = *entries;
    // The server may list in any order, so sort first. By code unit "S" comes before "l", which
    // puts "Shots ü" first.
    std::sort(sorted.begin(), sorted.end(), [](const SftpEntry &a, const SftpEntry &b) { return a.name < b.name; });
    // Exact equality also shows that "." and ".." are left out and that the file uploaded into a
    // subfolder is not listed here.
    EXPECT_EQ(sorted, (QList<SftpEntry> { { QStringLiteral("Shots ü"), SftpEntry::Type::Directory }, { QStringLiteral("locked"), SftpEntry::Type::Directory } }));
    const auto missing = connection.list(home + QStringLiteral("/missing"));
    ASSERT_FALSE(missing.ok()) << "a folder that cannot be read is an error, not an empty list";
    EXPECT_EQ(missing.error().domain(), platform::kLibssh2SftpErrorDomain);
}

TEST_F(SftpConnectionTest, ADroppedConnectionFailsItsUploadAndANewOneWorksOnceTheServerIsBack)
{
    SshTestServer server;
    SKIP_UNLESS_SERVING(server);
    auto opened = open(serverFor(server));
    ASSERT_TRUE(opened.ok());
    QTemporaryDir local;
    // 16 * 1024 * 1024 words of 4 bytes make 64 MiB. The server stops once 4 MiB are reported,
    // with most of the file still to be sent.
    QList<quint32> words(16 * 1024 * 1024);
    QRandomGenerator(9).fillRange(words.data(), words.size());
    writeContents(local.filePath(QStringLiteral("big.mov")), QByteArray(reinterpret_cast<const char *>(words.constData()), words.size() * 4));
    const QString target = QDir(server.home()).canonicalPath() + QStringLiteral("/big.mov");

    bool stopped = false;
    const platform::Error dropped = (*opened)->upload(local.filePath(QStringLiteral("big.mov")), target, 0644, [&](qint64 written, qint64) {
        // The callback may run again after the stop, and the flag keeps the server from being
        // stopped twice.
        if (written >= 4 * 1024 * 1024 && !stopped) {
            server.stop();
            stopped = true;
        }
        return true;
    });
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(dropped.isNull());
    // Replacing the result gives up the broken connection before the server is started again.
    opened = platform::Result<std::unique_ptr<SftpConnection>>(platform::Error());

    ASSERT_TRUE(server.start());
    const auto again = open(serverFor(server));
    ASSERT_TRUE(again.ok()) << again.error().localizedDescription().toStdString();
    // Opening is not enough: a request has to get its answer over the new connection.
    EXPECT_TRUE((*again)->realPath(QStringLiteral(".")).ok());
}
