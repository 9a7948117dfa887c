#pragma once

#include "platform/network/HttpRequest.h"
#include "platform/network/HttpResponse.h"
#include "platform/network/LoopbackHttpServer.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <memory>

// The blog service on 127.0.0.1 as the plug-in sees it: OAuth 1 sign-in
// (request token, the page the browser is sent to, which the user allows at
// once and which sends the browser on to the program's callback address,
// access token) and the API (the user's blogs, posts), each
// call refused with 401 unless its HMAC-SHA1 signature is right for the
// consumer secret and the token the call names.
class FakeBlogService
{
public:
    struct Post
    {
        QString blog;
        QString type;
        QString caption;
        QString fileName;
        QString contentType;
        QByteArray data;
    };

    FakeBlogService();

    QUrl oauthBase() const;
    QUrl apiBase() const;
    // Sends the blog plug-in to this service; false when a setting was refused.
    bool pointThePluginHere() const;

    // What the service takes the application to be.
    QString consumerSecret;
    QJsonArray blogs;
    // The request token it gave and the verifier its page hands the browser.
    QString requestToken;
    QString verifier = QStringLiteral("verifier-42");
    // The user's token once the verifier was traded.
    QString accessToken = QStringLiteral("access-7");
    QString accessSecret = QStringLiteral("access-secret-7");
    QList<Post> posts;
    // Calls refused, by path.
    QStringList refused;

private:
    platform::HttpResponse answer(const platform::HttpRequest &request);
    // The token secret the call's token stands for; none when it stands for none.
    std::optional<QString> tokenSecretOf(const QString &token) const;
    bool signedRight(const platform::HttpRequest &request, const QString &tokenSecret) const;
    platform::HttpResponse authorizePage(const platform::HttpRequest &request);
    platform::HttpResponse post(const platform::HttpRequest &request, const QString &blog);
    platform::HttpResponse refuse(const platform::HttpRequest &request, const QString &detail);

    QString mRequestSecret;
    int mIssued = 0;
    std::unique_ptr<platform::LoopbackHttpServer> mServer;
};
