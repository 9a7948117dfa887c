// The texts of failed site requests, by site, request type and error.
#include "app/publishing/KLErrorUtility.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/StringFormat.h"
#include "platform/network/NetworkReachability.h"
#include "platform/network/SftpConnection.h"
#include "platform/network/TestReachability.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorDomains.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"

#include <gtest/gtest.h>

namespace {

// The second argument is the description, not the domain: error(1, kInvalidAuthError) carries that
// constant as its text under a domain no site uses. Rows built this way show that the choice can
// rest on the description or the code.
platform::Error error(qint64 code, const QString &description = QStringLiteral("something"))
{
    return platform::Error::make(QStringLiteral("SomeDomain"), code, description);
}

// The two fingerprints differ, so a text that shows the same one twice or exchanges them does not
// match.
const QString kShownKey = QStringLiteral("SHA256:n3wK3yOfTh3S3rv3rAft3rIts3tUpAgain0000000");
const QString kKnownKey = QStringLiteral("SHA256:0ldK3yTh3Us3rTrust3dTh3F1rstT1me0000000000");

// Carries all that the texts about a changed identity need: the server's name, the fingerprint it
// shows now and the one known before. Each is read from the error's own values, so a missing key
// would leave a gap in the message.
platform::Error hostKeyChanged()
{
    return platform::Error(platform::kSftpConnectionErrorDomain, platform::kSshHostKeyChangedCode,
                           { { platform::kLocalizedDescriptionKey, QStringLiteral("The identity has changed.") },
                             { platform::kSshHostNameKey, QStringLiteral("files.example") },
                             { platform::kSshFingerprintKey, kShownKey },
                             { platform::kSshKnownFingerprintKey, kKnownKey } });
}

// Serves both the server that was not trusted and the one with a revoked key, which differ in the
// code alone. There is no earlier fingerprint here, and the texts for these two take just the name
// and the shown one.
platform::Error hostRefused(qint64 code = platform::kSshHostRefusedCode)
{
    return platform::Error(platform::kSftpConnectionErrorDomain, code,
                           { { platform::kLocalizedDescriptionKey, QStringLiteral("Not trusted.") },
                             { platform::kSshHostNameKey, QStringLiteral("files.example") },
                             { platform::kSshFingerprintKey, kShownKey } });
}

// A text of the publishing table filled with its arguments, as the user reads
// it. Fails when the table has no text for the key, or when a place of the
// text is left unfilled.
QString shown(const char *key, const QVariantList &arguments = {})
{
    // Keys have to be spelled exactly as in the table, including the double spaces some of them
    // contain.
    const QString name = QString::fromLatin1(key);
    const QString format = platform::Bundle::mainBundle().localizedString(name, {}, QStringLiteral("Publishing"));
    // A lookup without a result gives back the key itself, so a text equal to its key counts as
    // missing. Without this a misspelt key could be compared with itself and pass.
    EXPECT_NE(format, name) << "no text for " << key;
    // Arguments fill the places in the order of the list, and the order differs between texts: the
    // refused sign-in takes the site and then the program, the refused upload the program twice
    // and then the site.
    const QString filled = platform::formatString(format, arguments);
    // Any percent sign left over counts as an unfilled place, so a text meant to show one to the
    // user would fail here as well.
    EXPECT_FALSE(filled.contains(u'%')) << key << ": " << filled.toStdString();
    return filled;
}

// One row: the request and the error that go in, and the title and message that have to come out.
// Empty strings in the last two stand for a case that gets no text.
struct TextsCase
{
    const char *name;
    QString site;
    // The kind of request. In the rows below 1 is a sign-in, 5 an upload and 8 the making of a
    // folder, and the same site can answer each with other texts.
    qint64 type;
    platform::Error error;
    QString title;
    QString message;
};

void expectTexts(const QList<TextsCase> &cases)
{
    // All rows are checked even after one fails, and the name printed with a failure tells which
    // row it was.
    for (const TextsCase &each : cases) {
        // New for each row, so a case that sets nothing shows up as empty and not as the texts of
        // the row before.
        KLErrorUtility::Texts texts;
        KLErrorUtility::setErrorMessage(texts, each.error, each.site, each.type);
        EXPECT_EQ(texts.title, each.title) << each.name;
        EXPECT_EQ(texts.message, each.message) << each.name;
    }
}

TEST(KLErrorUtility, ChoosesTheTextsOfTheSiteTheTypeAndTheError)
{
    const QString app = KLAppInfo::appName();
    // The expected texts come from the same table the program reads, so the rows check which text
    // is chosen and with which arguments, not its wording. Several pairs differ in one input
    // alone: code 500 from the drive gives the general texts on type 5 and the sign-in texts on
    // type 1.
    expectTexts({
        { "a photo site's sign-in refused", kFlickrSiteId, 1, error(1, kInvalidAuthError), shown("Invalid Auth error title"), shown("Invalid Auth  error message", { kFlickr, app }) },
        { "the same on an upload", kFlickrSiteId, 5, error(1, kInvalidAuthError), shown("Invalid Upload Auth error title"), shown("Invalid Upload Auth error message", { app, app, kFlickr }) },
        { "the blog site tells the network by its code", kTumblrSiteId, 5, error(-1009), shown("Network_error_title"), shown("Network_error_message", { app, kTumblr }) },
        { "the blog site's refused permission", kTumblrSiteId, 5, error(-1012), shown("Insufficient permission error title"), shown("Insufficient permission  error message", { app, kTumblr, kTumblr }) },
        { "the blog site's unknown user", kTumblrSiteId, 5, error(3, kInvalidUserError), shown("Invalid user error title"), shown("Invalid user  error message", { app, kTumblr }) },
        { "the file site's 401 on any type", kDropboxSiteID, 1, error(401, kInvalidAuthError), shown("Insufficient dropbox permission error title"), shown("Insufficient dropbox permission  error message", { app, kDropbox, kDropbox }) },
        { "the note site's name conflict", kEverNoteSiteid, 10, error(10), shown("Folder Name Conflict Alert-Title"), shown("Folder Name Conflict Alert-Body") },
        { "the note site's expired sign-in", kEverNoteSiteid, 5, error(9), shown("Invalid Auth error title"), shown("Authentication Expired error message") },
        { "the drive's other errors", kGoogleDriveSiteId, 5, error(500), shown("Internal error title"), shown("Internal error message", { 500, kGoogleDrive }) },
        { "the drive's sign-in errors", kGoogleDriveSiteId, 1, error(400), shown("Internal error for auth title"), shown("Internal error for auth message", { 400, kGoogleDrive }) },
        { "the video site's lost connection at sign-in", kYouTubeSiteId, 1, error(-1005), shown("Internal error for auth title"), shown("Youtube timeout error message", { app }) },
        { "the video site's other sign-in errors", kYouTubeSiteId, 1, error(3), shown("Internal error for auth title"), shown("Internal error message for youtube", { 3 }) },
        { "a server refusing a folder on an upload", kFTPSiteId, 5, error(500), QString(), QString() },
        { "a server refusing a new folder", kFTPSiteId, 8, error(553), shown("FTP Invalid Folder Creation error title"), shown("FTP Invalid Folder Creation error message") },
        { "a server refusing the password", kFTPSiteId, 1, error(67), shown("FTP Invalid Login Error Title"), shown("FTP Invalid Login Error Message") },
        { "a server whose name does not resolve, online", kFTPSiteId, 5, error(28, QStringLiteral("Could not RESOLVE HOST x")), shown("FTP Invalid Server Error Title"), shown("FTP Invalid Server Error Message") },
        { "a server's unknown sign-in failure", kFTPSiteId, 1, error(77), shown("FTP Default Authentication error title"), shown("FTP Default Authentication error message", { app, 77 }) },
        { "a secure server's missing path on an upload", kSFTPSiteId, 5, error(6), shown("SFTP No Path Upload Title"), shown("SFTP No Path Upload message", { app }) },
        { "a secure server's unknown code", kSFTPSiteId, 5, error(99), shown("SFTP Network error title"), shown("SFTP Network error message", { app }) },
        { "a secure server whose key changed", kSFTPSiteId, 1, hostKeyChanged(), shown("SFTP Host Key Changed Title", { QStringLiteral("files.example") }),
          shown("SFTP Host Key Changed Message", { QStringLiteral("files.example"), kShownKey, kKnownKey }) },
        { "a secure server the user did not trust", kSFTPSiteId, 1, hostRefused(), shown("SFTP Host Not Trusted Title", { QStringLiteral("files.example") }),
          shown("SFTP Host Not Trusted Message", { QStringLiteral("files.example"), kShownKey }) },
        { "a secure server showing a revoked key", kSFTPSiteId, 1, hostRefused(platform::kSshHostKeyRevokedCode),
          shown("SFTP Host Key Revoked Title", { QStringLiteral("files.example") }),
          shown("SFTP Host Key Revoked Message", { QStringLiteral("files.example"), kShownKey }) },
    });
    // Whether a name that does not resolve is the server's fault depends on the network.
    platform::NetworkReachability::setShared(std::make_unique<platform::TestReachability>());
    // Filled beforehand, so that a site the utility does not know can be seen to leave the title
    // as it was; with empty texts, leaving it alone and clearing it would look the same.
    KLErrorUtility::Texts untouched { QStringLiteral("t"), QStringLiteral("m") };
    KLErrorUtility::setErrorMessage(untouched, error(1), QStringLiteral("elsewhere.example"), 5);
    EXPECT_EQ(untouched.title, QStringLiteral("t"));

    // The cast holds because the shared object was replaced by a TestReachability just above.
    static_cast<platform::TestReachability &>(platform::NetworkReachability::shared()).setReachable(false);
    KLErrorUtility::Texts offline;
    // The same code 28 that blamed the server's name in the table now has to give the network's
    // title, since the network is down. The description is in small letters here and partly in
    // capitals there, so the comparison may not depend on case.
    KLErrorUtility::setErrorMessage(offline, error(28, QStringLiteral("Could not resolve host x")), kFTPSiteId, 5);
    EXPECT_EQ(offline.title, shown("FTP Network error title"));
    // The reachability is shared by the whole program; the test's own has to go, or later tests
    // would find the network down.
    platform::NetworkReachability::setShared(nullptr);
}

TEST(KLErrorUtility, AChangedServerIdentityNamesTheServerAndBothKeys)
{
    // A sign-in, an upload and one more type: a changed identity has to be told whatever the
    // request was, ahead of the texts that depend on the type.
    for (const qint64 type : { 1, 5, 7 }) {
        KLErrorUtility::Texts texts;
        KLErrorUtility::setErrorMessage(texts, hostKeyChanged(), kSFTPSiteId, type);
        EXPECT_TRUE(texts.title.contains(QStringLiteral("files.example"))) << type;
        EXPECT_TRUE(texts.message.contains(kShownKey) && texts.message.contains(kKnownKey)) << texts.message.toStdString();
        // An unknown code from this site ends in the general network title, so this would catch a
        // changed key falling through to that case.
        EXPECT_NE(texts.title, shown("SFTP Network error title")) << "not a server that cannot be reached";
    }
    // An upload's row has a single string and no title, so the server's name and both fingerprints
    // all have to be in that one text.
    QString row;
    KLErrorUtility::setUploadErrorMessage(row, hostKeyChanged(), kSFTPSiteId);
    EXPECT_TRUE(row.contains(QStringLiteral("files.example")) && row.contains(kShownKey) && row.contains(kKnownKey)) << row.toStdString();
}

TEST(KLErrorUtility, ChoosesTheMessageOfEachFailedUpload)
{
    struct Case
    {
        const char *name;
        QString site;
        platform::Error error;
        QString message;
    };
    const QString app = KLAppInfo::appName();
    // No request type is given here, as all of these are uploads. The drive's rows show the domain
    // deciding before the code: a permission error with code 404 is a refusal, a service error
    // with code 500 an internal failure, and a plain 403 under another domain a matter of signing
    // in. The blog site's description is passed on word for word.
    const QList<Case> cases = {
        { "the blog site's own words", kTumblrSiteId, error(7, QStringLiteral("The blog is gone")), QStringLiteral("The blog is gone") },
        { "the file site's 403, kept as its table says", kDropboxSiteID, error(403), shown("Duplicate Folder error message") },
        { "the video site's unknown failure", kYouTubeSiteId, error(1), shown("Internal error for upload") },
        { "the video site's format", kYouTubeSiteId, error(1, kInvalidVideoFormatError), shown("Unsupported video format", { QStringLiteral("YouTube") }) },
        { "the drive's refusal", kGoogleDriveSiteId, platform::Error::make(kGoogleDrivePermissionError, 404, QStringLiteral("No folder")), shown("Upload Permission Error", { kGoogleDrive }) },
        { "the drive failing after its retries is no refusal", kGoogleDriveSiteId, platform::Error::make(kGoogleDriveServiceError, 500, QStringLiteral("Backend Error")), shown("Internal error for upload") },
        { "the drive's 403", kGoogleDriveSiteId, error(403), shown("Auth error for upload", { app, kGoogleDrive }) },
        { "a server's missing source", kFTPSiteId, error(-550), shown("File missing error for upload") },
        { "a server refusing the password", kFTPSiteId, error(67), shown("Invalid login credential error") },
        { "a secure server's refused access", kSFTPSiteId, error(7), shown("Insufficient access privileges") },
        { "a secure server the user did not trust", kSFTPSiteId, hostRefused(), shown("Host not trusted error", { QStringLiteral("files.example") }) },
        { "a secure server showing a revoked key", kSFTPSiteId, hostRefused(platform::kSshHostKeyRevokedCode),
          shown("Host key revoked error", { QStringLiteral("files.example"), kShownKey }) },
    };
    for (const Case &each : cases) {
        // Empty for each row, so a row for which nothing is written fails instead of keeping the
        // message before it.
        QString message;
        KLErrorUtility::setUploadErrorMessage(message, each.error, each.site);
        EXPECT_EQ(message, each.message) << each.name;
    }
}

} // namespace
