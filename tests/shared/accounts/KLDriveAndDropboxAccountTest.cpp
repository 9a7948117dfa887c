/*
 * Runs the two folder-based accounts, Dropbox and Google Drive, through signing in, listing
 * folders, publishing, cancelling and restoring. The Dropbox publishing tests use a test site
 * whose answer to each step is chosen by the test, while the Drive tests talk to a local service
 * that keeps files and tokens. Work finishes through the event loop, so a test starts an action,
 * waits until the recorder or the account shows the outcome, and only then compares. Secrets and
 * the browser are replaced for the Drive tests, and both are released again afterwards.
 */
#include "shared/accounts/KLDropboxAccount.h"
#include "shared/accounts/KLGoogleDriveAccount.h"

#include "shared/accounts/KLAccountClasses.h"
#include "shared/accounts/KLAppPublishDelegate.h"
#include "shared/accounts/KLPublishRequestProcessor.h"

#include "KLTestSiteAccounts.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/system/MemorySecretStore.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"
#include "testsupport/BrowserStandIn.h"
#include "testsupport/DriveTestService.h"
#include "testsupport/EventLoopWait.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What the account told, in order.
class FolderAccountRecorder : public KLAppPublishDelegate
{
public:
    void didEndWithInfo(const QVariantMap &info, KLAccount &) override { ended.append(info); }
    void didErrorOccured(const platform::Error &error, KLAccount &) override { errors.append(error); }

    // True for success and failure alike, so a wait ends as soon as an action has failed and the
    // test can show the error.
    bool heard() const { return !ended.isEmpty() || !errors.isEmpty(); }

    // Lists are kept so that value(0) can be asked for even when nothing was told: it then gives
    // an empty value.
    QList<QVariantMap> ended;
    QList<platform::Error> errors;
};

// Goes through the account's own index access, so the result shows the order in which the account
// presents its folders.
QVariantList folderNames(const KLEvernoteAccount &account)
{
    QVariantList names;
    for (qsizetype index = 0; index < account.getCategories().size(); ++index)
        names.append(account.getCategoryNameAtIndex(index));
    return names;
}

// The document keys differ because the result of a publish is a map by document key: with equal
// keys the two items could not be told apart.
const QVariantList kTwoFolderItems { QVariantMap { { kPublishDocumentKey, QStringLiteral("d1") }, { kPublishImageUrl, QStringLiteral("/tmp/d1") } },
                                     QVariantMap { { kPublishDocumentKey, QStringLiteral("d2") }, { kPublishImageUrl, QStringLiteral("/tmp/d2") } } };

} // namespace

TEST(KLDriveAndDropboxAccounts, EachSiteMakesItsOwnAccountThatReadsItsOwnList)
{
    struct Case
    {
        QString site;
        QString listKey;
        QString nameKey;
        int opensPage;
    };
    const QList<Case> cases {
        { kGoogleDriveSiteId, kGoogleDriveFolderList, kGoogleDriveObjectName, 1 },
        { kDropboxSiteID, kDropboxFolderList, kDropboxFileName, 0 },
    };
    for (const Case &c : cases) {
        // Folders come in the order the site gave them: they have no notebook names to sort by.
        const QVariantList folders { QVariantMap { { c.nameKey, QStringLiteral("Zebra") } }, QVariantMap { { c.nameKey, QStringLiteral("alps") } } };
        // Both sites are handled through the notes account's class, whose category methods read
        // whichever list key the site's own class names.
        const auto account = std::dynamic_pointer_cast<KLEvernoteAccount>(
            KLAccountClasses::createAccount(c.site, { { kPublishSiteIdKey, c.site }, { c.listKey, folders } }));
        ASSERT_TRUE(account) << c.site.toStdString();
        EXPECT_EQ(account->categoryListKey(), c.listKey);
        EXPECT_EQ(account->categorIDKey(), kNotebookGUID);
        EXPECT_EQ(folderNames(*account), (QVariantList { QStringLiteral("Zebra"), QStringLiteral("alps") }));
        // Sorting must hand the list back untouched. "Zebra" before "alps" would change places
        // under an alphabetical sort.
        EXPECT_EQ(account->sortNoteBookArray(folders), folders);
        EXPECT_EQ(account->openURLDefaultValue(), c.opensPage) << c.site.toStdString();
    }
}

