/*
 * Builds the request path from the caller's bus name and token, returns it for the method call's
 * answer, and queues the Response signal for that path to the same caller.
 */
#include "testsupport/PortalAnswer.h"

#include <QTimer>

QString portalObjectPath(const QDBusMessage &call, const QString &kind, const QString &token)
{
    // Drops the leading colon and turns dots into underscores: ":1.42" with kind "request" and
    // token "t" gives "/org/freedesktop/portal/desktop/request/1_42/t".
    QString sender = call.service().mid(1);
    sender.replace(u'.', u'_');
    return QStringLiteral("/org/freedesktop/portal/desktop/%1/%2/%3").arg(kind, sender, token);
}

QDBusObjectPath answerPortalRequest(const QDBusMessage &call, const QDBusConnection &bus, const QVariantMap &options, uint code,
                                    const QVariantMap &results, QObject *context)
{
    const QString path = portalObjectPath(call, QStringLiteral("request"), options.value(QStringLiteral("handle_token")).toString());
    QDBusMessage response = QDBusMessage::createTargetedSignal(call.service(), path, QStringLiteral("org.freedesktop.portal.Request"),
                                                               QStringLiteral("Response"));
    response << code << results;
    // After the answer to the call, as the portal does.
    QTimer::singleShot(0, context, [bus, response] { QDBusConnection(bus).send(response); });
    return QDBusObjectPath(path);
}
