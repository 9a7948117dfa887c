/*
 * Connects an SFTP account to a local SSH server and answers the host key sheet from a timer, once
 * by refusing and once by trusting. The account asks its question through a static hook, the sheet
 * blocks in its own loop until a button is clicked, and the delegate then counts a success or a
 * failure. The expected fingerprint and the entry in known_hosts are checked with ssh-keygen,
 * independently of the program's own code.
 */
#include "app/publishing/KLSSHHostKeySheet.h"

#include "platform/system/MemorySecretStore.h"
#include "shared/accounts/KLAppPublishDelegate.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/accounts/KLSFTPAccount.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/SshTestServer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class Outcome : public KLAppPublishDelegate
{
public:
    // The two counters tell success from failure, and their sum tells the waiting test that an
    // answer has come.
    void didEndWithInfo(const QVariantMap &, KLAccount &) override { ++ended; }
    void didErrorOccured(const platform::Error &, KLAccount &) override { ++failed; }
    int ended = 0;
    int failed = 0;
};

QString keygen(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("ssh-keygen"), arguments);
    // Waits without a time limit. If the program cannot be started, the output is simply empty.
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// The sheet the account's question puts up names the key as ssh-keygen does;
// "Do Not Connect" writes nothing, "Connect" adds the host once.
TEST(KLSSHHostKeySheetTest, TheSheetShowsTheFingerprintAndOnlyConnectTrustsTheHost)
{
    const SshTestServer server;
    SKIP_UNLESS_SERVING(server);
    // Keeps the account's password in memory and out of the desktop's own secret store.
    platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
    KLSFTPAccount::setHostKeyQuestion(&KLSSHHostKeySheet::askToTrust);
    // ssh-keygen -l prints the key's length, the fingerprint, the comment and the type, parted by
    // spaces; field 1, counted from 0, is the fingerprint.
    const QString expected = keygen({ QStringLiteral("-l"), QStringLiteral("-f"), server.hostKeyPath() + QStringLiteral(".pub") }).section(QLatin1Char(' '), 1, 1);
    const QString knownHosts = QDir::homePath() + QStringLiteral("/.ssh/known_hosts");
    // Refusing comes first: once the host is trusted, the second connection would have no question
    // to ask.
    for (const bool trust : { false, true }) {
        SCOPED_TRACE(trust);
        const auto account = std::make_shared<KLSFTPAccount>();
        account->initializeAccountInfo({ { kPublishSiteIdKey, kSFTPSiteId }, { kAccountIdKey, QStringLiteral("4") }, { kSiteName, kSFTP }, { KProtocolURL, QStringLiteral("127.0.0.1") }, { kProtocolPortNumber, QString::number(server.port()) }, { kUserName, SshTestServer::kUser }, { kUserPassword, SshTestServer::kPassword } });
        const auto outcome = std::make_shared<Outcome>();
        QString shown;
        QString title;
        // The sheet runs its own loop: it is answered from inside it.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
            auto *sheet = dynamic_cast<KLSSHHostKeySheet *>(QApplication::activeModalWidget());
            // The timer fires every 5 ms, and until the sheet is up there is nothing to answer.
            if (!sheet)
                return;
            // Stopped before the click, so that the sheet is answered just once.
            answer.stop();
            shown = sheet->fingerprintLabel()->text();
            title = sheet->windowTitle();
            const QString shots = qEnvironmentVariable("PIXMOSA_SCREENSHOT_DIR");
            if (!shots.isEmpty())
                sheet->grab().save(shots + QStringLiteral("/host-key-sheet.png"));
            (trust ? sheet->trustButton() : sheet->refuseButton())->click();
        });
        answer.start(5);
        account->authenticateWithDelegate(outcome);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return outcome->ended + outcome->failed > 0; }));
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(title, QStringLiteral("127.0.0.1 (port %1)").arg(server.port()));
        EXPECT_EQ(outcome->ended, trust ? 1 : 0);
        EXPECT_EQ(QFile::exists(knownHosts), trust);
    }
    QFile file(knownHosts);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each entry is one line, so one line break means one entry.
    EXPECT_EQ(file.readAll().count('\n'), 1);
    EXPECT_FALSE(keygen({ QStringLiteral("-F"), QStringLiteral("[127.0.0.1]:%1").arg(server.port()), QStringLiteral("-f"), knownHosts }).isEmpty());
    // The hook and the store are shared by the whole process, so they are reset for the tests that
    // follow.
    KLSFTPAccount::setHostKeyQuestion({});
    platform::SecretStore::setShared(nullptr);
}
