#pragma once

#include "QFReachability/QFReachabilityExport.h"

#include <QPointer>
#include <QString>

namespace platform {
class NetworkReachability;
}

// Posted on the default notification center, on the main thread, with the
// shared QFReachability as its sender, whenever reachability changes.
inline const QString kQFReachability_NetworkStatusChangedNotification
    = QStringLiteral("kQFReachability_NetworkStatusChangedNotification");

// Whether the internet can be reached now, as the desktop's network tells it
// (platform::NetworkReachability, as shared when first asked). One object
// serves the process; main thread.
class QFREACHABILITY_EXPORT QFReachability
{
public:
    static QFReachability &sharedReachability();

    bool isInternetReachable() const;

    QFReachability(const QFReachability &) = delete;
    QFReachability &operator=(const QFReachability &) = delete;

private:
    QFReachability();
    void followNetwork();

    QPointer<platform::NetworkReachability> mFollowed;
};

extern "C" {
// The library's version: 1.0, and its identification string, null-terminated.
QFREACHABILITY_EXPORT extern const double QFReachabilityVersionNumber;
QFREACHABILITY_EXPORT extern const char QFReachabilityVersionString[];
}
