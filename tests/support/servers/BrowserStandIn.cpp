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
    QNetworkRequest request(url);
    // Redirects are followed here, as a browser does: those to an address
    // of another scheme than the web's go to the desktop.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = network.get(request);
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
        reply->deleteLater();
        const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (target.isEmpty())
            return;
        const QUrl next = reply->url().resolved(target);
        if (next.scheme() == QLatin1String("http") || next.scheme() == QLatin1String("https"))
            follow(next);
        else
            handedToTheDesktop.append(next);
    });
}