// The file-sharing site makes an item's link ready before its upload when the
// account copies or opens links: the test site's answer for that step shows
// whether it ran and held the upload back.
TEST(KLDriveAndDropboxAccounts, TheLinkStepRunsBeforeAnUploadOnlyWhenTheLinkIsUsed)
{
    struct Case
    {
        const char *name;
        bool copies;
        bool opens;
        // With 1 the publish uses no new folder, with 0 it first makes one under the given name.
        int fetchType;
        QString linkStepAnswer;
        bool uploads;
    };
    // The first case has the step set to fail and still expects an upload: that can only work if
    // the step is not run at all. The cases that open links let the step succeed, to show that the
    // upload follows it.
    const QList<Case> cases {
        { "neither: no step", false, false, 1, QStringLiteral("fail:-2"), true },
        { "copies: a failed step stops the upload", true, false, 1, QStringLiteral("fail:-2"), false },
        { "opens: the step, then the upload", false, true, 1, QStringLiteral("success"), true },
        { "new folder, copies: made, then the failed step", true, false, 0, QStringLiteral("fail:-2"), false },
        { "new folder, opens: made, step, upload", false, true, 0, QStringLiteral("success"), true },
    };
    KLPublishRequestProcessor host { KLPublishRequestProcessor::builtInPlugInsPath() };
    for (const Case &c : cases) {
        const auto account = makeTestSiteAccount<KLDropboxAccount>(host, QStringLiteral("4"), { { kCopyURLToClipBoard, c.copies }, { kOpenURLAfterPublishing, c.opens } });
        auto recorder = std::make_shared<FolderAccountRecorder>();
        // The answer for the link step travels in the publish options under a key made from the
        // request type, so the other steps keep their usual answers.
        account->publishItems(kTwoFolderItems, { { kAlbumFetchType, c.fetchType }, { kDropboxFileName, QStringLiteral("Trip") }, { testSiteAnswerKeyForType(kPrepareUploadRequestType), c.linkStepAnswer } }, recorder);
        // Waits for both signs, because the report and the end of uploading need not come at the
        // same moment, and the next case should start with nothing running.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return recorder->heard() && !account->isUploading(); })) << c.name;
        if (c.uploads) {
            EXPECT_TRUE(recorder->errors.isEmpty()) << c.name;
            // The map gives its keys in sorted order, so the comparison does not depend on which
            // item was finished first.
            EXPECT_EQ(recorder->ended.value(0).keys(), (QStringList { QStringLiteral("d1"), QStringLiteral("d2") })) << c.name;
        } else {
            EXPECT_TRUE(recorder->ended.isEmpty()) << c.name;
            EXPECT_EQ(recorder->errors.value(0).code(), kNetworkConnectionErrorCode) << c.name;
        }
        // A folder made for the publish stays in the list whatever became of the upload.
        EXPECT_EQ(account->getCategories().size(), c.fetchType == 0 ? 1 : 0) << c.name;
    }
}

TEST(KLDriveAndDropboxAccounts, CancellingDuringTheLinkStepEndsThePublishAndItsStatus)
{
    KLPublishRequestProcessor host { KLPublishRequestProcessor::builtInPlugInsPath() };
    const auto account = makeTestSiteAccount<KLDropboxAccount>(host, QStringLiteral("4"), { { kCopyURLToClipBoard, true } });
    auto recorder = std::make_shared<FolderAccountRecorder>();
    KLAppStatus &status = KLAppStatus::sharedAppStatus();
    // The status is shared by the whole program, so the flags are set by hand to what they are
    // during a publish. The account is expected to clear them when the cancel takes effect.
    status.setAppStatus(KLAppStatus::Publishing | KLAppStatus::PublishingContinues);
    // A link step that does not answer keeps the publish open, so it cannot end by itself before
    // the cancel.
    account->publishItems(kTwoFolderItems, { { kAlbumFetchType, 1 }, { kDropboxFileName, QStringLiteral("Trip") }, { testSiteAnswerKeyForType(kPrepareUploadRequestType), QStringLiteral("hang") } }, recorder);
    account->cancelUpload();
    // The mask leaves other status flags out of the check, as they may be set for reasons of their
    // own.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return (status.getAppStatus() & (KLAppStatus::Publishing | KLAppStatus::PublishingContinues)) == 0; }));
    // The cancel is the end: no upload starts, nothing is told.
    EXPECT_FALSE(account->isUploading());
    EXPECT_FALSE(recorder->heard());
}

