/*
 * Publishes items through a KLPluginSiteAccount on top of a real KLPublishRequestProcessor and
 * checks what the delegate hears after a success, a partial failure, a site without a plug-in and
 * a cancel. The fixture owns the host and a recorder; publish() starts an upload and turns the
 * event loop until the account no longer uploads, and the tests then read the recorder's lists.
 * What the test site does with an item is scripted in the item itself: its kPublishImageName holds
 * an answer such as "success", "slow", "fail:-2" or "hang".
 */
#include "shared/accounts/KLPluginSiteAccount.h"

#include "shared/accounts/KLAppPublishDelegate.h"
#include "shared/accounts/KLPublishRequestProcessor.h"

#include "KLTestSiteAnswers.h"

#include "QFRequest/QFRequestCallback.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"
#include "shared/sitecontract/KLSiteErrorDomains.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"
#include "testsupport/EventLoopWait.h"

#include <gtest/gtest.h>

namespace {

// What the account told, in order.
class PublishRecorder : public KLAppPublishDelegate
{
public:
    void didEndWithInfo(const QVariantMap &info, KLAccount &) override { ended.append(info); }
    void didErrorOccured(const platform::Error &error, KLAccount &) override { errors.append(error); }
    void didErrorOccuredWhileUpload(const QVariantList &failures, KLAccount &) override { failedItems.append(failures); }

    // Sums the three kinds, so a count of 1 beside one entry in ended also proves that no error
    // and no failed item was told.
    int reports() const { return int(ended.size() + errors.size() + failedItems.size()); }

    QList<QVariantMap> ended;
    QList<platform::Error> errors;
    QList<QVariantList> failedItems;
};

QVariantMap uploadItem(const QString &document, const QString &answer)
{
    return { { kPublishDocumentKey, document }, { kPublishImageUrl, QString(QStringLiteral("/tmp/") + document) }, { kPublishImageName, answer } };
}

class KLPluginSiteAccountTest : public ::testing::Test
{
protected:
    std::shared_ptr<KLPluginSiteAccount> account(const QString &site)
    {
        auto made = std::make_shared<KLPluginSiteAccount>(&host);
        made->initializeAccountInfo({ { kPublishSiteIdKey, site }, { kAccountIdKey, QStringLiteral("5") }, { kCopyURLToClipBoard, true } });
        return made;
    }
    void publish(KLPluginSiteAccount &to, const QVariantList &items)
    {
        to.publishItems(items, { { kNotebookGUID, QStringLiteral("id-Captures") } }, recorder);
        // A failed ASSERT leaves just this helper, not the calling test, so the tests check list
        // sizes again before they index.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !to.isUploading(); }));
    }

    // Accounts get a plain pointer to this host. The tests hold them in local variables, which go
    // out of scope before the fixture's members do.
    KLPublishRequestProcessor host { KLPublishRequestProcessor::builtInPlugInsPath() };
    std::shared_ptr<PublishRecorder> recorder = std::make_shared<PublishRecorder>();
};

TEST_F(KLPluginSiteAccountTest, AnUploadEndsWithTheAddressOfEachDocument)
{
    const auto to = account(kTestSiteId);
    publish(*to, { uploadItem(QStringLiteral("d1"), QStringLiteral("success")), uploadItem(QStringLiteral("d2"), QStringLiteral("slow")) });
    ASSERT_EQ(recorder->reports(), 1);
    ASSERT_EQ(recorder->ended.size(), 1);
    EXPECT_EQ(recorder->ended[0], QVariantMap({ { QStringLiteral("d1"), QString(kTestSiteAddressBase + QStringLiteral("d1")) }, { QStringLiteral("d2"), QString(kTestSiteAddressBase + QStringLiteral("d2")) } }));
    EXPECT_EQ(to->progress(), 0) << "no upload runs";
}

TEST_F(KLPluginSiteAccountTest, APartialFailureTellsTheUploadedAddressesAndTheFailedItems)
{
    const auto to = account(kTestSiteId);
    publish(*to, { uploadItem(QStringLiteral("d1"), QStringLiteral("success")), uploadItem(QStringLiteral("d2"), QStringLiteral("fail:-2")) });
    ASSERT_EQ(recorder->ended.size(), 1);
    EXPECT_EQ(recorder->ended[0].keys(), QStringList { QStringLiteral("d1") });
    ASSERT_EQ(recorder->failedItems.size(), 1);
    ASSERT_EQ(recorder->failedItems[0].size(), 1);
    // A failed item comes as a map of its error and the request info it ran with. Here "fail:-2"
    // for d2 gives kNetworkConnectionErrorCode, while d1 is told separately through ended.
    const QVariantMap failure = recorder->failedItems[0][0].toMap();
    EXPECT_EQ(failure.value(kErrorDetails).value<platform::Error>().code(), kNetworkConnectionErrorCode);
    EXPECT_EQ(failure.value(kRequestInfo).toMap().value(kPublishDocumentKey).toString(), QStringLiteral("d2"));
    EXPECT_TRUE(failure.value(kRequestInfo).toMap().value(kCopyURLToClipBoard).toBool()) << "the account's link options reach the plug-in";
}

TEST_F(KLPluginSiteAccountTest, ASiteWithoutAPluginEndsTheUploadWithAnError)
{
    const auto to = account(kYouTubeSiteId);
    publish(*to, { uploadItem(QStringLiteral("d1"), QStringLiteral("success")) });
    ASSERT_EQ(recorder->reports(), 1);
    ASSERT_EQ(recorder->errors.size(), 1);
    EXPECT_EQ(recorder->errors[0].domain(), kPublishRequestErrorDomain);
    EXPECT_EQ(recorder->errors[0].code(), kNoPluginForSiteErrorCode);
}

TEST_F(KLPluginSiteAccountTest, ACancelledUploadStopsAndOnlyTheNextOneIsHeard)
{
    const auto to = account(kTestSiteId);
    // Called directly because publish() would wait for the hanging upload to finish. The account
    // counts as uploading as soon as publishItems returns, before the event loop has turned.
    to->publishItems({ uploadItem(QStringLiteral("d1"), QStringLiteral("hang")) }, {}, recorder);
    ASSERT_TRUE(to->isUploading());
    to->cancelUpload();
    EXPECT_FALSE(to->isUploading());
    // Waiting for this upload also turns the event loop for anything the cancelled one might still
    // post; a single report, for d2, shows that d1 stayed silent.
    publish(*to, { uploadItem(QStringLiteral("d2"), QStringLiteral("success")) });
    ASSERT_EQ(recorder->reports(), 1);
    ASSERT_EQ(recorder->ended.size(), 1);
    EXPECT_EQ(recorder->ended[0].keys(), QStringList { QStringLiteral("d2") });
}

} // namespace
