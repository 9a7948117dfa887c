#include "KLNotelarkBuildSettings.h"
#include "NotesService.h"
#include "RequestTestSupport.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/system/MemorySecretStore.h"
#include "platform/system/Workspace.h"
#include "shared/accounts/KLAppPublishDelegate.h"
#include "shared/accounts/KLEvernoteAccount.h"
#include "shared/accounts/KLPublishRequestProcessor.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"
#include "shared/sitecontract/KLSiteInterface.h"
#include "shared/sitecontract/KLSiteRequestBase.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"
#include "testsupport/EventLoopWait.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// Service and account name the entry the plug-in itself uses: the tests plant a session there for
// it to restore and look there for what a sign-in wrote.
const QString kStoreService = QStringLiteral("org.pixmosa.Notelark");
const QString kStoreAccount = QStringLiteral("EvernoteSession");
// Used both in planted sessions and as the token expected in the store after a browser sign-in, so
// it has to equal the one the local service grants.
const QString kAuthToken = QStringLiteral("S=s7:U=1234:E=1:C=2:P=1:A=pixmosa:H=0");

// What an account told.
class AccountRecorder : public KLAppPublishDelegate
{
public:
    void didEndWithInfo(const QVariantMap &info, KLAccount &) override { ended.append(info); }
    void didErrorOccured(const platform::Error &error, KLAccount &) override { errors.append(error); }

    // The publishing test waits for an entry in either list, so a failure ends the wait as a
    // success does.
    QList<QVariantMap> ended;
    QList<platform::Error> errors;
};

// One source for the uploaded file and for the MD5 the test computes itself, so the two cannot
// drift apart.
QByteArray pngBytes()
{
    return QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
}

class KLEvernotePluginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_GT(service.port(), 0) << "python3 with python3-thrift did not start";
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        auto browserStandIn = std::make_unique<FollowingBrowser>(opened);
        // Taken before the move, because the workspace owns the browser afterwards. The pointer
        // serves only setFollows() and must not be used once TearDown has replaced the workspace.
        browser = browserStandIn.get();
        platform::Workspace::setShared(std::move(browserStandIn));
        EXPECT_TRUE(service.pointThePluginHere());
        host = std::make_unique<KLPublishRequestProcessor>(KLPublishRequestProcessor::builtInPlugInsPath());
        site = host->siteManager(kEverNoteSiteid);
        // Has to stop the set-up here, since the sign-out below already goes through site.
        ASSERT_NE(site, nullptr);
        // The plug-in's session lives as long as the process: each test starts signed out.
        ASSERT_EQ(run(kSignOutRequestType)->kinds(), QStringList { QStringLiteral("perform") });
    }
    void TearDown() override
    {
        held.clear();
        host.reset();
        platform::Workspace::setShared(nullptr);
        platform::SecretStore::setShared(nullptr);
    }

    // Returns as soon as the request is handed over, so a test can act while it runs; made gives
    // out the request for tests that cancel it. The type must be one the site has a class for,
    // because the created request is used unchecked.
    std::shared_ptr<RecordingDelegate> start(qint64 type, const QVariantMap &info, std::shared_ptr<QFRequestProtocol> *made = nullptr)
    {
        auto delegate = std::make_shared<RecordingDelegate>();
        auto request = site->createRequest(site->classForRequest(type));
        request->setRequestType(type);
        request->setIsThreadSafe(site->isRequestThreadSafe(type));
        request->setRequestInfo(info);
        request->setDelegate(delegate);
        // Held as an account holds the request it waits for.
        held.push_back(request);
        // Comes after type, thread safety, info and delegate are set, as the processor may start
        // the request at once.
        host->processrequest(request);
        if (made)
            *made = request;
        return delegate;
    }
    // Waits for the first report that is not progress. When the wait runs out the test is marked
    // failed but the delegate is still returned, so callers assert on endings() before they read a
    // result.
    std::shared_ptr<RecordingDelegate> run(qint64 type, const QVariantMap &info = {})
    {
        auto delegate = start(type, info);
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return !endings(*delegate).isEmpty(); }));
        return delegate;
    }
    // Drops progress reports, whose number may vary between runs. Comparing the rest with a list
    // of one entry checks the kind of ending and also that no second one has arrived.
    static QStringList endings(const RecordingDelegate &delegate)
    {
        QStringList kinds = delegate.kinds();
        kinds.removeIf([](const QString &kind) { return kind.startsWith(QLatin1String("progress")); });
        return kinds;
    }
    // Needs at least one report, since last() on an empty list is invalid. A success without info
    // reads as an empty map, so comparing with an empty map does not tell the two apart.
    static QVariantMap successOf(const RecordingDelegate &delegate)
    {
        return delegate.reports().last().callback->successInfo.value_or(QVariantMap {});
    }
    // Like successOf(), reads the last report and needs one to exist. An "error" ending may carry
    // a null error, as a restore with nothing stored does.
    static platform::Error errorOf(const RecordingDelegate &delegate) { return delegate.reports().last().callback->error; }
    // The file is closed when this returns, so its bytes are written out before an upload opens
    // the path. The extension in name matters: the expected MIME type and attachment name follow
    // from it.
    QString fileOf(const QString &name, const QByteArray &bytes)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // A sign-in an earlier run of the program stored, for the note store at address.
    void storeSession(const QUrl &noteStore)
    {
        // The keys are those the plug-in looks for in its stored session. The note store address
        // decides which server later calls go to, which lets the cancellation test direct them to
        // a server that never answers.
        const QJsonObject session { { QStringLiteral("oauth_token"), kAuthToken }, { QStringLiteral("edam_noteStoreUrl"), noteStore.toString() }, { QStringLiteral("edam_shard"), QStringLiteral("s7") }, { QStringLiteral("edam_userId"), QStringLiteral("1234") } };
        ASSERT_TRUE(platform::SecretStore::shared().store(kStoreService, kStoreAccount, QJsonDocument(session).toJson(), QStringLiteral("x")).isNull());
        // Storing alone is not enough: SetUp signed the plug-in out, and this restore is what
        // loads the entry into its session. A failed assertion leaves only this helper, and the
        // calling test goes on.
        ASSERT_EQ(endings(*run(kRestoreSignInRequestType)), QStringList { QStringLiteral("perform") });
    }

    // Declared first and so destroyed last, after everything that may still talk to it.
    NotesService service;
    QList<QUrl> opened;
    FollowingBrowser *browser = nullptr;
    QTemporaryDir files;
    std::unique_ptr<KLPublishRequestProcessor> host;
    KLSiteInterface *site = nullptr;
    std::vector<std::shared_ptr<QFRequestProtocol>> held;
};

} // namespace

TEST_F(KLEvernotePluginTest, ThePrincipalObjectServesTheNotesSiteByItsTable)
{
    EXPECT_EQ(site->getSiteInfo(), (QVariantMap { { kPublishSiteIdKey, kEverNoteSiteid }, { kSiteName, QStringLiteral("Evernote") }, { kSiteURL, kEverNoteSiteid } }));
    // An empty class name marks a type the site does not serve. Types 1, 9 and 11 share the
    // authenticator.
    const struct
    {
        qint64 type;
        const char *className;
    } table[] = {
        { 0, "" },
        { 1, "KLEvernoteAuthenticator" },
        { 2, "KLNoteFetcher" },
        { 4, "" },
        { 5, "KLEvernoteVideoUploader" },
        { 6, "" },
        { 8, "" },
        { 9, "KLEvernoteAuthenticator" },
        { 10, "KLEvernoteNoteCreator" },
        { 11, "KLEvernoteAuthenticator" },
        { 12, "" },
    };
    for (const auto &row : table) {
        EXPECT_EQ(site->classForRequest(row.type), QString::fromLatin1(row.className)) << row.type;
        // Only the sign-in may not run on another thread. Types without a class answer true as
        // well.
        EXPECT_EQ(site->isRequestThreadSafe(row.type), row.type != kSignInRequestType) << row.type;
    }
}