namespace {

// The drive's account against the cloud-drive plug-in and the drive played on 127.0.0.1.
class KLGoogleDriveAccountTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        platform::Workspace::setShared(std::make_unique<BrowserStandIn>());
        drive.configureDefaults();
        // Without a delay between tries, a repeated request does not make the test wait.
        platform::UserDefaults::standardUserDefaults().setInteger(0, QStringLiteral("DrivelarkRetryDelayMilliseconds"));
        // "Holidays" is added before "Archive" so that a list sorted by name would be noticed.
        drive.addFile({ QStringLiteral("id-b"), QStringLiteral("Holidays"), kFolder, {}, false, {}, {} });
        drive.addFile({ QStringLiteral("id-a"), QStringLiteral("Archive"), kFolder, {}, false, {}, {} });
    }
    void TearDown() override
    {
        platform::Workspace::setShared(nullptr);
        platform::SecretStore::setShared(nullptr);
    }
    // Each account made here gets the id "21". Accounts made one after another in a test therefore
    // find the same stored secret, which the restore test depends on.
    std::shared_ptr<KLGoogleDriveAccount> account(QVariantMap extra = {})
    {
        extra.insert(kPublishSiteIdKey, kGoogleDriveSiteId);
        return makeTestSiteAccount<KLGoogleDriveAccount>(host, QStringLiteral("21"), extra);
    }

    const QString kFolder = QStringLiteral("application/vnd.google-apps.folder");
    DriveTestService drive;
    KLPublishRequestProcessor host { KLPublishRequestProcessor::builtInPlugInsPath() };
    std::shared_ptr<FolderAccountRecorder> recorder = std::make_shared<FolderAccountRecorder>();
};

} // namespace

TEST_F(KLGoogleDriveAccountTest, SignsInListsFoldersAndPublishesIntoANewFolder)
{
    const auto signingIn = account();
    signingIn->authenticateWithDelegate(recorder);
    // The sign-in may be reported before the folders have been fetched, so the wait also asks for
    // the folder list.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return recorder->heard() && signingIn->getAccountInfo().contains(kGoogleDriveFolderList); }));
    ASSERT_TRUE(recorder->errors.isEmpty());
    EXPECT_TRUE(signingIn->isValidated());
    EXPECT_EQ(folderNames(*signingIn), (QVariantList { QStringLiteral("Holidays"), QStringLiteral("Archive") }));

    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("shot.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArrayLiteral("\x89PNG picture bytes"));
    file.close();
    // The sign-in has already been recorded. Left in place, it would make heard() true from the
    // start and would be taken for the result of the publish.
    recorder->ended.clear();
    const QVariantList items { QVariantMap { { kPublishDocumentKey, QStringLiteral("doc-7") }, { kPublishImageUrl, path }, { kPublishImageName, QStringLiteral("shot.png") } } };
    signingIn->publishItems(items, { { kAlbumFetchType, 0 }, { kGoogleDriveObjectName, QStringLiteral("Trip") } }, recorder);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return recorder->heard() && !signingIn->isUploading(); }));
    ASSERT_TRUE(recorder->errors.isEmpty()) << recorder->errors.value(0).localizedDescription().toStdString();
    const DriveTestService::File *folder = drive.fileNamed(QStringLiteral("Trip"));
    const DriveTestService::File *uploaded = drive.fileNamed(QStringLiteral("shot.png"));
    ASSERT_TRUE(folder && uploaded);
    // The upload has to lie in the folder made for this publish, which is checked by the id the
    // service gave that folder and not by its name.
    EXPECT_EQ(uploaded->parents, QStringList { folder->id });
    EXPECT_EQ(recorder->ended.value(0).value(QStringLiteral("doc-7")).toString(), uploaded->webViewLink);
    // A new folder is added at the end of the list, behind the two that were fetched.
    EXPECT_EQ(folderNames(*signingIn).last(), QStringLiteral("Trip"));
}

TEST_F(KLGoogleDriveAccountTest, ARestoreSignsInAgainAndARevokedOneSignsOut)
{
    const auto first = account();
    first->authenticateWithDelegate(recorder);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return first->getAccountInfo().contains(kGoogleDriveFolderList); }));

    // The program started again: the same account read from the settings.
    const auto restored = account({ { kIsValidated, true } });
    // No sign-in is asked for: reading the secret the first account left under the same id is
    // enough to start it, and the folder list shows that it worked.
    restored->readSecureData();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return restored->getAccountInfo().contains(kGoogleDriveFolderList); }));
    EXPECT_TRUE(restored->isValidated());

    // Both calls are needed. An access token still in force would keep working after the
    // revocation, and an expired one alone could be renewed with the refresh token.
    drive.revokeRefreshTokens();
    drive.expireAccessTokens();
    const auto revoked = account({ { kIsValidated, true } });
    revoked->readSecureData();
    // The account starts out marked as validated, so the change to false can only come from the
    // refused sign-in.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !revoked->isValidated(); }));
}
