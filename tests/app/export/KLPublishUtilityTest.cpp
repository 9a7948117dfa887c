// The links of finished uploads as the clipboard gets them, and the sites' facts.
#include "app/publishing/KLPublishUtility.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"

#include "platform/pasteboard/Pasteboard.h"

#include <gtest/gtest.h>

namespace {

// Each key becomes a map holding just kPublishDocumentKey, in the order given, so a case fixes the
// item order by the order of its keys.
QVariantList items(const QStringList &keys)
{
    QVariantList list;
    for (const QString &key : keys)
        list.append(QVariantMap { { kPublishDocumentKey, key } });
    return list;
}

TEST(KLPublishUtility, CopiesTheLinksItMayInItemOrderOneALine)
{
    struct Case
    {
        const char *name;
        // Links are stored under their document's key. The same map may also hold kURLCanbeCopied,
        // a nested map from document key to a bool.
        QVariantMap result;
        QStringList keys;
        // Empty means that the clipboard must keep what it held, not that it must become empty.
        QString expected;
    };
    // In the first case both documents have links, but the kURLCanbeCopied map names just b, so a
    // is left out. The second has no such map, so the links of a and c are both copied; b has no
    // link and leaves no blank line, and the space in "c d" arrives as %20.
    const QList<Case> cases = {
        { "only the one the site lets copy",
          { { QStringLiteral("a"), QStringLiteral("https://x.example/a") }, { QStringLiteral("b"), QStringLiteral("https://x.example/b") }, { kURLCanbeCopied, QVariantMap { { QStringLiteral("b"), true } } } },
          { QStringLiteral("a"), QStringLiteral("b") },
          QStringLiteral("https://x.example/b") },
        { "the middle one has none",
          { { QStringLiteral("a"), QStringLiteral("https://x.example/a") }, { QStringLiteral("c"), QStringLiteral("https://x.example/c d") } },
          { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") },
          QStringLiteral("https://x.example/a\nhttps://x.example/c%20d") },
        { "none at all", {}, { QStringLiteral("a") }, QString() },
    };
    platform::Pasteboard &pasteboard = platform::Pasteboard::generalPasteboard();
    for (const Case &each : cases) {
        pasteboard.clearContents();
        // Without this marker, a call that writes nothing and a call that writes an empty string
        // would both read back as empty text.
        pasteboard.setString(QStringLiteral("before"), QStringLiteral("text/plain"));
        KLPublishUtility::addURLsToClipboard(each.result, items(each.keys));
        EXPECT_EQ(pasteboard.stringForType(QStringLiteral("text/plain")), each.expected.isEmpty() ? QStringLiteral("before") : each.expected)
            << each.name;
    }
}

TEST(KLPublishUtility, AnswersTheFactsOfItsTablesAndNoneBeyondThem)
{
    EXPECT_EQ(KLPublishUtility::mediaTypeSupprotedForSite(kYouTubeSiteId), KLPublishUtility::kVideosOnly);
    EXPECT_EQ(KLPublishUtility::mediaTypeSupprotedForSite(kFTPSiteId), KLPublishUtility::kImagesAndVideos);
    // A site the table doesn't know falls back to images only.
    EXPECT_EQ(KLPublishUtility::mediaTypeSupprotedForSite(QStringLiteral("elsewhere.example")), KLPublishUtility::kImagesOnly);
    EXPECT_TRUE(KLPublishUtility::isTOSRequiredForSite(kFlickrSiteId));
    EXPECT_FALSE(KLPublishUtility::isTOSRequiredForSite(kDropboxSiteID));
    EXPECT_FALSE(KLPublishUtility::isCustomPublishSupportedForSite(kSFTPSiteId));
    EXPECT_FALSE(KLPublishUtility::shouldFetchSubMenusForSite(kYouTubeSiteId));
    EXPECT_EQ(KLPublishUtility::siteNameForSSOSite(112), QStringLiteral("AirDrop"));
    // 112 has a name but 117 has none, and a number without an entry gives empty answers for the
    // name and the document types alike.
    EXPECT_TRUE(KLPublishUtility::siteNameForSSOSite(117).isEmpty());
    EXPECT_TRUE(KLPublishUtility::documentTypeSupprotedForSSOSite(117).isEmpty());
}

} // namespace
