/*
 * Shows desktop notifications through blocking calls on the session bus. Both public calls end in
 * sendNotification, which asks unavailableReason before it sends; notifyWithSound first asks for
 * the server's capabilities, to decide on the sound hint. A message that cannot be shown is logged
 * and returned as an error by notificationError.
 */
#include "platform/tray/DesktopNotifications.h"

#include "platform/system/BusServices.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QLoggingCategory>
#include <QStringList>
#include <QVariantMap>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcTray, "pixmosa.platform.tray")

const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

Error notificationError(qint64 code, const QString &description)
{
    qCInfo(lcTray).noquote() << description;
    return Error::make(kDesktopNotificationsErrorDomain, code, description);
}

bool serverPlaysSounds()
{
    const QDBusMessage call = QDBusMessage::createMethodCall(DesktopNotifications::kServiceName, DesktopNotifications::kObjectPath,
                                                             kInterface, QStringLiteral("GetCapabilities"));
    // An error reply, or one of another type, leaves the reply invalid and counts as no sound
    // support, so the caller is told to play the file.
    const QDBusReply<QStringList> reply = QDBusConnection::sessionBus().call(call);
    return reply.isValid() && reply.value().contains(QStringLiteral("sound"));
}

Result<quint32> sendNotification(const QString &applicationName, const QString &summary, const QString &body,
                                 std::chrono::milliseconds timeout, const QVariantMap &hints)
{
    // Checked first so that an absent service gets its own error code, apart from a Notify call
    // that fails.
    const QString reason = DesktopNotifications::unavailableReason();
    if (!reason.isEmpty())
        return notificationError(kDesktopNotificationsUnavailable, reason);
    // D-Bus matches arguments by exact type, so the casts matter: timeout.count() is a 64-bit
    // number, and 5000 ms must travel as a 32-bit 5000. The zero id asks for a new notification
    // instead of replacing one.
    QDBusMessage call = QDBusMessage::createMethodCall(DesktopNotifications::kServiceName, DesktopNotifications::kObjectPath,
                                                       kInterface, QStringLiteral("Notify"));
    // app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout
    call << applicationName << quint32(0) << QString() << summary << body << QStringList() << hints << qint32(timeout.count());
    const QDBusReply<quint32> reply = QDBusConnection::sessionBus().call(call);
    if (!reply.isValid())
        return notificationError(kDesktopNotificationsFailed,
                                 QStringLiteral("The notification was not shown: %1").arg(reply.error().message()));
    return reply.value();
}

} // namespace

QString DesktopNotifications::unavailableReason()
{
    return BusServices::unavailableReason(QDBusConnection::sessionBus(), kServiceName);
}

Result<quint32> DesktopNotifications::notify(const QString &applicationName, const QString &summary,
                                             const QString &body, std::chrono::milliseconds timeout)
{
    return sendNotification(applicationName, summary, body, timeout, {});
}

Result<bool> DesktopNotifications::notifyWithSound(const QString &applicationName, const QString &summary, const QString &body,
                                                   std::chrono::milliseconds timeout, const QString &soundFile)
{
    // One answer decides both the hint and the result, so the two cannot disagree. Without the
    // capability the message goes out with no hint and the result is false; if sending fails, the
    // error is returned instead.
    const bool plays = serverPlaysSounds();
    QVariantMap hints;
    if (plays)
        hints.insert(QStringLiteral("sound-file"), soundFile);
    const Result<quint32> shown = sendNotification(applicationName, summary, body, timeout, hints);
    if (!shown)
        return shown.error();
    return plays;
}

} // namespace platform