// The test plays the browser's part by hand, so it can slip a false callback in before the true
// one.
TEST_F(KLEvernotePluginTest, SignsInThroughTheBrowserToAListenerOfThisMachineThatTakesOnlyItsOwnFlow)
{
    browser->setFollows(false);
    const auto delegate = start(kSignInRequestType, {});
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !opened.isEmpty(); }));
    const QUrl page = opened.first();
    EXPECT_EQ(page.path(), QStringLiteral("/OAuth.action"));
    const QString token = QUrlQuery(page).queryItemValue(QStringLiteral("oauth_token"));
    // The service files each pending sign-in under its request token, so the token in the opened
    // page leads to the callback address the plug-in registered, which is its own listener.
    const QJsonObject pending = service.state().value(QStringLiteral("request_tokens")).toObject().value(token).toObject();
    const QUrl callback(pending.value(QStringLiteral("callback")).toString());
    EXPECT_EQ(callback.host(), QStringLiteral("127.0.0.1"));

    // Another token at the listener is refused and the sign-in goes on.
    QUrl forged = callback;
    forged.setQuery(QStringLiteral("oauth_token=forged&oauth_verifier=verifier-9"));
    EXPECT_TRUE(NotesService::fetch("GET", forged).contains("answers no sign-in"));
    // The refused callback must not reach the delegate at all; the same request still has to
    // succeed below.
    EXPECT_TRUE(delegate->kinds().isEmpty());

    NotesService::fetch("GET", page);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !endings(*delegate).isEmpty(); }));
    ASSERT_EQ(endings(*delegate), QStringList { QStringLiteral("perform") });
    EXPECT_EQ(successOf(*delegate), (QVariantMap { { kEvernoteUserName, QStringLiteral("walker") }, { kEvernoteUserId, 1234 }, { kEvernoteSharedUserId, QStringLiteral("s7") } }));
    EXPECT_TRUE(platform::SecretStore::shared().find(kStoreService, kStoreAccount)->contains(kAuthToken.toUtf8()));
    // The listener is gone with the sign-in.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return NotesService::fetch("GET", callback).isEmpty(); }));
}

TEST_F(KLEvernotePluginTest, ASignInRefusedByTheServiceFailsAndStoresNothing)
{
    browser->setFollows(false);
    const auto delegate = start(kSignInRequestType, {});
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !opened.isEmpty(); }));
    const QString token = QUrlQuery(opened.first()).queryItemValue(QStringLiteral("oauth_token"));
    QUrl callback(service.state().value(QStringLiteral("request_tokens")).toObject().value(token).toObject().value(QStringLiteral("callback")).toString());
    // The token is the right one, so the listener accepts the callback. Only the verifier is
    // wrong, which moves the refusal to the service when the plug-in asks for the access token.
    callback.setQuery(QStringLiteral("oauth_token=%1&oauth_verifier=guessed").arg(token));
    NotesService::fetch("GET", callback);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !endings(*delegate).isEmpty(); }));
    ASSERT_EQ(endings(*delegate), QStringList { QStringLiteral("error") });
    EXPECT_EQ(errorOf(*delegate).domain(), kInvalidAuthError);
    EXPECT_EQ(errorOf(*delegate).code(), 401);
    EXPECT_FALSE(platform::SecretStore::shared().find(kStoreService, kStoreAccount).ok());
}

