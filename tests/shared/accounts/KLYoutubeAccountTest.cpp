/*
 * Drives the video account from defaults and file checks through publishing, categories, sign-in
 * and restore. A processor with the built-in plug-ins stands behind each account, and the value
 * under kTestSiteAnswerKey, or the key of a single item, tells the test site how to answer.
 * Results arrive at a recorder through the event loop, so a test starts a request, waits with
 * settle and then reads what was told. The number given to settle is a running total for the
 * current recorder, not the count of one request.
 */
#include "shared/accounts/KLYoutubeAccount.h"

#include "shared/accounts/KLAppPublishDelegate.h"
#include "shared/accounts/KLPublishRequestProcessor.h"
#include "shared/accounts/KLPublishSites.h"

#include "KLTestSiteAnswers.h"

#include "QFRequest/QFRequestCallback.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"
#include "shared/sitecontract/KLSiteErrorDomains.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"
#include "testsupport/EventLoopWait.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Everything the account told, in order.
class VideoAccountRecorder : public KLAppPublishDelegate
{
public:
    void didEndWithInfo(const QVariantMap &info, KLAccount &) override { ended.append(info); }
    void didErrorOccured(const platform::Error &error, KLAccount &) override { errors.append(error); }
    // One call adds one entry, however many movies it lists, so failed.size() counts reports and
    // failed[0].size() counts movies.
    void didErrorOccuredWhileUpload(const QVariantList &failures, KLAccount &) override { failed.append(failures); }
    int reports() const { return int(ended.size() + errors.size() + failed.size()); }

    QList<QVariantMap> ended;
    QList<platform::Error> errors;
    QList<QVariantList> failed;
};

qint64 codeOf(const QVariant &failure)
{
    return failure.toMap().value(kErrorDetails).value<platform::Error>().code();
}

class KLYoutubeAccountTest : public ::testing::Test
{
protected:
    // The extra values are inserted last and replace the standard ones with the same key, which is
    // how a test sets another answer of the site or an account already marked as validated.
    std::shared_ptr<KLYoutubeAccount> account(const QVariantMap &extra = {}, const QString &id = QStringLiteral("5"))
    {
        auto made = std::make_shared<KLYoutubeAccount>(&host);
        QVariantMap info { { kPublishSiteIdKey, kTestSiteId }, { kAccountIdKey, id }, { kAccountPrivacy, 1 } };
        info.insert(extra);
        made->initializeAccountInfo(info);
        return made;
    }
    // A movie file of that size (sparse: nothing is written) and extension.
    QString movie(const QString &name, qint64 size = 1024)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
        return path;
    }
    // The key serves as the name too, so it turns up in the links as well as in the title of a
    // failure. The file name is separate, and its extension alone sets the kind of movie.
    QVariantMap item(const QString &key, const QString &file)
    {
        return { { kPublishDocumentKey, key }, { kPublishImageName, key }, { kPublishImageUrl, movie(file) } };
    }
    // Both conditions are needed: the account may be idle before a report has come, and a report
    // may come while it is still busy. The recorder is looked up through the fixture on each
    // round, so after it is replaced the count starts again from zero. A failed ASSERT leaves only
    // this helper, and the test goes on.
    void settle(const KLYoutubeAccount &busy, int reports)
    {
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !busy.isBusy() && recorder->reports() >= reports; }));
    }

    // Accounts get the address of this processor. They are locals of the test body and so go
    // before the fixture does.
    KLPublishRequestProcessor host { KLPublishRequestProcessor::builtInPlugInsPath() };
    std::shared_ptr<VideoAccountRecorder> recorder = std::make_shared<VideoAccountRecorder>();
    // Takes the movie files with it when the fixture goes.
    QTemporaryDir folder;
};

} // namespace

