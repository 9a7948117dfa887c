// The texts of failed site requests, by site, request type and error.
#include "app/publishing/KLErrorUtility.h"

#include "platform/network/NetworkReachability.h"
#include "platform/network/TestReachability.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"

#include <gtest/gtest.h>

namespace {

platform::Error error(qint64 code, const QString &description = QStringLiteral("something"))
{
    return platform::Error::make(QStringLiteral("SomeDomain"), code, description);
}

TEST(KLErrorUtility, ChoosesTheTextsOfTheSiteTheTypeAndTheError)
{
    struct Case
    {
        const char *name;
        QString site;
        qint64 type;
        platform::Error error;
        QString title;
        QString message;
    };
    const QList<Case> cases = {
        { "a photo site's sign-in refused", kFlickrSiteId, 1, error(1, kInvalidAuthError), QStringLiteral("Invalid Auth error title"), QStringLiteral("Invalid Auth  error message") },
        { "the same on an upload", kFlickrSiteId, 5, error(1, kInvalidAuthError), QStringLiteral("Invalid Upload Auth error title"), QStringLiteral("Invalid Upload Auth error message") },
        { "the blog site tells the network by its code", kTumblrSiteId, 5, error(-1009), QStringLiteral("Network_error_title"), QStringLiteral("Network_error_message") },
        { "the blog site's refused permission", kTumblrSiteId, 5, error(-1012), QStringLiteral("Insufficient permission error title"), QStringLiteral("Insufficient permission  error message") },
        { "the file site's 401 on any type", kDropboxSiteID, 1, error(401, kInvalidAuthError), QStringLiteral("Insufficient dropbox permission error title"), QStringLiteral("Insufficient dropbox permission  error message") },
        { "the note site's name conflict", kEverNoteSiteid, 10, error(10), QStringLiteral("Folder Name Conflict Alert-Title"), QStringLiteral("Folder Name Conflict Alert-Body") },
        { "the note site's expired sign-in", kEverNoteSiteid, 5, error(9), QStringLiteral("Invalid Auth error title"), QStringLiteral("Authentication Expired error message") },
        { "the drive's other errors", kGoogleDriveSiteId, 5, error(500), QStringLiteral("Internal error title"), QStringLiteral("Internal error message") },
        { "the video site's lost connection at sign-in", kYouTubeSiteId, 1, error(-1005), QStringLiteral("Internal error for auth title"), QStringLiteral("Youtube timeout error message") },
        { "the video site's other sign-in errors", kYouTubeSiteId, 1, error(3), QStringLiteral("Internal error for auth title"), QStringLiteral("Internal error message for youtube") },
        { "a server refusing a folder on an upload", kFTPSiteId, 5, error(500), QString(), QString() },
        { "a server refusing a new folder", kFTPSiteId, 8, error(553), QStringLiteral("FTP Invalid Folder Creation error title"), QStringLiteral("FTP Invalid Folder Creation error message") },
        { "a server whose name does not resolve, online", kFTPSiteId, 5, error(28, QStringLiteral("Could not RESOLVE HOST x")), QStringLiteral("FTP Invalid Server Error Title"), QStringLiteral("FTP Invalid Server Error Message") },
        { "a secure server's missing path on an upload", kSFTPSiteId, 5, error(6), QStringLiteral("SFTP No Path Upload Title"), QStringLiteral("SFTP No Path Upload message") },
        { "a secure server's unknown code", kSFTPSiteId, 5, error(99), QStringLiteral("SFTP Network error title"), QStringLiteral("SFTP Network error message") },
    };
    // Whether a name that does not resolve is the server's fault depends on the network.
    platform::NetworkReachability::setShared(std::make_unique<platform::TestReachability>());
    for (const Case &each : cases) {
        KLErrorUtility::Texts texts;
        KLErrorUtility::setErrorMessage(texts, each.error, each.site, each.type);
        EXPECT_EQ(texts.title, each.title) << each.name;
        EXPECT_EQ(texts.message, each.message) << each.name;
    }
    KLErrorUtility::Texts untouched { QStringLiteral("t"), QStringLiteral("m") };
    KLErrorUtility::setErrorMessage(untouched, error(1), QStringLiteral("elsewhere.example"), 5);
    EXPECT_EQ(untouched.title, QStringLiteral("t"));

    static_cast<platform::TestReachability &>(platform::NetworkReachability::shared()).setReachable(false);
    KLErrorUtility::Texts offline;
    KLErrorUtility::setErrorMessage(offline, error(28, QStringLiteral("Could not resolve host x")), kFTPSiteId, 5);
    EXPECT_EQ(offline.title, QStringLiteral("FTP Network error title"));
    platform::NetworkReachability::setShared(nullptr);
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
    const QList<Case> cases = {
        { "the blog site's own words", kTumblrSiteId, error(7, QStringLiteral("The blog is gone")), QStringLiteral("The blog is gone") },
        { "the file site's 403, kept as its table says", kDropboxSiteID, error(403), QStringLiteral("Duplicate Folder error message") },
        { "the video site's unknown failure", kYouTubeSiteId, error(1), QStringLiteral("Internal error for upload") },
        { "the video site's format", kYouTubeSiteId, error(1, kInvalidVideoFormatError), QStringLiteral("Unsupported video format") },
        { "a server's missing source", kFTPSiteId, error(-550), QStringLiteral("File missing error for upload") },
        { "a secure server's refused access", kSFTPSiteId, error(7), QStringLiteral("Insufficient access privileges") },
    };
    for (const Case &each : cases) {
        QString message;
        KLErrorUtility::setUploadErrorMessage(message, each.error, each.site);
        EXPECT_EQ(message, each.message) << each.name;
    }
}

} // namespace
