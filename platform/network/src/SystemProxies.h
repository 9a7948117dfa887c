#pragma once

#include <QNetworkProxyFactory>

namespace platform {

// The proxies of the environment and the desktop, asked afresh for every
// request, so that a change of the settings holds from the next request on.
class SystemProxies final : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override { return systemProxyForQuery(query); }
};

} // namespace platform