TEST_F(KLYoutubeAccountTest, EmptyFieldsGetTheDefaultsAndTagsBecomeOneText)
{
    const QString defaultTag = QStringLiteral("screen recording");
    // A lone one-letter tag gives way to the default, although a lone "demo" is kept and two
    // single letters are joined. An invalid QVariant stands for an item that has no tag entry at
    // all, which differs from one with an empty list.
    const struct
    {
        QVariant tags;
        QString text;
    } cases[] = {
        { QVariant(), defaultTag },
        { QStringList {}, defaultTag },
        { QStringList { QStringLiteral("a") }, defaultTag },
        { QStringList { QStringLiteral("a"), QStringLiteral("b") }, QStringLiteral("a, b") },
        { QStringList { QStringLiteral("demo") }, QStringLiteral("demo") },
    };
    for (const auto &test : cases) {
        QVariantMap item { { kPublishImageTitle, QStringLiteral("Tour") } };
        if (test.tags.isValid())
            item.insert(kPublishImageTag, test.tags);
        QVariantList items { item };
        // The items are changed in place, so the result is read from the same list.
        KLYoutubeAccount::setDefaultMandatoryFieldsForItems(items);
        const QVariantMap done = items[0].toMap();
        EXPECT_EQ(done.value(kPublishImageTag).toString(), test.text) << test.tags.toStringList().join(u',').toStdString();
        EXPECT_EQ(done.value(kPublishImageTitle), QStringLiteral("Tour"));
        EXPECT_EQ(done.value(kPublishImageDescription), QStringLiteral("Recorded and edited with Pixmosa."));
    }
    // A title that is present but empty is treated like a missing one.
    QVariantList untitled { QVariantMap { { kPublishImageTitle, QString() } } };
    KLYoutubeAccount::setDefaultMandatoryFieldsForItems(untitled);
    EXPECT_EQ(untitled[0].toMap().value(kPublishImageTitle), QStringLiteral("Made with Pixmosa"));
}

TEST_F(KLYoutubeAccountTest, FilesTooLargeOrOfAnotherKindAreRefusedAndTheCaseOfTheExtensionDoesNotMatter)
{
    // The limit itself still passes and one byte more does not. The file over.avi breaks both
    // rules, yet gives a single error, the one for its size.
    const struct
    {
        const char *name;
        qint64 size;
        qint64 code; // 0: passes
    } cases[] = {
        { "limit.mp4", KLYoutubeAccount::kMaximumUploadSize, 0 },
        { "over.mp4", KLYoutubeAccount::kMaximumUploadSize + 1, kVideoSizeExceedsErrorCode },
        { "over.avi", KLYoutubeAccount::kMaximumUploadSize + 1, kVideoSizeExceedsErrorCode },
        { "lower.mp4", 10, 0 },
        { "upper.MP4", 10, 0 },
        { "mixed.Mp4", 10, 0 },
        { "clip.mov", 10, 0 },
        { "clip.avi", 10, kInvalidVideoFormatErrorCode },
        { "shot.png", 10, kInvalidVideoFormatErrorCode },
        { "noextension", 10, kInvalidVideoFormatErrorCode },
    };
    for (const auto &test : cases) {
        const QString name = QString::fromUtf8(test.name);
        QVariantList errors;
        // Accepted items are returned and refused ones go into the second argument, so a movie
        // appears in one of the two lists. The errors start empty in each round, which makes the
        // count of one below meaningful.
        const QVariantList passing = KLYoutubeAccount::checkForErrorCondition(
            { QVariantMap { { kPublishImageName, name }, { kPublishImageUrl, movie(name, test.size) } } }, errors);
        EXPECT_EQ(passing.size(), test.code == 0 ? 1 : 0) << test.name;
        if (test.code == 0)
            continue;
        ASSERT_EQ(errors.size(), 1) << test.name;
        EXPECT_EQ(codeOf(errors[0]), test.code) << test.name;
        EXPECT_EQ(errors[0].toMap().value(kFailedDocTitle), name);
    }
}

