/*
 * Runs KLSFTPAccount against an SSH server on this machine and checks sign-in, host key questions,
 * folder browsing, uploads and reconnecting. The account reports to an SftpRecorder, which serves
 * both as its publish delegate and as its browser delegate; waitFor() turns the event loop until
 * the recorder has heard a total number of reports. The secret store, the host key question and
 * the alert presenter are shared by the whole process, so the tests put them in place and take
 * them away again. Host keys the user accepts end up in .ssh/known_hosts under the home folder,
 * which some tests read back.
 */
#include "shared/accounts/KLSFTPAccount.h"

#include "shared/accounts/KLFTPBrowserDelegate.h"
#include "shared/accounts/KLPublishSites.h"

#include "QFRequest/QFRequestCallback.h"
#include "platform/system/MemorySecretStore.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/SshTestServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class SftpRecorder : public KLFTPBrowserDelegate
{
public:
    void didEndWithInfo(const QVariantMap &info, KLAccount &) override { ended.append(info); }
    void didErrorOccured(const platform::Error &error, KLAccount &) override { errors.append(error); }
    void didErrorOccuredWhileUpload(const QVariantList &failed, KLAccount &) override { uploadErrors.append(failed); }
    void serverDidLoadContentsOfDirectry(const QVariantList &entries, const QString &folder) override { listings.append({ entries, folder }); }
    // The total since the recorder was made, not since the last wait. After signIn() has used up
    // one report, the next result is therefore awaited with waitFor(2).
    qsizetype heard() const { return ended.size() + errors.size() + uploadErrors.size() + listings.size(); }

    QList<QVariantMap> ended;
    QList<platform::Error> errors;
    QList<QVariantList> uploadErrors;
    QList<std::pair<QVariantList, QString>> listings;
};

// Gives the permission bits without the file type, so a regular file's 0100644 becomes 0644. A
// path that cannot be read gives 0, which matches none of the modes expected here.
mode_t modeOf(const QString &path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

class KLSFTPAccountTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        // The question is static and the lambda holds this fixture, so TearDown has to clear it
        // before the fixture goes away. It accepts whatever key is shown and keeps it, so a test
        // can count how often the user was asked.
        KLSFTPAccount::setHostKeyQuestion([this](const platform::SshHostKey &key, KLSFTPAccount &) {
            asked.append(key);
            return true;
        });
    }
    void TearDown() override
    {
        // The account goes first, while the question and the secret store it may use are still in
        // place.
        account.reset();
        KLSFTPAccount::setHostKeyQuestion({});
        platform::SecretStore::setShared(nullptr);
    }

    void makeAccount(int port, const QString &password = SshTestServer::kPassword)
    {
        // Replaces the account of an earlier call. The browser delegate is the recorder of this
        // moment, so a test that wants a new recorder must assign it before calling this.
        account = std::make_shared<KLSFTPAccount>();
        account->initializeAccountInfo({ { kPublishSiteIdKey, kSFTPSiteId }, { kAccountIdKey, QStringLiteral("8") }, { kSiteName, kSFTP }, { KProtocolURL, QStringLiteral("127.0.0.1") }, { kProtocolPortNumber, QString::number(port) }, { kUserName, SshTestServer::kUser }, { kUserPassword, password } });
        account->setBrowserDelegate(recorder);
    }
    // An account of the server, signed in.
    void signIn(int port)
    {
        makeAccount(port);
        account->authenticateWithDelegate(recorder);
        // A failed ASSERT returns from signIn() alone, which is why its callers check
        // HasFatalFailure() afterwards.
        ASSERT_TRUE(waitFor(1));
        ASSERT_TRUE(recorder->errors.isEmpty());
    }
    bool waitFor(qsizetype count)
    {
        // At least count, so an extra report does not stall the wait; the tests check the exact
        // numbers afterwards.
        return testsupport::processEventsUntil([&] { return recorder->heard() >= count; });
    }
    QString localFile(const QString &name, const QByteArray &contents)
    {
        // The file is closed when this object is destroyed on return, so the contents are on disk
        // by the time an account uploads it.
        QFile file(mLocal.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return file.fileName();
    }
    static QVariantMap item(const QString &key, const QString &path) { return { { kPublishDocumentKey, key }, { kPublishImageUrl, path } }; }

    QTemporaryDir mLocal;
    std::shared_ptr<KLSFTPAccount> account;
    std::shared_ptr<SftpRecorder> recorder = std::make_shared<SftpRecorder>();
    // The keys put to the user in the current test, over all the accounts it makes.
    QList<platform::SshHostKey> asked;
};

} // namespace

