// The Avahi back-end under the advertiser and the browser, against an
// avahi-daemon of the test's own on a private system bus. Where such a
// daemon cannot start here (no dbus-daemon, no avahi-daemon, no right to run
// one, no multicast interface), the test is skipped and says why.

#include "PairingRecorders.h"

#include "Peerwick/QFDeviceAdvertiser.h"
#include "Peerwick/QFDeviceBrowser.h"
#include "Peerwick/QFDeviceSession.h"

#include "platform/network/AvahiServiceDiscovery.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/PrivateBus.h"

#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace peerwicktest;

namespace {

const QByteArray kAvahiConfig = R"([server]
use-ipv4=yes
use-ipv6=no
enable-dbus=yes
ratelimit-interval-usec=1000000
ratelimit-burst=1000
[wide-area]
enable-wide-area=no
[publish]
publish-hinfo=no
publish-workstation=no
[reflector]
enable-reflector=no
)";

// An avahi-daemon with a configuration of its own, on the system bus the
// environment names, ended when the object goes.
class PrivateAvahiDaemon
{
public:
    PrivateAvahiDaemon()
    {
        QFile config(mDir.filePath(QStringLiteral("avahi-daemon.conf")));
        if (!config.open(QIODevice::WriteOnly) || config.write(kAvahiConfig) != kAvahiConfig.size()) {
            mReason = QStringLiteral("its configuration cannot be written");
            return;
        }
        config.close();
        start();
    }
    ~PrivateAvahiDaemon() { stop(); }

    void start()
    {
        mLog.clear();
        mDaemon.setProcessChannelMode(QProcess::MergedChannels);
        mDaemon.start(QStringLiteral("avahi-daemon"), { QStringLiteral("--no-drop-root"), QStringLiteral("--no-chroot"), QStringLiteral("--no-rlimits"), QStringLiteral("-f"), mDir.filePath(QStringLiteral("avahi-daemon.conf")) });
        const bool started = testsupport::processEventsUntil([this] {
            mLog += QString::fromUtf8(mDaemon.readAll());
            return mLog.contains(QStringLiteral("Server startup complete")) || mDaemon.state() == QProcess::NotRunning;
        });
        if (!started || !mLog.contains(QStringLiteral("Server startup complete")))
            mReason = QStringLiteral("avahi-daemon did not start: %1 %2").arg(mDaemon.errorString(), mLog.trimmed());
    }
    void stop()
    {
        if (mDaemon.state() == QProcess::NotRunning)
            return;
        mDaemon.terminate();
        if (!mDaemon.waitForFinished(5000))
            mDaemon.kill();
        mDaemon.waitForFinished(5000);
    }
    // Why it does not serve; empty when it does.
    const QString &reason() const { return mReason; }

private:
    QTemporaryDir mDir;
    QProcess mDaemon;
    QString mLog;
    QString mReason;
};

// What avahi-browse resolves of the type, in its parsable form.
QStringList browseWithAvahiTools(const QString &type)
{
    QProcess browse;
    browse.start(QStringLiteral("avahi-browse"), { QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("-p"), type });
    if (!browse.waitForFinished(20000))
        browse.kill();
    return QString::fromUtf8(browse.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

std::shared_ptr<QFDeviceAdvertiser> advertiserOf(const QString &peerID, const std::shared_ptr<AdvertiserEvents> &events,
                                                 const std::shared_ptr<platform::ServiceDiscovery> &discovery)
{
    const auto device = std::make_shared<QFDevice>(peerID, QStringLiteral("1.0"));
    auto advertiser = QFDeviceAdvertiser::make(device, QStringLiteral("_kelvano._tcp"),
                                               QFDeviceSession::make(device, QFDeviceSession::QFDeviceSessionTypeAdvertiser), discovery);
    advertiser->setDelegate(events);
    return advertiser;
}

} // namespace

TEST(AvahiDiscovery, PublishesResolvesThroughAvahiBrowseAndAdoptsTheNameGivenInACollision)
{
    PrivateBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << "no dbus-daemon for a private system bus";
    bus.useAsSystemBus();
    PrivateAvahiDaemon daemon;
    if (!daemon.reason().isEmpty())
        GTEST_SKIP() << qPrintable(daemon.reason());
    ASSERT_EQ(platform::AvahiServiceDiscovery::unavailableReason(), QString());
    const auto avahi = std::make_shared<platform::AvahiServiceDiscovery>();

    auto studioEvents = std::make_shared<AdvertiserEvents>();
    auto studio = advertiserOf(QStringLiteral("Studio"), studioEvents, avahi);
    studio->startAdvertising();
    ASSERT_TRUE(studioEvents->waitFor(QStringLiteral("published Studio"))) << qPrintable(studioEvents->events.join(u','));
    const QString resolved = QStringLiteral("=;lo;IPv4;1\\.0-sup-Studio;_kelvano._tcp;local;");
    const QStringList lines = browseWithAvahiTools(QStringLiteral("_kelvano._tcp"));
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString &l) { return l.startsWith(resolved); });
    ASSERT_NE(line, lines.end()) << qPrintable(lines.join(u'\n'));
    EXPECT_TRUE(line->endsWith(QStringLiteral(";127.0.0.1;%1;").arg(studio->port()))) << qPrintable(*line);

    // Another computer of the same name: Avahi's alternative, adopted as its peer id.
    auto twinEvents = std::make_shared<AdvertiserEvents>();
    auto twin = advertiserOf(QStringLiteral("Studio"), twinEvents, avahi);
    twin->startAdvertising();
    ASSERT_TRUE(twinEvents->waitFor(QStringLiteral("published Studio #2"))) << qPrintable(twinEvents->events.join(u','));
    EXPECT_EQ(twin->advertisedDevice()->peerID(), QStringLiteral("Studio #2"));

    // The browsing side finds and resolves both through the daemon.
    const auto phone = std::make_shared<QFDevice>(QStringLiteral("Phone"), QStringLiteral("1.5"));
    auto browserEvents = std::make_shared<BrowserEvents>();
    auto browser = QFDeviceBrowser::make(phone, QStringLiteral("_kelvano._tcp"),
                                         QFDeviceSession::make(phone, QFDeviceSession::QFDeviceSessionTypeBrowser), avahi);
    browser->setDelegate(browserEvents);
    browser->startBrowsing();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return browser->nearbyDevices().size() == 2; }))
        << qPrintable(browserEvents->events.join(u','));
    const qsizetype index = browser->indexForDevice(QFDevice(QStringLiteral("Studio"), QString()));
    ASSERT_NE(index, QFDeviceBrowser::kNotFound);
    EXPECT_EQ(browser->nearbyDevices().at(index)->port(), studio->port());

    // The daemon goes away and comes back: the service is withdrawn, then published anew.
    daemon.stop();
    EXPECT_TRUE(studioEvents->waitFor(QStringLiteral("stopped")));
    EXPECT_FALSE(studio->isPublished());
    studioEvents->events.clear();
    daemon.start();
    ASSERT_EQ(daemon.reason(), QString());
    EXPECT_TRUE(studioEvents->waitFor(QStringLiteral("published Studio"))) << qPrintable(studioEvents->events.join(u','));

    browser->stopBrowsing();
    studio->stopAdvertising();
    twin->stopAdvertising();
}
