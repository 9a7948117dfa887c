/*
 * Builds the OAuth 1.0 Authorization header and reads such headers and form bodies back into
 * parameter lists. authorization() gathers the protocol's parameters, has signature() compute the
 * HMAC over them together with the form's and the query's, and then appends the result as
 * oauth_signature. Encoding and decoding go through shared helpers, since signer and verifier must
 * arrive at the same bytes. The only state is the credentials, which no method here changes.
 */
#include "siteclient/KLOAuth1Signer.h"

#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QUrlQuery>

#include <algorithm>

namespace {

QString nonce()
{
    // Two 64-bit numbers from the system's generator give at most 26 characters in base 36, all
    // digits and lower-case letters, so the nonce needs no escaping.
    const quint64 high = QRandomGenerator::system()->generate64();
    const quint64 low = QRandomGenerator::system()->generate64();
    return QString::number(high, 36) + QString::number(low, 36);
}

// The address as the signature covers it: scheme and host in lower case, the
// port only when it is not the scheme's own, no query and no fragment.
QByteArray baseAddress(const QUrl &url)
{
    QUrl base = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    const bool defaultPort = (base.scheme() == QLatin1String("http") && base.port() == 80)
        || (base.scheme() == QLatin1String("https") && base.port() == 443);
    if (defaultPort)
        base.setPort(-1);
    return base.toEncoded();
}

QString decoded(const QByteArray &text)
{
    // Plus signs must become spaces before the percent-decoding, or an encoded plus would be lost
    // too: "a+b%2Bc" gives "a b+c".
    QByteArray spaced = text;
    spaced.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(spaced));
}

} // namespace

QByteArray KLOAuth1Signer::encoded(const QString &text)
{
    // The text is encoded as UTF-8 bytes with upper-case hex digits, and a space becomes "%20",
    // never a plus.
    return text.toUtf8().toPercentEncoding(QByteArray(), QByteArrayLiteral("~"));
}

KLOAuth1Parameters KLOAuth1Signer::formParameters(const QByteArray &form)
{
    KLOAuth1Parameters parameters;
    for (const QByteArray &pair : form.split('&')) {
        if (pair.isEmpty())
            continue;
        // Only the first equals sign divides, so a value may contain more of them; "a=1&&b" gives
        // a with "1" and b with an empty value.
        const qsizetype equals = pair.indexOf('=');
        if (equals < 0)
            parameters.append({ decoded(pair), QString() });
        else
            parameters.append({ decoded(pair.left(equals)), decoded(pair.mid(equals + 1)) });
    }
    return parameters;
}

KLOAuth1Parameters KLOAuth1Signer::headerParameters(const QByteArray &authorization)
{
    KLOAuth1Parameters parameters;
    QByteArray rest = authorization.trimmed();
    // The scheme is matched with its exact case and one space; any other header gives an empty
    // list.
    if (!rest.startsWith("OAuth "))
        return parameters;
    rest = rest.mid(6);
    for (const QByteArray &item : rest.split(',')) {
        const QByteArray entry = item.trimmed();
        const qsizetype equals = entry.indexOf('=');
        if (equals <= 0)
            continue;
        QByteArray value = entry.mid(equals + 1);
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        // A plus sign in a header value stays a plus, unlike in a form, so decoded() is not used
        // for the value.
        parameters.append({ decoded(entry.left(equals)), QString::fromUtf8(QByteArray::fromPercentEncoding(value)) });
    }
    return parameters;
}

QByteArray KLOAuth1Signer::signature(const QByteArray &method, const QUrl &url, const KLOAuth1Parameters &parameters,
                                     const QString &consumerSecret, const QString &tokenSecret)
{
    QList<QPair<QByteArray, QByteArray>> normalized;
    for (const auto &[name, value] : parameters)
        normalized.append({ encoded(name), encoded(value) });
    // The query is decoded and encoded again, so a space written there as a plus is signed as
    // "%20".
    for (const auto &[name, value] : formParameters(url.query(QUrl::FullyEncoded).toUtf8()))
        normalized.append({ encoded(name), encoded(value) });
    // Sorting follows the encoded bytes, by name and then by value, so it has to come after the
    // encoding. Repeated names are all kept.
    std::sort(normalized.begin(), normalized.end());
    QByteArray joined;
    for (const auto &[name, value] : normalized) {
        if (!joined.isEmpty())
            joined += '&';
        joined += name + '=' + value;
    }
    // The joined parameters are encoded a second time: "a=1&b=2" becomes "a%3D1%26b%3D2", and a
    // space inside a value ends up as "%2520".
    const QByteArray base = method.toUpper() + '&' + encoded(QString::fromUtf8(baseAddress(url))) + '&'
        + encoded(QString::fromLatin1(joined));
    // The ampersand stays even when there is no token secret yet, as in the request-token step.
    const QByteArray key = encoded(consumerSecret) + '&' + encoded(tokenSecret);
    return QMessageAuthenticationCode::hash(base, key, QCryptographicHash::Sha1).toBase64();
}

QByteArray KLOAuth1Signer::authorization(const QByteArray &method, const QUrl &url, const KLOAuth1Parameters &formParameters,
                                         const KLOAuth1Parameters &extra) const
{
    return authorization(method, url, formParameters, extra, nonce(), QDateTime::currentSecsSinceEpoch());
}

QByteArray KLOAuth1Signer::authorization(const QByteArray &method, const QUrl &url, const KLOAuth1Parameters &formParameters,
                                         const KLOAuth1Parameters &extra, const QString &nonce, qint64 timestamp) const
{
    KLOAuth1Parameters protocol = {
        { QStringLiteral("oauth_consumer_key"), mCredentials.consumerKey },
        { QStringLiteral("oauth_nonce"), nonce },
        { QStringLiteral("oauth_signature_method"), QStringLiteral("HMAC-SHA1") },
        { QStringLiteral("oauth_timestamp"), QString::number(timestamp) },
        { QStringLiteral("oauth_version"), QStringLiteral("1.0") },
    };
    if (!mCredentials.token.isEmpty())
        protocol.append({ QStringLiteral("oauth_token"), mCredentials.token });
    protocol += extra;
    // The form's parameters are signed but do not enter the header, so the caller must send the
    // same ones in the body. The signature is computed before it joins the list, as it cannot
    // cover itself.
    const QByteArray digest = signature(method, url, protocol + formParameters, mCredentials.consumerSecret, mCredentials.tokenSecret);
    protocol.append({ QStringLiteral("oauth_signature"), QString::fromLatin1(digest) });
    QByteArray header = "OAuth ";
    for (qsizetype i = 0; i < protocol.size(); ++i) {
        if (i > 0)
            header += ", ";
        // Encoded text contains no quotes or commas, so headerParameters() can split the header at
        // its commas again.
        header += encoded(protocol[i].first) + "=\"" + encoded(protocol[i].second) + '"';
    }
    return header;
}