TEST(KLSFTPAccountServer, ThePortIsTwentyTwoUnlessGivenAndAnAccountWithoutServerHasNone)
{
    struct Case
    {
        QVariant port;
        int expected;
    };
    // The port may come as a number, as text or not at all. 0, an empty value and 70000, which is
    // above the highest port 65535, fall back to 22, while the text "2222" is used as 2222.
    for (const Case &c : { Case { 0, 22 }, Case { QVariant(), 22 }, Case { QStringLiteral("2222"), 2222 }, Case { 70000, 22 } }) {
        KLSFTPAccount account;
        account.initializeAccountInfo({ { KProtocolURL, QStringLiteral("sftp://files.example.org/www") }, { kProtocolPortNumber, c.port } });
        ASSERT_TRUE(account.server());
        EXPECT_EQ(account.server()->host, QStringLiteral("files.example.org"));
        EXPECT_EQ(account.server()->port, c.expected) << c.port.toString().toStdString();
    }
    KLSFTPAccount noServer;
    EXPECT_FALSE(noServer.server());
}

TEST_F(KLSFTPAccountTest, SignsInAfterTheHostIsTrustedAndTellsAWrongPassword)
{
    const SshTestServer server;
    SKIP_UNLESS_SERVING(server);
    makeAccount(server.port());
    account->authenticateWithDelegate(recorder);
    ASSERT_TRUE(waitFor(1));
    ASSERT_TRUE(recorder->errors.isEmpty()) << recorder->errors[0].localizedDescription().toStdString();
    EXPECT_EQ(recorder->ended.size(), 1);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(account->isConnected(), std::optional<bool>(true));
    // The remote home may become known after the sign-in has been reported, so it is awaited
    // separately.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !account->remoteHome().isEmpty(); }));
    // canonicalPath resolves symbolic links, so the two sides compare as real paths even if the
    // server's folder was reached through a link.
    EXPECT_EQ(account->remoteHome(), QDir(server.home()).canonicalPath());

    // A fresh recorder starts the count at zero again, so waitFor(1) waits for the new account's
    // answer.
    recorder = std::make_shared<SftpRecorder>();
    makeAccount(server.port(), QStringLiteral("wrong"));
    account->authenticateWithDelegate(recorder);
    ASSERT_TRUE(waitFor(1));
    ASSERT_EQ(recorder->errors.size(), 1);
    EXPECT_TRUE(recorder->errors[0].domain().endsWith(QStringLiteral(" for user: ") + SshTestServer::kUser));
    // The answer given to the first account was remembered. The second is a new object with a
    // wrong password and still asks nothing about the host.
    EXPECT_EQ(asked.size(), 1) << "the host is known now";

    recorder = std::make_shared<SftpRecorder>();
    makeAccount(server.port());
    account->updateProperty(KProtocolURL, QString());
    account->authenticateWithDelegate(recorder);
    // No wait comes before this check: the error must be told before authenticateWithDelegate
    // returns, as there is no server to wait for.
    ASSERT_EQ(recorder->errors.size(), 1) << "an account without a server says so";
}

TEST_F(KLSFTPAccountTest, TheBrowserListsAndMakesFolders)
{
    const SshTestServer server;
    SKIP_UNLESS_SERVING(server);
    makeAccount(server.port());
    const QString home = QDir(server.home()).canonicalPath();
    // Nothing has signed in yet. The account connects by itself for the listing, and the sign-in
    // on the way is not reported: the first thing heard is the listing.
    account->changeRemoteDirectory(home);
    ASSERT_TRUE(waitFor(1));
    ASSERT_EQ(recorder->listings.size(), 1);
    EXPECT_TRUE(recorder->listings[0].first.isEmpty());

    // Success is told as a new listing of the parent folder, not through didEndWithInfo, so the
    // new folder is looked for in the second listing.
    account->createFolder(QStringLiteral("Shots ü"), home);
    ASSERT_TRUE(waitFor(2));
    ASSERT_EQ(recorder->listings.size(), 2);
    const QVariantMap entry = recorder->listings[1].first.value(0).toMap();
    EXPECT_EQ(entry.value(kResourceName), QStringLiteral("Shots ü"));
    EXPECT_EQ(entry.value(kResourcePermission), QStringLiteral("drwxrwxrwx"));
    EXPECT_EQ(modeOf(home + QStringLiteral("/Shots ü")), 0755u);

    account->changeRemoteDirectory(home + QStringLiteral("/missing"));
    ASSERT_TRUE(waitFor(3));
    EXPECT_EQ(recorder->errors.size(), 1) << "a folder that cannot be read is told, not listed empty";
}

