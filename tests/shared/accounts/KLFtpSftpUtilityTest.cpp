#include "shared/accounts/KLFtpSftpUtility.h"

#include "shared/accounts/KLPublishSites.h"
#include "shared/sitecontract/KLSiteConstants.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char *what;
    QString webAddress;
    QString site;
    int appendPaths;
    QString folder;
    QString file;
    QString link;
    QString folderLink;
};

} // namespace

TEST(KLFtpSftpUtility, TheLinksOfUploadedFiles)
{
    const QString server = QStringLiteral("files.example.org");
    const Case cases[] = {
        { "the server's own address, with the folder", {}, QStringLiteral("SFTP"), 1, QStringLiteral("www/shots/"), QStringLiteral("/home/ann/www/shots/a.png"), QStringLiteral("sftp://files.example.org/www/shots/a.png"), QStringLiteral("sftp://files.example.org/www/shots/") },
        { "without the folder", {}, QStringLiteral("SFTP"), 0, QStringLiteral("/www/shots"), QStringLiteral("/www/shots/a.png"), QStringLiteral("sftp://files.example.org/a.png"), QStringLiteral("sftp://files.example.org/") },
        { "an FTP server", {}, QStringLiteral("FTP"), 0, QStringLiteral("/"), QStringLiteral("/a.png"), QStringLiteral("ftp://files.example.org/a.png"), QStringLiteral("ftp://files.example.org/") },
        { "a web address ending in a slash, the root folder", QStringLiteral("https://example.org/pics/"), QStringLiteral("FTP"), 1,
          QStringLiteral("/"), QStringLiteral("/a.png"), QStringLiteral("https://example.org/pics/a.png"),
          QStringLiteral("https://example.org/pics/") },
        { "spaces, letters outside ASCII and a hash", QStringLiteral("https://example.org"), QStringLiteral("SFTP"), 1,
          QStringLiteral("/my shots/Ünï"), QStringLiteral("/my shots/Ünï/Shot #1.png"),
          QStringLiteral("https://example.org/my%20shots/%C3%9Cn%C3%AF/Shot%20%231.png"),
          QStringLiteral("https://example.org/my%20shots/%C3%9Cn%C3%AF/") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QVariantMap account = { { kWebAddress, c.webAddress }, { kSiteName, c.site }, { KProtocolURL, server }, { kAppendPathsToBaseURL, c.appendPaths } };
        const QVariantMap links = KLFtpSftpUtility::successInfoModifiedWithWebAddress(
            { { QStringLiteral("doc-1"), c.file }, { kFilePath, c.folder } }, account);
        EXPECT_EQ(links.value(QStringLiteral("doc-1")).toString(), c.link);
        EXPECT_EQ(links.value(kAlbumURL).toString(), c.folderLink);
        EXPECT_EQ(links.size(), 3);
    }
}
