/*
 * Checks OAuth 1.0 request signing and the choice of a site's address from the user defaults. The
 * signer is held against a known signature first, then against itself: a finished header is taken
 * apart and its parameters are signed again. The endpoint test runs a table of chosen addresses
 * and compares each with the one really used.
 */
#include "siteclient/KLOAuth1Signer.h"
#include "siteclient/KLSiteEndpoint.h"

#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

namespace {

// Neither sorted nor complete: file and size stand in the address's query, so the signer has to
// merge and sort everything itself to reach the expected signature.
const KLOAuth1Parameters kPhotoRequest = {
    { QStringLiteral("oauth_consumer_key"), QStringLiteral("dpf43f3p2l4k3l03") },
    { QStringLiteral("oauth_token"), QStringLiteral("nnpp935s01sl7vtp") },
    { QStringLiteral("oauth_signature_method"), QStringLiteral("HMAC-SHA1") },
    { QStringLiteral("oauth_timestamp"), QStringLiteral("1191242096") },
    { QStringLiteral("oauth_nonce"), QStringLiteral("kllo9940pd9333jh") },
    { QStringLiteral("oauth_version"), QStringLiteral("1.0") },
};

} // namespace

// The worked example published with the protocol (RFC 5849), with its signature.
TEST(KLOAuth1Signer, SignsTheExamplePublishedWithTheProtocol)
{
    const QUrl address(QStringLiteral("http://photos.example.net/photos?file=vacation.jpg&size=original"));
    EXPECT_EQ(KLOAuth1Signer::signature("GET", address, kPhotoRequest, QStringLiteral("kd94hf93k423kf44"), QStringLiteral("pfkkdhi9sl3r4s00")),
              QByteArrayLiteral("tR3+Ty81lMeYAr/Fid0kMTYa/WM="));
    // The scheme's own port is no part of the signed address.
    const QUrl withPort(QStringLiteral("http://photos.example.net:80/photos?size=original&file=vacation.jpg"));
    // The query's order is swapped and the method is in lower case as well, yet the signature must
    // stay the same.
    EXPECT_EQ(KLOAuth1Signer::signature("get", withPort, kPhotoRequest, QStringLiteral("kd94hf93k423kf44"), QStringLiteral("pfkkdhi9sl3r4s00")),
              QByteArrayLiteral("tR3+Ty81lMeYAr/Fid0kMTYa/WM="));
}

TEST(KLOAuth1Signer, TheHeaderCarriesEveryProtocolParameterAndASignatureOverThemAll)
{
    // OAuth joins the two secrets with an ampersand to make the key, so one inside a secret has to
    // be encoded first.
    const KLOAuth1Signer signer({ QStringLiteral("key"), QStringLiteral("secret & more"), QStringLiteral("tok"), QStringLiteral("tok secret") });
    const QUrl address(QStringLiteral("https://api.example.org/v2/user/info?a=b%20c"));
    // A letter outside ASCII, a space and a star need percent-encoding under OAuth's rules, while
    // the tilde stays as it is.
    const KLOAuth1Parameters form = { { QStringLiteral("caption"), QStringLiteral("Ä ~*") } };
    const QByteArray header = signer.authorization("POST", address, form, { { QStringLiteral("oauth_callback"), QStringLiteral("pixmosatumblr://x?y=1") } },
                                                   QStringLiteral("n0nce"), 1700000000);
    KLOAuth1Parameters sent = KLOAuth1Signer::headerParameters(header);
    QString signature;
    for (qsizetype i = 0; i < sent.size(); ++i) {
        if (sent[i].first == QLatin1String("oauth_signature"))
            signature = sent.takeAt(i).second;
    }
    EXPECT_TRUE(sent.contains(QPair<QString, QString>(QStringLiteral("oauth_callback"), QStringLiteral("pixmosatumblr://x?y=1"))));
    EXPECT_TRUE(sent.contains(QPair<QString, QString>(QStringLiteral("oauth_token"), QStringLiteral("tok"))));
    EXPECT_TRUE(sent.contains(QPair<QString, QString>(QStringLiteral("oauth_nonce"), QStringLiteral("n0nce"))));
    // The form's fields are not in the header and are added here; the address's own query is left
    // to signature().
    EXPECT_EQ(signature.toLatin1(), KLOAuth1Signer::signature("POST", address, sent + form, QStringLiteral("secret & more"), QStringLiteral("tok secret")));
    // Another secret signs differently.
    EXPECT_NE(signature.toLatin1(), KLOAuth1Signer::signature("POST", address, sent + form, QStringLiteral("secret"), QStringLiteral("tok secret")));
}

TEST(KLSiteEndpoint, TakesOnlyHttpsOrHttpToThisMachineFromTheDefaults)
{
    // The default is used for an empty choice, plain http to another machine even on a local
    // network, a scheme other than these two, and an address with a user and password.
    const struct
    {
        const char *chosen;
        const char *used;
    } cases[] = {
        { "", "https://api.example.org/v2/" },
        { "https://other.example.org/api/", "https://other.example.org/api/" },
        { "http://127.0.0.1:8123/v2/", "http://127.0.0.1:8123/v2/" },
        { "http://example.org/v2/", "https://api.example.org/v2/" },
        { "http://192.168.1.4/v2/", "https://api.example.org/v2/" },
        { "file:///etc/passwd", "https://api.example.org/v2/" },
        { "https://user:pw@other.example.org/", "https://api.example.org/v2/" },
    };
    for (const auto &each : cases) {
        (void)platform::UserDefaults::standardUserDefaults().setObject(QString::fromUtf8(each.chosen), QStringLiteral("SiteURL"));
        // The address is looked up at each call, so one key serves all rows in turn.
        EXPECT_EQ(KLSiteEndpoint::url(QStringLiteral("SiteURL"), QStringLiteral("https://api.example.org/v2/")).toString(),
                  QString::fromUtf8(each.used))
            << each.chosen;
    }
    // The base has no slash at its end, yet v2 must stay; QUrl's own resolving would replace it
    // and give /user/info.
    EXPECT_EQ(KLSiteEndpoint::resolved(QUrl(QStringLiteral("http://127.0.0.1:1/v2")), QStringLiteral("user/info")).toString(),
              QStringLiteral("http://127.0.0.1:1/v2/user/info"));
}