TEST_F(KLSFTPAccountTest, UploadsEveryItemItCanAndListsTheOneThatFailed)
{
    const SshTestServer server;
    SKIP_UNLESS_SERVING(server);
    const QString home = QDir(server.home()).canonicalPath();
    // The second file's name is taken by a file the user may not write.
    const QString locked = home + QStringLiteral("/b.png");
    // The unnamed QFile creates an empty file and closes it at the end of the statement.
    QFile(locked).open(QIODevice::WriteOnly);
    // The file is given to the user the server logs in, and mode 0444 then denies writing even to
    // its owner, so the upload of b.png cannot open it.
    ASSERT_EQ(::chown(QFile::encodeName(locked).constData(), SshTestServer::kUserId, SshTestServer::kUserId), 0);
    ::chmod(QFile::encodeName(locked).constData(), 0444);
    makeAccount(server.port());
    account->updateProperty(kWebAddress, QStringLiteral("https://example.org/shots"));

    // Space and ü test the handling of names, and 300000 bytes make the first file far larger than
    // the other two, so its contents check covers more than a tiny write.
    const QList<std::pair<QString, QByteArray>> files = { { QStringLiteral("a b.png"), QByteArray(300000, 'a') }, { QStringLiteral("b.png"), "b" }, { QStringLiteral("c ü.png"), "c" } };
    QVariantList items;
    for (const auto &[name, contents] : files)
        items.append(item(QStringLiteral("doc-") + QString::number(items.size()), localFile(name, contents)));
    account->publishItems(items, { { kFilePath, home } }, recorder);
    // A mixed result makes two reports: the addresses of what was uploaded and the list of what
    // was not.
    ASSERT_TRUE(waitFor(2));
    ASSERT_EQ(recorder->uploadErrors.size(), 1);
    ASSERT_EQ(recorder->uploadErrors[0].size(), 1);
    EXPECT_EQ(recorder->uploadErrors[0][0].toMap().value(kRequestInfo).toMap().value(kPublishDocumentKey), QStringLiteral("doc-1"));
    ASSERT_EQ(recorder->ended.size(), 1);
    // The told address is the account's kWebAddress, a slash and the file name in percent
    // encoding, so "a b.png" becomes "a%20b.png".
    EXPECT_EQ(recorder->ended[0].value(QStringLiteral("doc-0")), QStringLiteral("https://example.org/shots/a%20b.png"));
    EXPECT_FALSE(recorder->ended[0].contains(QStringLiteral("doc-1")));
    // Index 1 is the refused file. Index 2 comes after it in the list, so finding it shows that
    // the failure did not end the upload.
    for (const int index : { 0, 2 }) {
        QFile uploaded(home + QLatin1Char('/') + files[index].first);
        ASSERT_TRUE(uploaded.open(QIODevice::ReadOnly));
        EXPECT_EQ(uploaded.readAll(), files[index].second);
        EXPECT_EQ(modeOf(uploaded.fileName()), 0644u);
    }
    EXPECT_EQ(account->progress(), 0);
}

TEST_F(KLSFTPAccountTest, AfterTheServerWentAwayTheNextUploadConnectsAgain)
{
    SshTestServer server;
    SKIP_UNLESS_SERVING(server);
    const QString home = QDir(server.home()).canonicalPath();
    signIn(server.port());
    ASSERT_FALSE(HasFatalFailure());

    server.stop();
    const QVariantList items = { item(QStringLiteral("doc"), localFile(QStringLiteral("a.png"), "png")) };
    account->publishItems(items, { { kFilePath, home } }, recorder);
    // The sign-in was the first report, so the second is the outcome of this upload.
    ASSERT_TRUE(waitFor(2));
    // Without a connection there is one error for the whole upload and not a list of failed items.
    ASSERT_EQ(recorder->errors.size(), 1) << "the connection could not be made again: nothing is told as uploaded";
    EXPECT_EQ(account->isConnected(), std::optional<bool>(false));

    // The account is left as it was, port included, so the restarted server has to answer on the
    // same port for the next upload to reach it.
    ASSERT_TRUE(server.start());
    account->publishItems(items, { { kFilePath, home } }, recorder);
    ASSERT_TRUE(waitFor(3));
    // One entry is from the sign-in and the other from this upload.
    EXPECT_EQ(recorder->ended.size(), 2);
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("/a.png")));
}