TEST_F(KLYoutubeAccountTest, ARefusedMovieIsReportedBesideTheLinksOfTheOthers)
{
    const auto videos = account();
    // The GIF is refused before anything is sent, while the other two go to the site. Hence two
    // reports: the links of one and three, and a list holding the refusal of two.
    videos->publishItems({ item(QStringLiteral("one"), QStringLiteral("one.mp4")), item(QStringLiteral("two"), QStringLiteral("two.gif")),
                           item(QStringLiteral("three"), QStringLiteral("three.MOV")) },
                         {}, recorder);
    settle(*videos, 2);
    ASSERT_EQ(recorder->ended.size(), 1);
    EXPECT_EQ(recorder->ended[0], (QVariantMap { { QStringLiteral("one"), QString(kTestSiteAddressBase + QStringLiteral("one")) }, { QStringLiteral("three"), QString(kTestSiteAddressBase + QStringLiteral("three")) } }));
    ASSERT_EQ(recorder->failed.size(), 1);
    ASSERT_EQ(recorder->failed[0].size(), 1);
    EXPECT_EQ(recorder->failed[0][0].toMap().value(kFailedDocTitle), QStringLiteral("two"));
    EXPECT_EQ(codeOf(recorder->failed[0][0]), kInvalidVideoFormatErrorCode);

    // The site failing one of the sent movies: it joins the refused one.
    recorder = std::make_shared<VideoAccountRecorder>();
    // The file is acceptable; it is the key that makes the test site fail this item after it was
    // sent.
    QVariantMap failing = item(QStringLiteral("fail:-9"), QStringLiteral("four.mp4"));
    videos->publishItems({ item(QStringLiteral("one"), QStringLiteral("one.mp4")), failing, item(QStringLiteral("two"), QStringLiteral("two.gif")) }, {}, recorder);
    settle(*videos, 2);
    ASSERT_EQ(recorder->ended.size(), 1);
    EXPECT_EQ(recorder->ended[0].keys(), QStringList { QStringLiteral("one") });
    ASSERT_EQ(recorder->failed.size(), 1);
    QList<qint64> codes;
    for (const QVariant &failure : recorder->failed[0])
        codes.append(codeOf(failure));
    // The refusal comes first although its movie was last in the list, because the check precedes
    // the sending. Both failures arrive in one report instead of one each.
    EXPECT_EQ(codes, (QList<qint64> { kInvalidVideoFormatErrorCode, kBadRequestErrorCode }));
}

TEST_F(KLYoutubeAccountTest, WhenEveryMovieIsRefusedNothingIsSent)
{
    const auto videos = account();
    videos->publishItems({ item(QStringLiteral("a"), QStringLiteral("a.png")), item(QStringLiteral("b"), QStringLiteral("b.txt")) }, {}, recorder);
    // No events have been processed since the call, so the refusals were reported before
    // publishItems returned.
    EXPECT_FALSE(videos->isBusy());
    ASSERT_EQ(recorder->failed.size(), 1);
    EXPECT_EQ(recorder->failed[0].size(), 2);
    EXPECT_TRUE(recorder->ended.isEmpty());
}

TEST_F(KLYoutubeAccountTest, TheCategoriesAreOneListForEveryAccountAndAnEmptyAnswerKeepsIt)
{
    const auto first = account();
    first->fetchYoutubeCategoryListWithDelegate(recorder);
    settle(*first, 1);
    // The second account has fetched nothing yet and still sees the category, so the list is
    // shared and not a member of each account.
    const auto second = account({ { kTestSiteAnswerKey, QStringLiteral("empty") } }, QStringLiteral("6"));
    ASSERT_EQ(second->getCategories().size(), 1);
    EXPECT_EQ(second->getCategoryNameAtIndex(0), QStringLiteral("People"));
    EXPECT_EQ(second->getCategories()[0].toMap().value(kCategoryName), QStringLiteral("22"));

    // The empty answer counts as a success and is reported, which brings the total to two, but the
    // list in use is not replaced by nothing.
    second->fetchYoutubeCategoryListWithDelegate(recorder);
    settle(*second, 2);
    EXPECT_EQ(first->getCategoryNameAtIndex(0), QStringLiteral("People"));

    // A failed fetch reports its error and leaves the shared list as it was too.
    const auto failing = account({ { kTestSiteAnswerKey, QStringLiteral("fail:-8") } }, QStringLiteral("7"));
    failing->fetchYoutubeCategoryListWithDelegate(recorder);
    settle(*failing, 3);
    ASSERT_EQ(recorder->errors.size(), 1);
    EXPECT_EQ(recorder->errors[0].code(), kServiceTemporarilyUnavailableErrorCode);
    EXPECT_EQ(first->getCategories().size(), 1);
}

