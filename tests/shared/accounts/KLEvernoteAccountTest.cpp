#include "shared/accounts/KLEvernoteAccount.h"

#include "shared/accounts/KLAppPublishDelegate.h"
#include "shared/accounts/KLPublishRequestProcessor.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/accounts/KLTumblrAccount.h"

#include "KLTestSiteAnswers.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"
#include "testsupport/EventLoopWait.h"

#include <gtest/gtest.h>

namespace {

// What the account told, in order.
class NoteAccountRecorder : public KLAppPublishDelegate
{
public:
    void didEndWithInfo(const QVariantMap &info, KLAccount &) override { ended.append(info); }
    void didErrorOccured(const platform::Error &error, KLAccount &) override { errors.append(error); }

    QList<QVariantMap> ended;
    QList<platform::Error> errors;
};

QVariantList notebookNames(const QVariantList &list)
{
    QVariantList found;
    for (const QVariant &entry : list)
        found.append(entry.toMap().value(kNotebookName));
    return found;
}

class KLEvernoteAccountTest : public ::testing::Test
{
protected:
    std::shared_ptr<KLEvernoteAccount> account(const QVariantMap &extra = {})
    {
        auto made = std::make_shared<KLEvernoteAccount>(&host);
        QVariantMap info { { kPublishSiteIdKey, kTestSiteId }, { kAccountIdKey, QStringLiteral("8") } };
        info.insert(extra);
        made->initializeAccountInfo(info);
        return made;
    }
    // Until the account waits for nothing more.
    static void settle(const KLEvernoteAccount &account, const std::function<bool()> &done)
    {
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return done() && !account.isUploading(); }));
    }

    KLPublishRequestProcessor host { KLPublishRequestProcessor::builtInPlugInsPath() };
    std::shared_ptr<NoteAccountRecorder> recorder = std::make_shared<NoteAccountRecorder>();
};

} // namespace

TEST_F(KLEvernoteAccountTest, ARestoreTheSiteRefusesMarksAStoredSignInAsSignedOut)
{
    const auto refused = account({ { kIsValidated, true }, { kTestSiteAnswerKey, QStringLiteral("fail:-3") } });
    refused->readSecureData();
    settle(*refused, [&] { return !refused->isValidated(); });
    EXPECT_EQ(refused->getAccountInfo().value(kCopyURLToClipBoard), false);

    const auto restored = account({ { kIsValidated, false } });
    restored->readSecureData();
    settle(*restored, [&] { return restored->getAccountInfo().contains(kNotebookList); });
    EXPECT_TRUE(restored->isValidated());
}

TEST_F(KLEvernoteAccountTest, ASignInTellsItsDelegateThenFetchesTheListOnceSortedByName)
{
    const auto signingIn = account();
    signingIn->authenticateWithDelegate(recorder);
    settle(*signingIn, [&] { return signingIn->getAccountInfo().contains(kNotebookList); });
    ASSERT_EQ(recorder->ended.size(), 1) << "the list fetched after the sign-in tells no one";
    EXPECT_TRUE(signingIn->isValidated());
    EXPECT_EQ(recorder->ended[0].value(kUserName), QStringLiteral("tester"));
    EXPECT_EQ(notebookNames(signingIn->getCategories()), (QVariantList { QStringLiteral("Captures"), QStringLiteral("Work") }));
    // The sign-in's token is a secret, never part of what the settings keep.
    EXPECT_FALSE(signingIn->getUserDefaultsData()->contains(kAuthTokenKey));
    EXPECT_EQ(signingIn->secret(), QByteArrayLiteral("token-of-tester"));

    signingIn->logoutAccount();
    EXPECT_FALSE(signingIn->getAccountInfo().contains(kNotebookList));
    EXPECT_FALSE(signingIn->isValidated());
}

TEST_F(KLEvernoteAccountTest, AFailedSignInIsReportedAndLeavesTheAccountSignedOut)
{
    const auto refused = account({ { kIsValidated, true }, { kTestSiteAnswerKey, QStringLiteral("fail:-2") } });
    refused->authenticateWithDelegate(recorder);
    settle(*refused, [&] { return !recorder->errors.isEmpty(); });
    EXPECT_EQ(recorder->errors[0].code(), kNetworkConnectionErrorCode);
    EXPECT_FALSE(refused->isValidated());
}

TEST_F(KLEvernoteAccountTest, PublishingIntoANewNotebookMakesItFirstThenUploadsIntoIt)
{
    const auto to = account({ { kNotebookList, QVariantList { QVariantMap { { kNotebookName, QStringLiteral("work") }, { kNotebookGUID, QStringLiteral("id-work") } } } } });
    const QVariantList items { QVariantMap { { kPublishDocumentKey, QStringLiteral("d1") }, { kPublishImageUrl, QStringLiteral("/tmp/d1") } },
                               QVariantMap { { kPublishDocumentKey, QStringLiteral("d2") }, { kPublishImageUrl, QStringLiteral("/tmp/d2") } } };
    to->publishItems(items, { { kAlbumFetchType, 0 }, { kNotebookName, QStringLiteral("Alps") } }, recorder);
    settle(*to, [&] { return !recorder->ended.isEmpty() || !recorder->errors.isEmpty(); });
    ASSERT_TRUE(recorder->errors.isEmpty());
    EXPECT_EQ(notebookNames(to->getCategories()), (QVariantList { QStringLiteral("Alps"), QStringLiteral("work") }));
    EXPECT_EQ(recorder->ended.last(), (QVariantMap { { QStringLiteral("d1"), QString(kTestSiteAddressBase + QStringLiteral("d1")) }, { QStringLiteral("d2"), QString(kTestSiteAddressBase + QStringLiteral("d2")) } }));

    // A notebook the site cannot make: the error, and no upload.
    recorder->ended.clear();
    to->publishItems(items, { { kAlbumFetchType, 0 }, { kNotebookName, QStringLiteral("Alps") }, { kTestSiteAnswerKey, QStringLiteral("fail:10") } }, recorder);
    settle(*to, [&] { return !recorder->errors.isEmpty(); });
    EXPECT_EQ(recorder->errors[0].code(), kFolderNameConflictErrorCode);
    EXPECT_TRUE(recorder->ended.isEmpty());
}

TEST_F(KLEvernoteAccountTest, SortingKeepsTheOrderOfEqualNamesAndOfListsWithoutNames)
{
    const auto notes = account();
    const auto entry = [](const char *name, const char *id) { return QVariantMap { { kNotebookName, QString::fromUtf8(name) }, { kNotebookGUID, QString::fromUtf8(id) } }; };
    EXPECT_EQ(notes->sortNoteBookArray({ entry("b", "2"), entry("A", "9"), entry("a", "1"), entry("B", "1") }),
              (QVariantList { entry("a", "1"), entry("A", "9"), entry("B", "1"), entry("b", "2") }));
    const QVariantList blogs { QVariantMap { { kBlogName, QStringLiteral("zeta") } }, QVariantMap { { kBlogName, QStringLiteral("alpha") } } };
    EXPECT_EQ(notes->sortNoteBookArray(blogs), blogs);

    KLTumblrAccount blog(&host);
    blog.initializeAccountInfo({ { kPublishSiteIdKey, kTestSiteId }, { kBlogList, blogs } });
    EXPECT_EQ(blog.getCategoryNameAtIndex(1), QStringLiteral("alpha"));
    EXPECT_EQ(blog.getAccountInfo().value(kOpenURLAfterPublishing), 1);
    EXPECT_EQ(notes->getAccountInfo().value(kOpenURLAfterPublishing), 0);
}
