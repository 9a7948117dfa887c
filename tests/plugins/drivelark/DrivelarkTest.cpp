#include "RequestTestSupport.h"

#include "shared/accounts/KLPublishRequestProcessor.h"

#include "QFRequest/QFRequestCallback.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/network/NetworkReachability.h"
#include "platform/network/TestReachability.h"
#include "platform/system/MemorySecretStore.h"
#include "platform/system/Workspace.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"
#include "shared/sitecontract/KLSiteErrorDomains.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"
#include "shared/sitecontract/KLSiteInterface.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"
#include "testsupport/BrowserStandIn.h"
#include "testsupport/DriveTestService.h"
#include "testsupport/EventLoopWait.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// The service name the plug-in stores its sign-ins under; isStored() finds nothing if the two
// differ.
const QString kService = QStringLiteral("Pixmosa cloud drive");
// 262,144 bytes. SetUp hands it to the plug-in as its piece size, so file sizes given in kPiece
// tell how many pieces an upload takes.
constexpr qint64 kPiece = 256 * 1024;

QByteArray randomBytes(qsizetype size)
{
    // Rounded up to whole words: 1000 bytes take 250 words, 1001 take 251, of which the last three
    // bytes are left out of the result.
    QList<quint32> words((size + 3) / 4);
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator(7).fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char *>(words.constData()), size);
}

class DrivelarkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        auto browserMade = std::make_unique<BrowserStandIn>();
        // The workspace takes ownership below; this plain pointer lets the tests go on steering
        // the browser and is good only until TearDown.
        browser = browserMade.get();
        platform::Workspace::setShared(std::move(browserMade));
        drive.configureDefaults();
        platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
        defaults.setInteger(kPiece, QStringLiteral("DrivelarkChunkBytes"));
        // Without a delay the tests of repeated failures run through their retries at once.
        defaults.setInteger(0, QStringLiteral("DrivelarkRetryDelayMilliseconds"));
    }
    void TearDown() override
    {
        // The shared objects would otherwise outlast the test and be met by the next one. The
        // browser pointer must not be used after this.
        platform::Workspace::setShared(nullptr);
        platform::SecretStore::setShared(nullptr);
    }

    // The request ended: its one final report.
    std::shared_ptr<RecordingDelegate> run(qint64 type, const QVariantMap &info)
    {
        auto delegate = std::make_shared<RecordingDelegate>();
        // The request is made and started in two steps, and the delegate is handed over with the
        // first, so no report can come before it is there.
        const std::shared_ptr<QFRequestProtocol> request = host.request(type, kGoogleDriveSiteId, info, delegate);
        host.processrequest(request);
        // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns
        // a value. After a timeout the delegate is returned with whatever it has.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return isFinalRequestStatus(request->status()); }));
        return delegate;
    }
    static QVariantMap account(const QString &id) { return { { kAccountIdKey, id } }; }
    // A server's answer to one request, redirects not followed.
    struct Answer
    {
        int status = 0;
        QUrl redirect;
    };
    Answer answer(const QUrl &address, const QByteArray &method)
    {
        QNetworkRequest request(address);
        // The redirect itself is what the callers look at, so it must not be followed.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        // A GET goes without a body, any other method with a single byte. The reply belongs to the
        // caller, hence the unique_ptr.
        const std::unique_ptr<QNetworkReply> reply(browser->network.sendCustomRequest(request, method, method == "GET" ? QByteArray() : QByteArray("x")));
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return reply->isFinished(); }));
        return { reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                 reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl() };
    }
    std::shared_ptr<QFRequestCallback> signIn(const QString &accountId)
    {
        const auto delegate = run(kSignInRequestType, account(accountId));
        // value(0) gives an empty report when none came, so the callback is then null; callers
        // that read the error have to check it first.
        return delegate->reports().value(0).callback;
    }
    static bool isStored(const QString &accountId)
    {
        // The entry of account 1 is named "Drivelark.1", so every account has its own.
        return bool(platform::SecretStore::shared().find(kService, QStringLiteral("Drivelark.") + accountId));
    }
    QString writeFile(const QString &name, const QByteArray &content)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // The file is closed as it goes out of scope, so the content is complete by the time a
        // caller uses the path.
        return path;
    }
    // The upload's one child report.
    RecordingDelegate::Report upload(const QString &path, const QString &folder = {})
    {
        const QVariantMap item { { kPublishImageUrl, path }, { kPublishDocumentKey, QStringLiteral("doc-1") } };
        const auto delegate = run(kUploadRequestType, { { kRequestDelegateKey, QStringLiteral("1") }, { kGoogleDriveObjectId, folder }, { kShareURLAfterUpload, true }, { kUploadItems, QVariantList { item } } });
        // The last report is taken, as others may come before it. With no report at all the index
        // is -1, for which value() gives an empty report and not a crash.
        return delegate->reports().value(delegate->reports().size() - 1);
    }

    // Declared before the host and so destroyed after it: the service is still there while the
    // host and its requests go away.
    DriveTestService drive;
    BrowserStandIn *browser = nullptr;
    QTemporaryDir files;
    KLPublishRequestProcessor host { KLPublishRequestProcessor::builtInPlugInsPath() };
};

