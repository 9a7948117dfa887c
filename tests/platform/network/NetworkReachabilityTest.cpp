/*
 * Checks the ways of telling whether the network can be reached against what the machine itself
 * shows. The routing back-end is compared with a separate reading of /proc, and the NetworkManager
 * one is only asked to answer, where it runs. The choice of back-end goes through an environment
 * variable and a shared instance, both global to the process, so the test that sets them has to
 * put them back.
 */
#include "platform/network/NetworkReachability.h"
#include "platform/network/NetworkManagerReachability.h"
#include "platform/network/NullReachability.h"
#include "platform/network/RouteReachability.h"
#include "platform/network/TestReachability.h"

#include "testsupport/LogCapture.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Whether the kernel's own tables, as /proc shows them, hold a default route.
bool procHasDefaultRoute()
{
    QFile ipv4(QStringLiteral("/proc/net/route"));
    if (ipv4.open(QIODevice::ReadOnly)) {
        // The first line holds the column titles.
        ipv4.readLine();
        while (!ipv4.atEnd()) {
            const QList<QByteArray> fields = ipv4.readLine().simplified().split(' ');
            // Column 1 is the destination and column 7 the mask, both in hexadecimal. Only a row
            // with both at zero is a default route; one for a local network has a mask such as
            // 00FFFFFF. The size check comes first so that a short line is not indexed past its
            // end.
            if (fields.size() > 7 && fields[1] == "00000000" && fields[7] == "00000000")
                return true;
        }
    }
    QFile ipv6(QStringLiteral("/proc/net/ipv6_route"));
    if (ipv6.open(QIODevice::ReadOnly)) {
        while (!ipv6.atEnd()) {
            const QList<QByteArray> fields = ipv6.readLine().simplified().split(' ');
            // A default route: destination ::/0 through a device other than the loopback one.
            if (fields.size() > 9 && fields[0] == QByteArray(32, '0') && fields[1] == "00" && fields[9] != "lo")
                return true;
        }
    }
    return false;
}

TEST(NetworkReachability, TheRoutingTableIsReadAsTheKernelShowsIt)
{
    ASSERT_TRUE(platform::RouteReachability::unavailableReason().isEmpty()) << platform::RouteReachability::unavailableReason().toStdString();
    // Both sides read the live table, so a route that comes or goes between the two calls would
    // make them differ.
    EXPECT_EQ(platform::RouteReachability::hasDefaultRoute(), procHasDefaultRoute());
    platform::RouteReachability route;
    EXPECT_EQ(route.isReachable(), procHasDefaultRoute());
}

TEST(NetworkReachability, NetworkManagersStateIsReadWhereItRuns)
{
    const QString reason = platform::NetworkManagerReachability::unavailableReason();
    if (!reason.isEmpty())
        GTEST_SKIP() << "NetworkManager does not run here: " << reason.toStdString();
    platform::NetworkManagerReachability manager;
    EXPECT_EQ(manager.name(), QStringLiteral("networkmanager"));
    // What NetworkManager says may be anything; that it answers is what counts here.
    SUCCEED() << "reachable: " << manager.isReachable();
}

TEST(NetworkReachability, TheBackendIsChosenByTheOverrideAndTheNullOneCountsAsReachable)
{
    struct Case
    {
        const char *override;
        QString name;
    };
    for (const Case &each : { Case { "test", QStringLiteral("test") }, Case { "null", QStringLiteral("null") }, Case { "route", QStringLiteral("route") } }) {
        qputenv("PIXMOSA_BACKEND_REACHABILITY", each.override);
        // Drops the shared instance, so the next shared() chooses anew from the variable just set.
        platform::NetworkReachability::setShared(nullptr);
        // Set up before shared() is called, so that it catches what the choice logs.
        testsupport::LogCapture log;
        EXPECT_EQ(platform::NetworkReachability::shared().name(), each.name);
        if (each.name == QStringLiteral("null")) {
            EXPECT_TRUE(platform::NetworkReachability::shared().isReachable());
            EXPECT_FALSE(log.messagesContaining(QStringLiteral("cannot be told")).isEmpty());
        }
    }
    qunsetenv("PIXMOSA_BACKEND_REACHABILITY");
    platform::NetworkReachability::setShared(nullptr);
    EXPECT_NE(platform::NetworkReachability::shared().name(), QStringLiteral("test")) << "never chosen unless named";
    // Leaves no instance behind that a later test would take over.
    platform::NetworkReachability::setShared(nullptr);
}

TEST(NetworkReachability, EachChangeIsToldOnce)
{
    platform::TestReachability test;
    QSignalSpy changes(&test, &platform::NetworkReachability::reachabilityChanged);
    // Setting true first changes nothing, as the object starts out reachable, and neither does the
    // second false. Four calls thus give two signals: false, then true.
    for (const bool reachable : { true, false, false, true })
        test.setReachable(reachable);
    ASSERT_EQ(changes.size(), 2);
    EXPECT_FALSE(changes[0][0].toBool());
    EXPECT_TRUE(changes[1][0].toBool());
}

} // namespace
