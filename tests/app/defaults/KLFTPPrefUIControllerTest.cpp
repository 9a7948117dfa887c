#include "app/defaults/KLFTPPrefUIController.h"

#include "platform/system/MemorySecretStore.h"
#include "shared/accounts/KLAccountClasses.h"
#include "shared/accounts/KLAppPublishDelegate.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/accounts/KLSFTPAccount.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/SshTestServer.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<KLAccount> serverAccount(const QString &siteId)
{
    return KLAccountClasses::createAccount(siteId, { { kPublishSiteIdKey, siteId }, { kAccountIdKey, QStringLiteral("5") }, { kSiteName, siteId == kFTPSiteId ? kFTP : kSFTP } });
}

class LinkRecorder : public KLAppPublishDelegate
{
public:
    void didEndWithInfo(const QVariantMap &info, KLAccount &) override { links.append(info); }
    void didErrorOccured(const platform::Error &, KLAccount &) override { ++errors; }
    QList<QVariantMap> links;
    int errors = 0;
};

class KLFTPPrefUIControllerTest : public ::testing::Test
{
protected:
    void SetUp() override { platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>()); }
    void TearDown() override
    {
        KLSFTPAccount::setHostKeyQuestion({});
        platform::SecretStore::setShared(nullptr);
    }
};

} // namespace

TEST_F(KLFTPPrefUIControllerTest, ThePortDefaultsBySiteAndAuthenticateWaitsForEveryField)
{
    KLFTPPrefUIController pane;
    pane.loadAccount(serverAccount(kFTPSiteId));
    EXPECT_EQ(pane.portField()->text(), QStringLiteral("21"));
    pane.loadAccount(serverAccount(kSFTPSiteId));
    EXPECT_EQ(pane.portField()->text(), QStringLiteral("22"));
    EXPECT_EQ(pane.passwordField()->echoMode(), QLineEdit::Password);

    struct Case
    {
        QString server, port, user, password;
        bool enabled;
    };
    const Case cases[] = {
        { QStringLiteral("example.org"), QStringLiteral("22"), QStringLiteral("ann"), QStringLiteral("pw"), true },
        { QStringLiteral("example.org"), QStringLiteral("0"), QStringLiteral("ann"), QStringLiteral("pw"), false },
        { QStringLiteral("example.org"), QString(), QStringLiteral("ann"), QStringLiteral("pw"), false },
        { QStringLiteral("example.org"), QStringLiteral("70000"), QStringLiteral("ann"), QStringLiteral("pw"), false },
        { QString(), QStringLiteral("22"), QStringLiteral("ann"), QStringLiteral("pw"), false },
        { QStringLiteral("example.org"), QStringLiteral("22"), QStringLiteral("ann"), QString(), false },
    };
    for (const Case &c : cases) {
        pane.serverField()->setText(c.server);
        pane.portField()->setText(c.port);
        pane.userField()->setText(c.user);
        pane.passwordField()->setText(c.password);
        EXPECT_EQ(pane.authenticateButton()->isEnabled(), c.enabled) << c.port.toStdString() << " " << c.server.toStdString();
    }
}

// Through the pane as the user goes: the server filled in, Authenticate, the
// login folder as first destination, and the example link as a publish gives it.
TEST_F(KLFTPPrefUIControllerTest, AuthenticateSignsInAndTheExampleLinkIsThePublishedOne)
{
    const SshTestServer server;
    SKIP_UNLESS_SERVING(server);
    KLSFTPAccount::setHostKeyQuestion([](const platform::SshHostKey &, KLSFTPAccount &) { return true; });
    const auto account = serverAccount(kSFTPSiteId);
    KLFTPPrefUIController pane;
    pane.resize(460, 520);
    pane.loadAccount(account);
    pane.serverField()->setText(QStringLiteral("127.0.0.1"));
    pane.portField()->setText(QString::number(server.port()));
    pane.userField()->setText(SshTestServer::kUser);
    pane.passwordField()->setText(SshTestServer::kPassword);
    pane.webAddressField()->setText(QStringLiteral("example.org/shots"));
    pane.authenticateButton()->click();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return account->isValidated() || pane.authenticateButton()->isEnabled(); }));
    ASSERT_TRUE(account->isValidated()) << pane.status().toStdString();
    EXPECT_EQ(account->getPropertyforkey(kWebAddress), QStringLiteral("http://example.org/shots"));
    const QString home = QDir(server.home()).canonicalPath();
    ASSERT_EQ(pane.destinations()->count(), 1);
    EXPECT_EQ(pane.destinations()->item(0)->text(), home);
    EXPECT_FALSE(account->getUserDefaultsData()->contains(kUserPassword));

    const QString example = pane.exampleLink();
    QTemporaryDir local;
    const QString name = example.section(QLatin1Char('/'), -1);
    QFile file(local.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("png");
    file.close();
    const auto recorder = std::make_shared<LinkRecorder>();
    account->publishItems({ QVariantMap { { kPublishDocumentKey, QStringLiteral("doc") }, { kPublishImageUrl, file.fileName() } } },
                          account->getCategories().value(0).toMap(), recorder);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !recorder->links.isEmpty() || recorder->errors > 0; }));
    ASSERT_EQ(recorder->links.size(), 1);
    EXPECT_EQ(recorder->links[0].value(QStringLiteral("doc")).toString(), example);

    const QString shots = qEnvironmentVariable("PIXMOSA_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        pane.grab().save(shots + QStringLiteral("/server-pane-light.png"));
        QPalette dark = pane.palette();
        dark.setColor(QPalette::Window, QColor(40, 40, 40));
        dark.setColor(QPalette::WindowText, Qt::white);
        pane.setPalette(dark);
        pane.setAutoFillBackground(true);
        pane.grab().save(shots + QStringLiteral("/server-pane-dark.png"));
    }
}