TEST_F(DrivelarkTest, ThePrincipalObjectServesTheDriveRequestsOnly)
{
    KLSiteInterface *site = host.siteManager(kGoogleDriveSiteId);
    ASSERT_NE(site, nullptr);
    const QVariantMap info = site->getSiteInfo();
    EXPECT_EQ(info.value(kSiteName).toString(), kGoogleDrive);
    EXPECT_EQ(info.value(kSiteURL), info.value(kPublishSiteIdKey));
    // An empty class name is how the plug-in says that it does not serve a type.
    for (qint64 type : { 0, 3, 4, 6, 7, 8, 12 })
        EXPECT_TRUE(site->classForRequest(type).isEmpty()) << type;
    // Goes the whole way from type to name to request, so a name that createRequest does not know
    // would show here.
    for (qint64 type : { 1, 2, 5, 9, 10, 11 })
        EXPECT_NE(site->createRequest(site->classForRequest(type)), nullptr) << type;
    EXPECT_FALSE(site->isRequestThreadSafe(kSignInRequestType));
    // Type 7 is asked as well, though it has no class above: the answer about threads does not
    // depend on the type being served.
    for (qint64 type : { 2, 5, 7, 9, 10, 11 })
        EXPECT_TRUE(site->isRequestThreadSafe(type)) << type;
}

TEST_F(DrivelarkTest, SignInThroughTheBrowserKeepsOneItemPerAccount)
{
    const auto first = signIn(QStringLiteral("1"));
    ASSERT_TRUE(first && first->successInfo) << first->error.localizedDescription().toStdString();
    ASSERT_EQ(browser->opened.size(), 1);
    EXPECT_TRUE(isStored(QStringLiteral("1")));
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().boolForKey(QStringLiteral("OAuth2: Drivelark.1")));
    // No token in the defaults, only the mark.
    const QVariantMap defaults = platform::UserDefaults::standardUserDefaults().dictionaryRepresentation();
    // The pattern has to match the entire value, such as "at1" or "rt12"; a longer text that
    // merely contains one does not count.
    for (auto entry = defaults.begin(); entry != defaults.end(); ++entry)
        EXPECT_FALSE(QRegularExpression(QStringLiteral("^[ar]t\\d+$")).match(entry.value().toString()).hasMatch()) << entry.key().toStdString();

    ASSERT_TRUE(signIn(QStringLiteral("2"))->successInfo);
    // A stored sign-in is used again without the browser.
    ASSERT_TRUE(signIn(QStringLiteral("1"))->successInfo);
    // One page for each account's first sign-in. The third sign-in, again for account 1, opened
    // none.
    EXPECT_EQ(browser->opened.size(), 2);

    // Signing out removes the entry of the named account alone; account 1 must still be stored and
    // able to restore its sign-in.
    EXPECT_EQ(run(kSignOutRequestType, account(QStringLiteral("2")))->kinds(), QStringList { QStringLiteral("perform") });
    EXPECT_FALSE(isStored(QStringLiteral("2")));
    EXPECT_TRUE(isStored(QStringLiteral("1")));
    EXPECT_EQ(run(kRestoreSignInRequestType, account(QStringLiteral("1")))->kinds(), QStringList { QStringLiteral("perform") });
    EXPECT_EQ(run(kRestoreSignInRequestType, account(QStringLiteral("2")))->kinds(), QStringList { QStringLiteral("error") });
    // With nothing stored any more, a second sign-out is an error and not a silent success.
    EXPECT_EQ(run(kSignOutRequestType, account(QStringLiteral("2")))->kinds(), QStringList { QStringLiteral("error") });
}