TEST_F(KLEvernotePluginTest, ARestoreFindsTheStoredSignInAndNoneAfterSigningOut)
{
    const auto none = run(kRestoreSignInRequestType);
    ASSERT_EQ(endings(*none), QStringList { QStringLiteral("error") });
    // Having no stored sign-in ends the request as an error but with a null one, which tells it
    // apart from a restore that went wrong.
    EXPECT_TRUE(errorOf(*none).isNull());
    storeSession(service.url(QStringLiteral("edam/note/s7")));
    EXPECT_EQ(endings(*run(kFetchDestinationsRequestType)), QStringList { QStringLiteral("perform") });
    EXPECT_EQ(endings(*run(kSignOutRequestType)), QStringList { QStringLiteral("perform") });
    // Fails only if signing out also removed the stored entry; clearing the session in memory
    // would let this restore succeed.
    EXPECT_EQ(endings(*run(kRestoreSignInRequestType)), QStringList { QStringLiteral("error") });
    const auto signedOut = run(kFetchDestinationsRequestType);
    ASSERT_EQ(endings(*signedOut), QStringList { QStringLiteral("error") });
    // With no session, a request that needs one reports an authorization error, unlike the null
    // error of the restore.
    EXPECT_EQ(errorOf(*signedOut).domain(), kInvalidAuthError);
}

TEST_F(KLEvernotePluginTest, ListsAndCreatesNotebooksAndATakenNameIsAConflict)
{
    storeSession(service.url(QStringLiteral("edam/note/s7")));
    const auto created = run(kCreateFolderRequestType, { { kNotebookName, QStringLiteral("Screens") } });
    ASSERT_EQ(endings(*created), QStringList { QStringLiteral("perform") });
    // The service starts with one notebook, Travel as nb-1, so the first one created gets nb-2.
    EXPECT_EQ(successOf(*created), (QVariantMap { { kNotebookName, QStringLiteral("Screens") }, { kNotebookGUID, QStringLiteral("nb-2") } }));
    const auto listed = run(kFetchDestinationsRequestType);
    ASSERT_EQ(endings(*listed), QStringList { QStringLiteral("perform") });
    EXPECT_EQ(successOf(*listed).value(kNotebookList).toList(),
              (QVariantList { QVariantMap { { kNotebookName, QStringLiteral("Travel") }, { kNotebookGUID, QStringLiteral("nb-1") } },
                              QVariantMap { { kNotebookName, QStringLiteral("Screens") }, { kNotebookGUID, QStringLiteral("nb-2") } } }));
    // Differs from the existing Travel only in case, so names conflict regardless of case. The
    // service's refusal has to arrive as the site's own conflict error, not as a raw service code.
    const auto taken = run(kCreateFolderRequestType, { { kNotebookName, QStringLiteral("travel") } });
    ASSERT_EQ(endings(*taken), QStringList { QStringLiteral("error") });
    EXPECT_EQ(errorOf(*taken), platform::Error(kFolderNameConflictError, kFolderNameConflictErrorCode));
}

