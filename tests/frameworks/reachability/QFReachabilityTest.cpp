/*
 * Switches a test network off and on and checks both the current answer and the notifications
 * posted for it.
 */
#include "QFReachability/QFReachability.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/network/NetworkReachability.h"
#include "platform/network/TestReachability.h"

#include <gtest/gtest.h>

namespace {

TEST(QFReachability, FollowsTheNetworkAndPostsEachChangeOnce)
{
    // Set before the shared network is asked for, as the reference cast below throws std::bad_cast
    // if that object is not a TestReachability.
    qputenv("PIXMOSA_BACKEND_REACHABILITY", "test");
    auto &network = dynamic_cast<platform::TestReachability &>(platform::NetworkReachability::shared());
    QFReachability &reachability = QFReachability::sharedReachability();
    QList<bool> heard;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        kQFReachability_NetworkStatusChangedNotification, &reachability,
        [&](const platform::Notification &) { heard.append(reachability.isInternetReachable()); });

    EXPECT_TRUE(reachability.isInternetReachable());
    network.setReachable(false);
    // The repeated false changes nothing, so only one false may be heard.
    network.setReachable(false);
    EXPECT_FALSE(reachability.isInternetReachable());
    network.setReachable(true);
    EXPECT_EQ(heard, QList<bool>({ false, true }));
}

} // namespace