TEST_F(DrivelarkTest, AnItemWithoutItsMarkIsNotTrusted)
{
    ASSERT_TRUE(signIn(QStringLiteral("1"))->successInfo);
    // The secret stays in the store and only the mark in the defaults goes. The second page opened
    // shows that the stored entry alone was not enough to sign in.
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("OAuth2: Drivelark.1"));
    ASSERT_TRUE(signIn(QStringLiteral("1"))->successInfo);
    EXPECT_EQ(browser->opened.size(), 2);
}

// A code whose verifier does not match its challenge signs nobody in.
TEST_F(DrivelarkTest, AWrongVerifierFailsTheSignIn)
{
    // The service now holds a challenge that the plug-in's verifier does not fit, so the sign-in
    // gets as far as the code and fails at the exchange.
    drive.alterChallenges(true);
    const auto callback = signIn(QStringLiteral("1"));
    ASSERT_TRUE(callback);
    EXPECT_TRUE(callback->error);
    EXPECT_FALSE(callback->successInfo);
    EXPECT_FALSE(isStored(QStringLiteral("1")));
    // Exactly one exchange: it was tried, and not repeated after the refusal.
    EXPECT_EQ(drive.tokenRequests(QStringLiteral("authorization_code")), 1);
}

// Any program of the machine can reach the sign-in's listener: only the
// browser's redirect with the state sent ends the sign-in; every other
// request is answered 404, its code never exchanged, and the sign-in goes on.
TEST_F(DrivelarkTest, OnlyTheRedirectWithItsStateEndsTheSignIn)
{
    browser->follows = false;
    auto delegate = std::make_shared<RecordingDelegate>();
    const auto pending = host.request(kSignInRequestType, kGoogleDriveSiteId, account(QStringLiteral("1")), delegate);
    host.processrequest(pending);
    // No event loop has run since the request was started, so the page must be opened within
    // processrequest.
    ASSERT_EQ(browser->opened.size(), 1);
    const QUrlQuery page(browser->opened.value(0));
    // The redirect address stands percent-encoded inside another address's query and has to be
    // decoded fully before it is a URL again.
    const QUrl callback(page.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    const QString state = page.queryItemValue(QStringLiteral("state"));
    ASSERT_EQ(callback.host(), QStringLiteral("127.0.0.1"));
    // Keeps the listener's host and port and changes only path and query, so each request below
    // really reaches the listener.
    const auto at = [&](const QString &path, const QString &query) {
        QUrl address = callback;
        address.setPath(path);
        address.setQuery(query);
        return address;
    };
    // Each entry breaks one condition: the path, the presence of the state, its value, or the
    // method. The last two carry the right state, so the state alone must not be enough.
    const struct
    {
        const char *name;
        QUrl address;
        QByteArray method;
    } strays[] = {
        { "another path", at(QStringLiteral("/favicon.ico"), {}), "GET" },
        { "the callback without a state", at(callback.path(), QStringLiteral("code=stolen")), "GET" },
        { "another state", at(callback.path(), QStringLiteral("code=stolen&state=forged")), "GET" },
        { "the state at another path", at(QStringLiteral("/"), QStringLiteral("code=stolen&state=") + state), "GET" },
        { "the state posted", at(callback.path(), QStringLiteral("code=stolen&state=") + state), "POST" },
    };
    for (const auto &stray : strays) {
        SCOPED_TRACE(stray.name);
        EXPECT_EQ(answer(stray.address, stray.method).status, 404);
        // Checked after each one, so a request that ended the sign-in is named by the trace.
        EXPECT_TRUE(delegate->kinds().isEmpty());
    }
    // The service's own redirect with another state is one of them.
    drive.forgeState(true);
    // answer() does not follow redirects, so this is the address the service would send the
    // browser to, with the state altered.
    const QUrl forged = answer(browser->opened.value(0), "GET").redirect;
    // Makes sure the path is right, so that the 404 below can only be due to the state.
    ASSERT_EQ(forged.path(), callback.path());
    EXPECT_EQ(answer(forged, "GET").status, 404);
    EXPECT_TRUE(delegate->kinds().isEmpty());
    // Taken back before the real redirect is followed, which would be refused like the others
    // otherwise.
    drive.forgeState(false);

    browser->follow(browser->opened.value(0));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !delegate->kinds().isEmpty(); }));
    EXPECT_EQ(delegate->kinds(), QStringList { QStringLiteral("perform") });
    EXPECT_TRUE(isStored(QStringLiteral("1")));
    // One exchange in the whole test: that of the genuine code. None of the codes sent before got
    // as far as the service.
    EXPECT_EQ(drive.tokenRequests(QStringLiteral("authorization_code")), 1);
}

