#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <chrono>

namespace platform {

inline const QString kDesktopNotificationsErrorDomain = QStringLiteral("pixmosa.platform.DesktopNotifications");

enum DesktopNotificationsErrorCode : qint64 {
    kDesktopNotificationsUnavailable = 1, // no session bus, or no notification server on it
    kDesktopNotificationsFailed = 2,      // the server refused the notification
};

// A short message of the program in the desktop's notification area, through
// the notification server of the session bus (org.freedesktop.Notifications).
// It tells the user what a hint window beside the status item would tell where
// the panel gives no place for one. Main thread only.
class DesktopNotifications
{
public:
    inline static const QString kServiceName = QStringLiteral("org.freedesktop.Notifications");
    inline static const QString kObjectPath = QStringLiteral("/org/freedesktop/Notifications");

    // Shows the message under the program's name for about timeout; the
    // server's id of it.
    static Result<quint32> notify(const QString &applicationName, const QString &summary, const QString &body,
                                  std::chrono::milliseconds timeout);
    // The same with a sound: the server plays the file when it can play
    // sounds (its capability "sound", asked each time); true then, false
    // when the caller is to play it.
    static Result<bool> notifyWithSound(const QString &applicationName, const QString &summary, const QString &body,
                                        std::chrono::milliseconds timeout, const QString &soundFile);
    // Why no notification can be shown now; empty when one can.
    static QString unavailableReason();
};

} // namespace platform
