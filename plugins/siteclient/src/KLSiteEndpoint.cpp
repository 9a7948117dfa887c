/*
 * Chooses the web address a site is reached at and joins paths to it. An address in the user
 * defaults replaces the built-in one only when it passes isAcceptable; the built-in one is
 * returned unchecked.
 */
#include "siteclient/KLSiteEndpoint.h"

#include "platform/foundation/UserDefaults.h"

#include <QHostAddress>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcSiteEndpoint, "pixmosa.plugins.endpoint")
}

bool KLSiteEndpoint::isAcceptable(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") && QHostAddress(url.host()).isLoopback();
}

QUrl KLSiteEndpoint::url(const QString &defaultsKey, const QString &builtIn)
{
    const QString chosen = platform::UserDefaults::standardUserDefaults().stringForKey(defaultsKey);
    if (chosen.isEmpty())
        return QUrl(builtIn);
    const QUrl address(chosen, QUrl::StrictMode);
    if (isAcceptable(address))
        return address;
    qCWarning(lcSiteEndpoint) << "Ignoring" << defaultsKey << "(neither https nor http to 127.0.0.1):"
                              << address.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    return QUrl(builtIn);
}

QUrl KLSiteEndpoint::resolved(const QUrl &base, const QString &path)
{
    QUrl address = base;
    QString basePath = address.path();
    // A base path "/v1" with path "a" gives "/v1/a"; an empty base path gives "/a".
    if (!basePath.endsWith(QLatin1Char('/')))
        basePath += QLatin1Char('/');
    address.setPath(basePath + path);
    return address;
}
