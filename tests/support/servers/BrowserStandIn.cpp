#include "testsupport/BrowserStandIn.h"

#include <QNetworkReply>

platform::Error BrowserStandIn::openURL(const QUrl &url)
{
    opened.append(url);
    if (follows)
        follow(url);
    return {};
}

void BrowserStandIn::follow(const QUrl &url)
{
    QNetworkReply *reply = network.get(QNetworkRequest(url));
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}