TEST_F(KLEvernotePluginTest, ANoteCarriesItsFileWithItsDigestAndTypeAndADescriptionThatCannotBreakIt)
{
    storeSession(service.url(QStringLiteral("edam/note/s7")));
    // Holds what could break the note's XML: a tag, an ampersand, the end mark of a CDATA section,
    // quotes and a control character XML 1.0 does not allow. The control character is missing from
    // the text expected below, and the rest must survive unchanged. It stands last because a hex
    // escape would swallow hex digits after it.
    const QString description = QStringLiteral("<b>&]]> \"quoted\"\x01");
    const auto shared = run(kUploadRequestType, { { kPublishImageUrl, fileOf(QStringLiteral("shot.png"), pngBytes()) }, { kPublishImageTitle, QStringLiteral("Evening") }, { kPublishImageDescription, description }, { kNotebookGUID, QStringLiteral("nb-1") }, { kShareURLAfterUpload, 1 }, { kEvernoteSharedUserId, QStringLiteral("s7") }, { kPublishDocumentKey, QStringLiteral("doc-1") } });
    ASSERT_EQ(endings(*shared), QStringList { QStringLiteral("perform") }) << errorOf(*shared).localizedDescription().toStdString();
    const QString address = QStringLiteral("http://127.0.0.1:%1/shard/s7/sh/note-1/share-key-1").arg(service.port());
    // The address is filed under the document's own key, so a caller can match it to the item it
    // published; the key is repeated under kPublishDocumentKey.
    EXPECT_EQ(successOf(*shared), (QVariantMap { { QStringLiteral("doc-1"), address }, { kPublishDocumentKey, QStringLiteral("doc-1") } }));

    const QJsonObject note = service.state().value(QStringLiteral("notes")).toArray().at(0).toObject();
    EXPECT_EQ(note.value(QStringLiteral("title")).toString(), QStringLiteral("Evening"));
    EXPECT_EQ(note.value(QStringLiteral("text")).toString(), QStringLiteral("<b>&]]> \"quoted\""));
    // One child is the description as plain text. Had the <b> been taken for markup, the count or
    // the text would differ.
    EXPECT_EQ(note.value(QStringLiteral("spanChildren")).toInt(), 1) << "the description made no markup";
    EXPECT_EQ(note.value(QStringLiteral("mime")).toString(), QStringLiteral("image/png"));
    EXPECT_EQ(note.value(QStringLiteral("mediaType")).toString(), QStringLiteral("image/png"));
    // The note's content refers to its attachment by the MD5 of the bytes, so the hash in the
    // content and that of the received body must both equal this one.
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(pngBytes(), QCryptographicHash::Md5).toHex());
    EXPECT_EQ(note.value(QStringLiteral("mediaHash")).toString(), md5);
    EXPECT_EQ(note.value(QStringLiteral("bodyMd5")).toString(), md5);
    // The attachment is named after the note's title, with the extension of the source file:
    // Evening and shot.png give Evening.png.
    EXPECT_EQ(note.value(QStringLiteral("fileName")).toString(), QStringLiteral("Evening.png"));
    EXPECT_TRUE(note.value(QStringLiteral("attachment")).toBool());
    EXPECT_EQ(note.value(QStringLiteral("notebookGuid")).toString(), QStringLiteral("nb-1"));
    EXPECT_EQ(note.value(QStringLiteral("contentLength")).toInt(), note.value(QStringLiteral("content")).toString().size());
}

TEST_F(KLEvernotePluginTest, WithoutATitleOrAShareTheNoteIsUntitledAndTheAnswerEmpty)
{
    storeSession(service.url(QStringLiteral("edam/note/s7")));
    // The bytes are no real film, so the type expected below can come only from the .mov
    // extension. With no title, description or share in the request, the defaults show.
    const auto plain = run(kUploadRequestType, { { kPublishImageUrl, fileOf(QStringLiteral("clip.mov"), QByteArray(3000, 'v')) } });
    ASSERT_EQ(endings(*plain), QStringList { QStringLiteral("perform") });
    EXPECT_EQ(successOf(*plain), QVariantMap {});
    QJsonObject state = service.state();
    const QJsonObject note = state.value(QStringLiteral("notes")).toArray().at(0).toObject();
    EXPECT_EQ(note.value(QStringLiteral("title")).toString(), QStringLiteral("untitled"));
    EXPECT_EQ(note.value(QStringLiteral("fileName")).toString(), QStringLiteral("untitled.mov"));
    EXPECT_EQ(note.value(QStringLiteral("mime")).toString(), QStringLiteral("video/quicktime"));
    EXPECT_EQ(note.value(QStringLiteral("spanChildren")).toInt(), 0);
    EXPECT_TRUE(state.value(QStringLiteral("shared")).toArray().isEmpty());

    // A share the service refuses leaves the note, without an address.
    service.failShares();
    const auto unshared = run(kUploadRequestType, { { kPublishImageUrl, fileOf(QStringLiteral("shot.png"), pngBytes()) }, { kShareURLAfterUpload, 1 }, { kPublishDocumentKey, QStringLiteral("doc-2") } });
    ASSERT_EQ(endings(*unshared), QStringList { QStringLiteral("perform") });
    // Although a document key was given, the answer is empty: without an address not even the key
    // is returned. The upload still counts as done, because the note exists.
    EXPECT_EQ(successOf(*unshared), QVariantMap {});
    EXPECT_EQ(service.state().value(QStringLiteral("notes")).toArray().size(), 2);
}