TEST_F(DrivelarkTest, ASecondSignInEndsTheOnePending)
{
    browser->follows = false;
    auto first = std::make_shared<RecordingDelegate>();
    const auto pending = host.request(kSignInRequestType, kGoogleDriveSiteId, account(QStringLiteral("1")), first);
    // The first sign-in is left waiting for its browser, so the second one meets it still pending.
    host.processrequest(pending);
    auto second = std::make_shared<RecordingDelegate>();
    const auto next = host.request(kSignInRequestType, kGoogleDriveSiteId, account(QStringLiteral("2")), second);
    host.processrequest(next);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !first->kinds().isEmpty(); }));
    // The first request ends with the code for a cancelled sign-in, though nobody called
    // cancelRequest() on it.
    EXPECT_EQ(first->reports().value(0).callback->error.code(), kLoginCanceledErrorCode);

    ASSERT_EQ(browser->opened.size(), 2);
    // The second page belongs to account 2. Following it shows that ending the first sign-in did
    // not take the second one's listener along.
    browser->follow(browser->opened.value(1));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !second->kinds().isEmpty(); }));
    EXPECT_EQ(second->kinds(), QStringList { QStringLiteral("perform") });
    EXPECT_FALSE(isStored(QStringLiteral("1")));
    EXPECT_TRUE(isStored(QStringLiteral("2")));
}

TEST_F(DrivelarkTest, ACancelledSignInClosesItsListener)
{
    browser->follows = false;
    auto delegate = std::make_shared<RecordingDelegate>();
    const auto pending = host.request(kSignInRequestType, kGoogleDriveSiteId, account(QStringLiteral("1")), delegate);
    host.processrequest(pending);
    ASSERT_EQ(browser->opened.size(), 1);
    // Cancelled while the listener waits, with the page opened but not yet followed.
    pending->cancelRequest();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !delegate->kinds().isEmpty(); }));

    // The user finishing in the browser afterwards reaches no one.
    QNetworkReply *late = browser->network.get(QNetworkRequest(browser->opened.value(0)));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return late->isFinished(); }));
    // The service would redirect to the listener, which is closed by now, so the request as a
    // whole ends in a network error.
    EXPECT_NE(late->error(), QNetworkReply::NoError);
    delete late;
    EXPECT_EQ(delegate->kinds(), QStringList { QStringLiteral("cancel") });
    EXPECT_FALSE(isStored(QStringLiteral("1")));
    // No exchange was asked for: the late code got no further than the browser.
    EXPECT_EQ(drive.tokenRequests(QStringLiteral("authorization_code")), 0);
}

