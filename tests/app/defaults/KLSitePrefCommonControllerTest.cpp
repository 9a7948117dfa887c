#include "app/defaults/KLSitePrefCommonController.h"

#include "platform/foundation/NotificationCenter.h"
#include "shared/accounts/KLAccount.h"
#include "shared/accounts/KLAccountClasses.h"
#include "shared/accounts/KLPublishSites.h"
#include "testsupport/EventLoopWait.h"

#include <QCheckBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// A pane of a site with the box and a default of 0, counting the proxy
// check's outcomes.
class CountingPane : public KLSitePrefCommonController
{
public:
    CountingPane() : KLSitePrefCommonController(nullptr) { setOpenURLAfterPublishingBox(&box); }
    int defaulURLPublishingValue() const override { return 0; }
    void continueAuthentication() override { ++continued; }
    void cancelAuthentication() override { ++cancelled; }
    QCheckBox box;
    int continued = 0;
    int cancelled = 0;
};

std::shared_ptr<KLAccount> youTubeAccount(const QString &id)
{
    return KLAccountClasses::createAccount(kYouTubeSiteId, { { kPublishSiteIdKey, kYouTubeSiteId }, { kAccountIdKey, id } });
}

} // namespace

TEST(KLSitePrefCommonControllerTest, TheBoxShowsTheAccountsEntryAndOnlyTheShownAccountsChangesReachIt)
{
    CountingPane pane;
    const auto shown = youTubeAccount(QStringLiteral("1"));
    const auto other = youTubeAccount(QStringLiteral("2"));
    shown->getAccountInfo().remove(kOpenURLAfterPublishing);
    pane.loadAccount(shown, nullptr);
    pane.refreshUI();
    EXPECT_EQ(shown->getPropertyforkey(kOpenURLAfterPublishing), 0);
    EXPECT_FALSE(pane.box.isChecked());

    pane.box.setChecked(true);
    EXPECT_EQ(shown->getPropertyforkey(kOpenURLAfterPublishing).toInt(), 1);

    auto &center = platform::NotificationCenter::defaultCenter();
    center.post(kPublishPropertyChangedNotification, other.get(), { { kOpenURLAfterPublishing, 0 } });
    EXPECT_TRUE(pane.box.isChecked());
    EXPECT_FALSE(other->getAccountInfo().contains(QStringLiteral("Marker")));
    center.post(kPublishPropertyChangedNotification, shown.get(), { { kOpenURLAfterPublishing, 0 }, { QStringLiteral("Marker"), 7 } });
    EXPECT_FALSE(pane.box.isChecked());
    EXPECT_EQ(shown->getPropertyforkey(QStringLiteral("Marker")), 7);
}

// The check goes on once the address answers.
TEST(KLSitePrefCommonControllerTest, TheProxyCheckGoesOnWhenTheSiteAnswers)
{
    QTcpServer site;
    ASSERT_TRUE(site.listen(QHostAddress::LocalHost));
    QObject::connect(&site, &QTcpServer::newConnection, &site, [&site] {
        QTcpSocket *socket = site.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
            socket->disconnectFromHost();
        });
    });
    const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(site.serverPort());
    CountingPane pane;
    pane.loadAccount(youTubeAccount(QStringLiteral("1")), nullptr);
    EXPECT_EQ(pane.getUrlToBeTested(), QStringLiteral("http://www.youtube.com/"));
    pane.checkForProxyStatusWithURL(address);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return pane.continued > 0 || pane.cancelled > 0; }));
    EXPECT_EQ(pane.continued, 1);
    EXPECT_EQ(pane.cancelled, 0);
}