TEST_F(KLYoutubeAccountTest, SignInMarksTheAccountAndAFailedOneOrRestoreUnmarksIt)
{
    const auto videos = account({}, QStringLiteral("12"));
    // The account id ends the key, so the tokens of several accounts stay apart.
    EXPECT_EQ(videos->authCacheKey(), QStringLiteral("Kelvano AuthToken YouTube12"));
    videos->authenticateWithDelegate(recorder);
    settle(*videos, 1);
    EXPECT_TRUE(videos->isValidated());
    ASSERT_EQ(recorder->ended.size(), 1);
    EXPECT_EQ(videos->getAccountInfo().value(kUserName), QStringLiteral("tester"));

    // Both ways take the mark away, but only the sign-in has a caller waiting for an answer. A
    // failed restore stays silent, hence no errors in the second row.
    const struct
    {
        const char *answer;
        bool restore;
        int errors;
    } failures[] = { { "fail:-2", false, 1 }, { "fail:-3", true, 0 } };
    for (const auto &test : failures) {
        // The account starts out validated; otherwise a mark that was never set would pass the
        // check below.
        const auto refused = account({ { kIsValidated, true }, { kTestSiteAnswerKey, QString::fromUtf8(test.answer) } });
        auto told = std::make_shared<VideoAccountRecorder>();
        recorder = told;
        if (test.restore)
            refused->readSecureData();
        else
            refused->authenticateWithDelegate(told);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !refused->isBusy(); }));
        EXPECT_FALSE(refused->isValidated()) << test.answer;
        EXPECT_EQ(told->errors.size(), test.errors) << test.answer;
    }
}

TEST_F(KLYoutubeAccountTest, ARequestThatMustWaitTellsItsCallerAndCancellingASignInLeavesARestore)
{
    // With this answer the site leaves the request open, so the restore keeps the account busy for
    // the rest of the test.
    const auto videos = account({ { kTestSiteAnswerKey, QStringLiteral("hang") } });
    videos->readSecureData();
    ASSERT_TRUE(videos->isBusy());
    // Cancelling concerns a sign-in alone. The restore started by readSecureData must survive it.
    videos->cancelAuthenticationRequest();
    EXPECT_TRUE(videos->isBusy()) << "the restore goes on";

    // Sign-in and category fetch are tried in turn against the same restore. Each gets a busy
    // error instead of waiting without end, and neither disturbs the restore. The recorder is new
    // in every round, so the error can't be left over from the round before.
    for (const bool categories : { false, true }) {
        auto waiting = std::make_shared<VideoAccountRecorder>();
        if (categories)
            videos->fetchYoutubeCategoryListWithDelegate(waiting);
        else
            videos->authenticateWithDelegate(waiting);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !waiting->errors.isEmpty(); }));
        EXPECT_EQ(waiting->errors[0].domain(), kPublishRequestErrorDomain);
        EXPECT_EQ(waiting->errors[0].code(), kAccountBusyErrorCode);
        EXPECT_TRUE(videos->isBusy());
    }

    // A sign-in on its own is cancelled, and tells no one.
    const auto signingIn = account({ { kTestSiteAnswerKey, QStringLiteral("hang") } }, QStringLiteral("9"));
    signingIn->authenticateWithDelegate(recorder);
    ASSERT_TRUE(signingIn->isBusy());
    signingIn->cancelAuthenticationRequest();
    // Cancelling may need the event loop to finish. Only after the account is idle does a count of
    // zero show that the delegate was left out.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !signingIn->isBusy(); }));
    EXPECT_EQ(recorder->reports(), 0);
}