TEST_F(KLEvernotePluginTest, NoFileFailsBeforeTheServiceIsCalled)
{
    storeSession(service.url(QStringLiteral("edam/note/s7")));
    // The path lies in the test's own empty directory, so the file is sure not to exist.
    const auto missing = run(kUploadRequestType, { { kPublishImageUrl, files.filePath(QStringLiteral("gone.png")) } });
    ASSERT_EQ(endings(*missing), QStringList { QStringLiteral("error") });
    EXPECT_EQ(errorOf(*missing).code(), kSourceFileNotFoundErrorCode);
    // The missing file must be noticed before a note is created, or an empty note would be left
    // behind.
    EXPECT_TRUE(service.state().value(QStringLiteral("notes")).toArray().isEmpty());
}

TEST_F(KLEvernotePluginTest, ACancelledUploadStopsItsCallAndReportsOnlyTheCancellation)
{
    // Listens but never replies, so the upload's call stays open until it is cancelled.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    storeSession(QUrl(QStringLiteral("http://127.0.0.1:%1/edam/note/s7").arg(silent.serverPort())));
    std::shared_ptr<QFRequestProtocol> request;
    // Uses start() because run() would wait for an ending that cannot come before the
    // cancellation.
    const auto delegate = start(kUploadRequestType, { { kPublishImageUrl, fileOf(QStringLiteral("shot.png"), pngBytes()) } }, &request);
    // A pending connection shows the call is under way, so the cancellation meets a running
    // transfer and not a request still waiting its turn.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return silent.hasPendingConnections(); }));
    request->cancelRequest();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return isFinalRequestStatus(request->status()); }));
    // One more round delivers reports still queued after the final status, so a stray error
    // following the cancellation would show in the list.
    QCoreApplication::processEvents();
    EXPECT_EQ(endings(*delegate), QStringList { QStringLiteral("cancel") });
}

TEST_F(KLEvernotePluginTest, AnAccountPublishingIntoANewNotebookPutsTheNoteThereAndKeepsItsShareAddress)
{
    storeSession(service.url(QStringLiteral("edam/note/s7")));
    const auto account = std::make_shared<KLEvernoteAccount>(host.get());
    account->initializeAccountInfo({ { kPublishSiteIdKey, kEverNoteSiteid }, { kAccountIdKey, QStringLiteral("4") }, { kIsValidated, true }, { kCopyURLToClipBoard, true }, { kEvernoteSharedUserId, QStringLiteral("s7") } });
    const auto recorder = std::make_shared<AccountRecorder>();
    const QVariantList items { QVariantMap { { kPublishDocumentKey, QStringLiteral("doc-1") }, { kPublishImageUrl, fileOf(QStringLiteral("shot.png"), pngBytes()) }, { kPublishImageTitle, QStringLiteral("Pass") } } };
    // Only a notebook name is given, no GUID, so the account has to create the notebook first and
    // pass the new GUID to the upload.
    account->publishItems(items, { { kAlbumFetchType, 0 }, { kNotebookName, QStringLiteral("Alps") } }, recorder);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !recorder->ended.isEmpty() || !recorder->errors.isEmpty(); }));
    ASSERT_TRUE(recorder->errors.isEmpty()) << recorder->errors.first().localizedDescription().toStdString();
    const QString address = QStringLiteral("http://127.0.0.1:%1/shard/s7/sh/note-1/share-key-1").arg(service.port());
    // The account's result maps documents to addresses only; the kPublishDocumentKey entry of the
    // single request's answer is not in it.
    EXPECT_EQ(recorder->ended.last(), (QVariantMap { { QStringLiteral("doc-1"), address } }));
    const QJsonObject note = service.state().value(QStringLiteral("notes")).toArray().at(0).toObject();
    // nb-2 is the notebook just created. In nb-1 the note would have landed in the one the service
    // began with.
    EXPECT_EQ(note.value(QStringLiteral("notebookGuid")).toString(), QStringLiteral("nb-2"));
    // The account must also take the new notebook into its own list, so that it can be shown
    // without fetching again.
    EXPECT_EQ(account->getCategoryNameAtIndex(0), QStringLiteral("Alps"));
}