// A sign-in the user leaves in the browser ends after its time as cancelled
// by the user, and its listener takes nothing after.
TEST_F(DrivelarkTest, ASignInLeftInTheBrowserEndsAsCancelledAfterItsTime)
{
    // Set before the sign-in starts, so that run() waits about one second for the end and not the
    // plug-in's usual time.
    platform::UserDefaults::standardUserDefaults().setInteger(1, QStringLiteral("DrivelarkSignInTimeoutSeconds"));
    browser->follows = false;
    const auto delegate = run(kSignInRequestType, account(QStringLiteral("1")));
    ASSERT_EQ(delegate->reports().size(), 1);
    const auto callback = delegate->reports().value(0).callback;
    ASSERT_TRUE(callback);
    // The same code as for a sign-in ended by a second one, so a caller need not tell the two
    // apart.
    EXPECT_EQ(callback->error.code(), kLoginCanceledErrorCode);
    ASSERT_EQ(browser->opened.size(), 1);

    QNetworkReply *late = browser->network.get(QNetworkRequest(browser->opened.value(0)));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return late->isFinished(); }));
    EXPECT_NE(late->error(), QNetworkReply::NoError);
    delete late;
    EXPECT_FALSE(isStored(QStringLiteral("1")));
    EXPECT_EQ(drive.tokenRequests(QStringLiteral("authorization_code")), 0);
}

TEST_F(DrivelarkTest, FoldersOfEveryPageAreListedWithoutTrashOrFiles)
{
    ASSERT_TRUE(signIn(QStringLiteral("1"))->successInfo);
    const QString folderType = QStringLiteral("application/vnd.google-apps.folder");
    for (int index = 0; index < 5; ++index)
        drive.addFile({ QStringLiteral("id%1").arg(index), QStringLiteral("Folder %1").arg(index), folderType, {}, false, {}, {} });
    // The fifth value marks this folder as trashed; it is false for the five above. The next entry
    // is not trashed, but is an image and no folder.
    drive.addFile({ QStringLiteral("bin"), QStringLiteral("Old"), folderType, {}, true, {}, {} });
    drive.addFile({ QStringLiteral("file"), QStringLiteral("Photo.png"), QStringLiteral("image/png"), {}, false, {}, {} });

    const auto delegate = run(kFetchDestinationsRequestType, account(QStringLiteral("1")));
    const auto callback = delegate->reports().value(0).callback;
    ASSERT_TRUE(callback && callback->successInfo);
    QStringList names;
    for (const QVariant &folder : callback->successInfo->value(kGoogleDriveFolderList).toList())
        names.append(folder.toMap().value(kGoogleDriveObjectName).toString());
    // The order is compared too: folders from later pages follow those of the earlier ones.
    EXPECT_EQ(names, (QStringList { QStringLiteral("Folder 0"), QStringLiteral("Folder 1"), QStringLiteral("Folder 2"), QStringLiteral("Folder 3"), QStringLiteral("Folder 4") }));
    // More than one list request for a single fetch shows that the plug-in went on to the
    // following pages. Stopping at the first would leave folders out.
    EXPECT_EQ(drive.listRequests(), 3);
}

TEST_F(DrivelarkTest, AFolderIsMadeAtTheTop)
{
    ASSERT_TRUE(signIn(QStringLiteral("1"))->successInfo);
    QVariantMap info = account(QStringLiteral("1"));
    info.insert(kGoogleDriveObjectName, QStringLiteral("Captures"));
    const auto callback = run(kCreateFolderRequestType, info)->reports().value(0).callback;
    ASSERT_TRUE(callback && callback->successInfo);
    const DriveTestService::File *made = drive.fileNamed(QStringLiteral("Captures"));
    ASSERT_NE(made, nullptr);
    // The id reported must be the one the service gave, since later uploads name their folder by
    // it.
    EXPECT_EQ(callback->successInfo->value(kGoogleDriveObjectId).toString(), made->id);
    EXPECT_TRUE(made->parents.isEmpty());
}

