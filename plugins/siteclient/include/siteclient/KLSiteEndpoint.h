#pragma once

#include <QString>
#include <QUrl>

// Where a plug-in reaches its service: the address of the build, unless the
// user defaults name another under the plug-in's key. Another address is
// taken only when it is https, or http to the loopback address (a server
// of this machine that plays the service); any other is logged and left.
class KLSiteEndpoint
{
public:
    static QUrl url(const QString &defaultsKey, const QString &builtIn);
    static bool isAcceptable(const QUrl &url);
    // The address with path appended to its own (which ends with "/").
    static QUrl resolved(const QUrl &base, const QString &path);
};
