/*
 * Turns addresses opened with one of the program's own URL schemes into notifications. Addresses
 * that come before the service has started wait in a list; the launch trigger starts the service,
 * which then sends them on in order of arrival. Later addresses are sent at once. The scheme table
 * drives both the list of accepted schemes and the choice of notification.
 */
#include "app/shell/KLInterAppNotificationService.h"

#include "KLShellLogging.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"

#include <QUrl>

namespace {

// Made by the launch-trigger handler; every one hands its work to the
// program's service in the registry.
class KLInterAppNotificationTrigger : public KLLaunchTriggerInterface
{
public:
    void didTriggerAppLaunchWithInfo(const QVariantMap &info, Completion completion) override
    {
        const auto service
            = KLAppServices::appServices().serviceForKey<KLInterAppNotificationService>(kInterAppNotificationService);
        // The completion must run here too, or the launch would keep waiting for this trigger.
        if (!service) {
            qCWarning(lcShell) << "no service takes the addresses of the program's schemes";
            completion();
            return;
        }
        service->didTriggerAppLaunchWithInfo(info, std::move(completion));
    }
    bool shouldDisableToolbar() const override { return true; }
};

// Registered under the service's name, so a launch list naming the service gets this forwarding
// object, while the state stays in the one service in the registry.
PLATFORM_REGISTER_CLASS(KLLaunchTriggerInterface, KLInterAppNotificationTrigger, "KLInterAppNotificationService");

struct SchemeNotification
{
    QString scheme;
    QString notification;
};

// Built on each call because two of the schemes are put together from configured values. A new
// scheme needs just a new row here.
QList<SchemeNotification> schemeTable()
{
    return {
        { QStringLiteral("db-") + KLValue::dropboxAppKey(), kDropboxAuthNotification },
        { QStringLiteral("pixmosatumblr"), kTumblrAuthNotification },
        { QStringLiteral("com.googleusercontent.apps.") + KLValue::googleDriveClientId(), kGoogleDriveAuthNotification },
    };
}

// The scheme as written in the address; QUrl would lower its case.
QString schemeOf(const QString &address)
{
    const qsizetype colon = address.indexOf(QLatin1Char(':'));
    // Covers text without a colon, text starting with one and malformed addresses; all give an
    // empty scheme.
    if (colon <= 0 || !QUrl(address, QUrl::StrictMode).isValid())
        return {};
    return address.left(colon);
}

} // namespace

QStringList KLInterAppNotificationService::schemes()
{
    QStringList names;
    for (const SchemeNotification &entry : schemeTable())
        names << entry.scheme;
    return names;
}

// The comparison respects case. Each scheme in the table has a fixed part, so the empty result for
// a malformed address never matches.
bool KLInterAppNotificationService::isSchemeAddress(const QString &text)
{
    return schemes().contains(schemeOf(text));
}

void KLInterAppNotificationService::didTriggerAppLaunchWithInfo(const QVariantMap &, Completion completion)
{
    startService();
    completion();
}

void KLInterAppNotificationService::startService()
{
    PLATFORM_ASSERT_MAIN_THREAD();
    // Set before the waiting addresses are sent, so one that arrives while a receiver is handling
    // another goes straight out instead of into the list.
    mStarted = true;
    // Taking the list out first keeps the loop on its own copy and leaves nothing to send twice if
    // the service is started again.
    const QStringList pending = std::exchange(mPending, {});
    for (const QString &address : pending)
        dispatch(address);
}

void KLInterAppNotificationService::didTriggerURLSchemeEvent(const QString &address)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    if (!mStarted) {
        mPending << address;
        return;
    }
    dispatch(address);
}

void KLInterAppNotificationService::dispatch(const QString &address)
{
    const QString scheme = schemeOf(address);
    for (const SchemeNotification &entry : schemeTable()) {
        if (!scheme.isEmpty() && scheme == entry.scheme) {
            // The whole address travels with the notification, so the receiver can read whatever
            // follows the scheme.
            platform::NotificationCenter::defaultCenter().post(
                entry.notification, this, { { kURLSchemeEventURLKey, address } });
            return;
        }
    }
    qCInfo(lcShell).noquote() << "an address of no scheme of the program is ignored";
}