TEST_F(DrivelarkTest, AnExpiredTokenIsRenewedAndARevokedOneSignsTheAccountOut)
{
    ASSERT_TRUE(signIn(QStringLiteral("1"))->successInfo);
    drive.expireAccessTokens();
    EXPECT_EQ(run(kFetchDestinationsRequestType, account(QStringLiteral("1")))->kinds(), QStringList { QStringLiteral("perform") });
    // The fetch succeeded although its token had expired, at the price of one renewal and without
    // a new sign-in.
    EXPECT_EQ(drive.tokenRequests(QStringLiteral("refresh_token")), 1);

    // A token about to expire is renewed before it is used.
    drive.setTokenLifetime(30);
    // This account's token lives for 30 seconds only. It has not expired when the fetch starts,
    // yet the count of renewals goes from one to two.
    ASSERT_TRUE(signIn(QStringLiteral("2"))->successInfo);
    EXPECT_EQ(run(kFetchDestinationsRequestType, account(QStringLiteral("2")))->kinds(), QStringList { QStringLiteral("perform") });
    EXPECT_EQ(drive.tokenRequests(QStringLiteral("refresh_token")), 2);

    drive.expireAccessTokens();
    // With the refresh tokens revoked as well, renewal cannot help: the fetch ends with 401 and
    // the stored sign-in is removed, so the next one has to go through the browser.
    drive.revokeRefreshTokens();
    const auto callback = run(kFetchDestinationsRequestType, account(QStringLiteral("1")))->reports().value(0).callback;
    ASSERT_TRUE(callback);
    EXPECT_EQ(callback->error.code(), 401);
    EXPECT_FALSE(isStored(QStringLiteral("1")));
}

TEST_F(DrivelarkTest, AnUploadArrivesWholeThroughDropsAndFailures)
{
    ASSERT_TRUE(signIn(QStringLiteral("1"))->successInfo);
    // 787,432 bytes: three full pieces and a last one of 1000 bytes, so the short end of a file is
    // covered too.
    const QByteArray content = randomBytes(3 * kPiece + 1000);
    const QString path = writeFile(QStringLiteral("Capture.png"), content);
    // Six faults in a row: four dropped connections, then a 500 and a 429. The upload has to get
    // over all of them to succeed.
    drive.failNextPieces({ DriveTestService::Fault::Drop, DriveTestService::Fault::Drop, DriveTestService::Fault::Drop, DriveTestService::Fault::Drop, DriveTestService::Fault::Status500, DriveTestService::Fault::Status429 });

    const RecordingDelegate::Report report = upload(path, QStringLiteral("folder-9"));
    // The message picks the error out of the report only where there is one, so a report without
    // any can be printed too.
    ASSERT_TRUE(report.callback && report.callback->success_List) << report.kind.toStdString() << " " << (report.callback && report.callback->errorList ? report.callback->errorList->value(0).toMap().value(kErrorDetails).value<platform::Error>().localizedDescription().toStdString() : std::string());
    const DriveTestService::File *uploaded = drive.fileNamed(QStringLiteral("Capture.png"));
    ASSERT_NE(uploaded, nullptr);
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both contents, hundreds of
    // kilobytes, on a failure.
    EXPECT_TRUE(uploaded->content == content);
    // After a break the plug-in asks how much has arrived instead of sending everything again; two
    // such questions are the least expected here.
    EXPECT_GE(drive.statusQueries(), 2);
    EXPECT_EQ(uploaded->mimeType, QStringLiteral("image/png"));
    EXPECT_EQ(uploaded->parents, QStringList { QStringLiteral("folder-9") });
    const QVariantMap result = report.callback->success_List->value(0).toMap();
    EXPECT_EQ(result.value(kShareURLAfterUpload).toString(), uploaded->webViewLink);
    // The link is found under the document's own key as well as under the general one, so the
    // result can be matched to the item uploaded.
    EXPECT_EQ(result.value(QStringLiteral("doc-1")).toString(), uploaded->webViewLink);
    EXPECT_EQ(result.value(kCopyURLToClipBoard), QVariant(true));
}

