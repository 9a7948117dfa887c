/*
 * Feeds addresses to the service that turns sign-in callbacks into notifications, and records what
 * is posted. An address is matched by its scheme; once the service has started it is posted at
 * once, and before that it is kept until the start. Each recorder sees only what is posted during
 * its own lifetime, so it must exist before the address is handed over.
 */
#include "app/shell/KLInterAppNotificationService.h"

#include "shared/values/KLValue.h"

#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

namespace {

// The notifications posted while it lives, with their addresses.
struct PostedNotifications
{
    QStringList names;
    QStringList addresses;
    // The empty name subscribes to every notification, so the callback filters by the name's
    // ending. The token is declared after the lists because members are built in order: the lists
    // exist before the first callback can arrive.
    platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        QString(), [this](const platform::Notification &notification) {
            if (!notification.name.endsWith(QStringLiteral("AuthNotification")))
                return;
            names << notification.name;
            addresses << notification.userInfo.value(kURLSchemeEventURLKey).toString();
        });
};

} // namespace

TEST(KLInterAppNotificationService, EachSchemePostsItsNotificationAndAnyOtherNothing)
{
    // A service of the test's own: the program's one is started once per launch.
    KLInterAppNotificationService service;
    // Started first, since an address that comes earlier would be held back and the recorder would
    // stay empty.
    service.startService();
    // The scheme contains the program's own key, so it is built from the same value the service
    // uses and not written out.
    const QString dropbox = QStringLiteral("db-") + KLValue::dropboxAppKey() + QStringLiteral("://1/connect?oauth_token=t");
    const QString google = QStringLiteral("com.googleusercontent.apps.") + KLValue::googleDriveClientId()
        + QStringLiteral(":/oauth2redirect?code=c");
    const std::pair<QString, QString> cases[] = {
        { dropbox, kDropboxAuthNotification },
        { QStringLiteral("pixmosatumblr://callback?oauth_verifier=v"), kTumblrAuthNotification },
        { google, kGoogleDriveAuthNotification },
        { QStringLiteral("pixmosatumblrx://callback"), QString() },
        { QStringLiteral("PixmosaTumblr://callback"), QString() },
        { QStringLiteral("db-otherkey0000000://1/connect"), QString() },
        { QStringLiteral("https://www.example.org/"), QString() },
        { QStringLiteral("not an address"), QString() },
    };
    // The refused addresses include near misses: a scheme with one letter more, the right scheme
    // in other capitals, and a db- scheme with another key. Matching is therefore exact and
    // case-sensitive, not by prefix.
    for (const auto &[address, notification] : cases) {
        PostedNotifications posted;
        service.didTriggerURLSchemeEvent(address);
        if (notification.isEmpty()) {
            EXPECT_TRUE(posted.names.isEmpty()) << qPrintable(address);
            EXPECT_FALSE(KLInterAppNotificationService::isSchemeAddress(address)) << qPrintable(address);
            continue;
        }
        EXPECT_EQ(posted.names, QStringList { notification }) << qPrintable(address);
        EXPECT_EQ(posted.addresses, QStringList { address });
        EXPECT_TRUE(KLInterAppNotificationService::isSchemeAddress(address));
    }
}

TEST(KLInterAppNotificationService, AddressesThatComeBeforeTheStartArePostedWhenItStarts)
{
    // A service of the test's own: the program's one is started once per launch.
    KLInterAppNotificationService service;
    PostedNotifications posted;
    service.didTriggerURLSchemeEvent(QStringLiteral("pixmosatumblr://early"));
    EXPECT_TRUE(posted.names.isEmpty());

    bool completed = false;
    // The launch trigger starts the service, posts what was held and reports completion, all
    // before it returns.
    service.didTriggerAppLaunchWithInfo({}, [&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_EQ(posted.names, QStringList { kTumblrAuthNotification });
    // A second start must not post the held address again, so the count stays at 1.
    service.startService();
    EXPECT_EQ(posted.names.size(), 1);
}
