#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

using KLOAuth1Parameters = QList<QPair<QString, QString>>;

// Who signs: the application's consumer key and secret and, once the user
// has one, the token and its secret.
struct KLOAuth1Credentials
{
    QString consumerKey;
    QString consumerSecret;
    QString token;
    QString tokenSecret;
};

// Signs requests by OAuth 1.0 with HMAC-SHA1: the signature covers the
// method, the address without its query, the query's parameters, those of a
// form-encoded body and the protocol's own (oauth_*), and travels in the
// Authorization header. A multipart body is not signed.
class KLOAuth1Signer
{
public:
    explicit KLOAuth1Signer(KLOAuth1Credentials credentials) : mCredentials(std::move(credentials)) {}

    // The Authorization header's value for the request, with a fresh nonce
    // and the present time; extra holds protocol parameters of one step
    // (oauth_callback, oauth_verifier).
    QByteArray authorization(const QByteArray &method, const QUrl &url, const KLOAuth1Parameters &formParameters = {},
                             const KLOAuth1Parameters &extra = {}) const;
    // The same with the nonce and time given.
    QByteArray authorization(const QByteArray &method, const QUrl &url, const KLOAuth1Parameters &formParameters,
                             const KLOAuth1Parameters &extra, const QString &nonce, qint64 timestamp) const;

    // The base64 signature of the request's parameters (every one, oauth_*
    // among them, oauth_signature not).
    static QByteArray signature(const QByteArray &method, const QUrl &url, const KLOAuth1Parameters &parameters,
                                const QString &consumerSecret, const QString &tokenSecret);
    // RFC 3986 percent-encoding: only letters, digits and "-._~" stay.
    static QByteArray encoded(const QString &text);
    // The parameters of an Authorization header "OAuth k="v", ...", decoded.
    static KLOAuth1Parameters headerParameters(const QByteArray &authorization);
    // The parameters of a query or a form-encoded body, decoded.
    static KLOAuth1Parameters formParameters(const QByteArray &form);

private:
    KLOAuth1Credentials mCredentials;
};