TEST_F(DrivelarkTest, AServiceFailingEveryRetryIsNoRefusal)
{
    ASSERT_TRUE(signIn(QStringLiteral("1"))->successInfo);
    const QString path = writeFile(QStringLiteral("Capture.png"), randomBytes(1000));
    // The first try and each of the five retries answered 500.
    drive.failNextPieces(QList<DriveTestService::Fault>(6, DriveTestService::Fault::Status500));

    const RecordingDelegate::Report report = upload(path);
    ASSERT_TRUE(report.callback && report.callback->errorList);
    const auto error = report.callback->errorList->value(0).toMap().value(kErrorDetails).value<platform::Error>();
    EXPECT_EQ(error.code(), 500);
    // The domain says that the service failed. A refusal such as full storage, in the next test,
    // comes under the permission domain.
    EXPECT_EQ(error.domain(), kGoogleDriveServiceError);
    // The first try and five retries. More would mean that the limit was not kept, fewer that the
    // upload gave up early.
    EXPECT_EQ(drive.pieceRequests(), 6);
    EXPECT_EQ(drive.fileNamed(QStringLiteral("Capture.png")), nullptr);
}

// A refusal the drive gives for good is reported with its reason at once,
// without retries, and leaves no file there.
TEST_F(DrivelarkTest, AnUploadTheDriveRefusesFailsWithItsReason)
{
    ASSERT_TRUE(signIn(QStringLiteral("1"))->successInfo);
    // The refusal for size is turned into the shared error and code that other sites use as well.
    // An answer that is no JSON has no reason to read and gets the internal error's code.
    const struct
    {
        const char *name;
        DriveTestService::Fault fault;
        QString domain;
        qint64 code;
    } cases[] = {
        { "storage full", DriveTestService::Fault::QuotaExceeded, kGoogleDrivePermissionError, 403 },
        { "too large", DriveTestService::Fault::TooLarge, kVideoSizeExceedsError, kVideoSizeExceedsErrorCode },
        { "no JSON", DriveTestService::Fault::Garbled, kGoogleDrivePermissionError, kInternalErrorCode },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A name for each case, so that the search for a file left behind can't find that of
        // another case.
        const QString name = QStringLiteral("%1.png").arg(QLatin1String(c.name));
        drive.failNextPieces({ c.fault });
        // The service counts over the whole test, so each case compares with the count before it.
        // A difference of one means that there was no retry.
        const int pieces = drive.pieceRequests();
        const RecordingDelegate::Report report = upload(writeFile(name, randomBytes(1000)));
        ASSERT_TRUE(report.callback && report.callback->errorList);
        const auto error = report.callback->errorList->value(0).toMap().value(kErrorDetails).value<platform::Error>();
        EXPECT_EQ(error.domain(), c.domain);
        EXPECT_EQ(error.code(), c.code);
        EXPECT_FALSE(error.localizedDescription().isEmpty());
        EXPECT_EQ(drive.pieceRequests() - pieces, 1);
        EXPECT_EQ(drive.fileNamed(name), nullptr);
    }
}

TEST_F(DrivelarkTest, UploadsAreTypedByTheirContent)
{
    ASSERT_TRUE(signIn(QStringLiteral("1"))->successInfo);
    // The length is given because the text holds zero bytes, at which it would end otherwise. The
    // literal is split after \x14, as the f of ftyp would be read as another hex digit. The 20
    // bytes are 4 of size, which is 0x14, then ftyp, the brand, 4 zero bytes and the brand again.
    const QByteArray movie = QByteArray("\0\0\0\x14"
                                        "ftypqt  \0\0\0\0qt  ",
                                        20);
    struct Case
    {
        QString name;
        QByteArray content;
        QString type;
    };
    // The two movies have the same content and differ in the case of the extension, which must
    // make no difference. The empty file has no content to judge by, so only its name can tell the
    // type.
    for (const Case &item : { Case { QStringLiteral("Clip.mov"), movie, QStringLiteral("video/quicktime") },
                              Case { QStringLiteral("Clip2.MOV"), movie, QStringLiteral("video/quicktime") },
                              Case { QStringLiteral("Empty.txt"), QByteArray(), QStringLiteral("text/plain") } }) {
        ASSERT_TRUE(upload(writeFile(item.name, item.content)).callback->success_List) << item.name.toStdString();
        ASSERT_NE(drive.fileNamed(item.name), nullptr) << item.name.toStdString();
        EXPECT_EQ(drive.fileNamed(item.name)->mimeType, item.type) << item.name.toStdString();
    }
}

