#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>

// Answers a call made to a fake of the desktop portal as the portal does: the
// call returns the path of its request object at once (from the caller's
// name and the "handle_token" of its options), and the request's Response
// signal with the code and the results follows on the caller's connection,
// from `context`'s thread.
QDBusObjectPath answerPortalRequest(const QDBusMessage &call, const QDBusConnection &bus, const QVariantMap &options, uint code,
                                    const QVariantMap &results, QObject *context);

// The object path the portal gives what a caller names with a token, under
// "/org/freedesktop/portal/desktop/<kind>/" (kind "request" or "session").
QString portalObjectPath(const QDBusMessage &call, const QString &kind, const QString &token);