// A server set up again with another key between two uploads: the kept
// connection has ended, the new one meets the changed key and is refused
// without a question, and the hosts file keeps the key the user trusted.
TEST_F(KLSFTPAccountTest, AServerWhoseKeyChangedSinceTheSignInIsRefusedAtTheNextUpload)
{
    SshTestServer server;
    SKIP_UNLESS_SERVING(server);
    const QString home = QDir(server.home()).canonicalPath();
    signIn(server.port());
    ASSERT_FALSE(HasFatalFailure());
    QFile hosts(QDir::homePath() + QStringLiteral("/.ssh/known_hosts"));
    ASSERT_TRUE(hosts.open(QIODevice::ReadOnly));
    // Kept byte for byte, so that the comparison at the end notices an added line as well as a
    // replaced one.
    const QByteArray trusted = hosts.readAll();
    hosts.close();

    server.stop();
    // The key is exchanged while the server is down, so the kept connection belongs to the old key
    // and the next one meets the new key.
    ASSERT_TRUE(server.replaceHostKey());
    ASSERT_TRUE(server.start());
    account->publishItems({ item(QStringLiteral("doc"), localFile(QStringLiteral("a.png"), "png")) }, { { kFilePath, home } }, recorder);
    ASSERT_TRUE(waitFor(2));
    ASSERT_EQ(recorder->errors.size(), 1);
    EXPECT_EQ(recorder->errors[0].code(), platform::kSshHostKeyChangedCode) << recorder->errors[0].localizedDescription().toStdString();
    // The refusal comes before any file is tried, so no item is listed as failed.
    EXPECT_TRUE(recorder->uploadErrors.isEmpty());
    EXPECT_EQ(asked.size(), 1) << "a changed key is not put to the user";
    EXPECT_FALSE(QFile::exists(home + QStringLiteral("/a.png")));
    ASSERT_TRUE(hosts.open(QIODevice::ReadOnly));
    EXPECT_EQ(hosts.readAll(), trusted);
}

namespace {

// Answers the program's alerts as told, and keeps them.
class AnsweringPresenter : public KLAlertPresenter
{
public:
    explicit AnsweringPresenter(int answer) : mAnswer(answer) {}
    // Kept in the same list as the questions, so the check for one alert also fails if a plain
    // message is shown beside the question.
    void presentAlert(const KLAlertRequest &alert) override { alerts.append(alert); }
    int askAlert(const KLAlertRequest &alert) override
    {
        alerts.append(alert);
        return mAnswer;
    }
    QList<KLAlertRequest> alerts;

private:
    int mAnswer;
};

QString keygenFingerprint(const QString &publicKey)
{
    QProcess keygen;
    keygen.start(QStringLiteral("ssh-keygen"), { QStringLiteral("-l"), QStringLiteral("-f"), publicKey });
    keygen.waitForFinished(-1);
    // ssh-keygen -l prints the key length, the fingerprint and then the comment, separated by
    // spaces. Section 1 is the second field, the fingerprint.
    return QString::fromUtf8(keygen.readAllStandardOutput()).section(QLatin1Char(' '), 1, 1);
}

} // namespace

TEST_F(KLSFTPAccountTest, TheProgramsAlertNamesTheHostsKeyAndConnectsOnlyWhenTold)
{
    const SshTestServer server;
    SKIP_UNLESS_SERVING(server);
    // Takes away the fixture's own question, which accepts every key, so that the account falls
    // back to the program's alert.
    KLSFTPAccount::setHostKeyQuestion({});
    // The refusal has to come first: accepting stores the key, and a host that is already known
    // would raise no alert in the second round.
    for (const int answer : { 0, 1 }) {
        SCOPED_TRACE(answer);
        const auto presenter = std::make_shared<AnsweringPresenter>(answer);
        KLAlertPresenter::setSharedPresenter(presenter);
        recorder = std::make_shared<SftpRecorder>();
        makeAccount(server.port());
        account->authenticateWithDelegate(recorder);
        ASSERT_TRUE(waitFor(1));
        // Removed before the checks, so a failing ASSERT does not leave this presenter behind for
        // later tests.
        KLAlertPresenter::setSharedPresenter(nullptr);
        ASSERT_EQ(presenter->alerts.size(), 1);
        EXPECT_TRUE(presenter->alerts[0].messageText.contains(QStringLiteral("127.0.0.1 (port %1)").arg(server.port())));
        EXPECT_TRUE(presenter->alerts[0].informativeText.contains(QStringLiteral("ED25519")));
        EXPECT_TRUE(presenter->alerts[0].informativeText.contains(keygenFingerprint(server.hostKeyPath() + QStringLiteral(".pub"))));
        // The answer doubles as the expected count: 0 leaves ended empty, 1 gives one sign-in.
        EXPECT_EQ(recorder->ended.size(), answer) << "the first button does not connect";
        // The hosts file must be missing after the refusal and present after the acceptance, so a
        // refused key is not written down. This relies on a home folder without that file when the
        // test starts.
        EXPECT_EQ(QFile::exists(QDir::homePath() + QStringLiteral("/.ssh/known_hosts")), answer == 1);
    }
}