TEST_F(DrivelarkTest, AnUploadFailsAtOnceWithoutNetworkOrFile)
{
    ASSERT_TRUE(signIn(QStringLiteral("1"))->successInfo);
    const QString path = writeFile(QStringLiteral("Capture.png"), "png");
    auto reachability = std::make_unique<platform::TestReachability>();
    // The plain pointer is kept because ownership passes to the shared reachability in the next
    // step.
    platform::TestReachability *network = reachability.get();
    platform::NetworkReachability::setShared(std::move(reachability));
    network->setReachable(false);
    const RecordingDelegate::Report offline = upload(path);
    // Put back before the assertions: one that fails leaves the test at once, and the following
    // uploads and tests would find the network still unreachable.
    platform::NetworkReachability::setShared(nullptr);
    ASSERT_TRUE(offline.callback && offline.callback->errorList);
    EXPECT_EQ(offline.callback->errorList->value(0).toMap().value(kErrorDetails).value<platform::Error>().code(), -1004);

    const RecordingDelegate::Report missing = upload(files.filePath(QStringLiteral("gone.png")));
    ASSERT_TRUE(missing.callback && missing.callback->errorList);
    // Counted over both uploads: neither the one without network nor the one without file sent a
    // single piece.
    EXPECT_EQ(drive.pieceRequests(), 0);
}

TEST_F(DrivelarkTest, ACancelledUploadReportsOnlyItsCancellation)
{
    ASSERT_TRUE(signIn(QStringLiteral("1"))->successInfo);
    // Forty pieces, about 10 MB, so that plenty is left to send when the cancellation comes after
    // the second one.
    const QString path = writeFile(QStringLiteral("Big.png"), randomBytes(40 * kPiece));
    auto delegate = std::make_shared<RecordingDelegate>();
    const QVariantMap item { { kPublishImageUrl, path }, { kPublishDocumentKey, QStringLiteral("doc-1") } };
    const std::shared_ptr<QFRequestProtocol> request = host.request(kUploadRequestType, kGoogleDriveSiteId, { { kRequestDelegateKey, QStringLiteral("1") }, { kUploadItems, QVariantList { item } } }, delegate);
    host.processrequest(request);
    // Waits until pieces are really under way, so that a running transfer is cancelled and not one
    // about to start.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return drive.pieceRequests() >= 2; }));
    request->cancelRequest();
    // Read right after the cancellation and before any event is handled, so it is the number that
    // later sending is measured against.
    const int piecesAtCancel = drive.pieceRequests();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return delegate->kinds().contains(QStringLiteral("cancel")); }));
    // A round trip through the drive later, the upload has sent nothing more than the piece in flight.
    run(kFetchDestinationsRequestType, account(QStringLiteral("1")));
    EXPECT_LE(drive.pieceRequests(), piecesAtCancel + 1);
    EXPECT_FALSE(delegate->kinds().contains(QStringLiteral("perform"))) << delegate->kinds().join(u' ').toStdString();
    // Exactly one: the cancelled transfer underneath must not add a second report to that of the
    // request.
    EXPECT_EQ(delegate->kinds().filter(QStringLiteral("cancel")).size(), 1) << delegate->kinds().join(u' ').toStdString();
    EXPECT_EQ(drive.fileNamed(QStringLiteral("Big.png")), nullptr);
}

} // namespace
