#include "FakeBlogService.h"
#include "KLPostlarkBuildSettings.h"
#include "RequestTestSupport.h"

#include "siteclient/KLOAuth1Flow.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/system/MemorySecretStore.h"
#include "platform/system/Workspace.h"
#include "shared/accounts/KLAppPublishDelegate.h"
#include "shared/accounts/KLPublishRequestProcessor.h"
#include "shared/accounts/KLTumblrAccount.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"
#include "shared/sitecontract/KLSiteErrorDomains.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"
#include "shared/sitecontract/KLSiteInterface.h"
#include "shared/sitecontract/KLSiteRequestBase.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/ManualClock.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// Where the tests look for the stored session; a find that fails for this service and account
// shows that no session is kept.
const QString kStoreService = QStringLiteral("org.pixmosa.Postlark");
const QString kStoreAccount = QStringLiteral("KTSValues");
// Ends in a slash, so the expected address of a post is made by appending post/ and the id
// directly.
const QString kBlogAddress = QStringLiteral("https://walker.example.org/");

// The browser: it keeps the pages it is asked to open.
class BrowserStandIn : public platform::Workspace
{
public:
    // Refers to the caller's list instead of owning one: the shared workspace owns this object,
    // while the test goes on reading the list. The list must therefore outlive it.
    explicit BrowserStandIn(QList<QUrl> &opened) : mOpened(opened) {}
    platform::Error openURL(const QUrl &url) override
    {
        mOpened.append(url);
        return {};
    }
    bool canOpenSettings(platform::SettingsPanel) const override { return false; }
    platform::Error openSettings(platform::SettingsPanel) override { return {}; }

private:
    QList<QUrl> &mOpened;
};

// What an account told.
class AccountRecorder : public KLAppPublishDelegate
{
public:
    // Successes and errors go to separate lists in order of arrival, so a test can wait for the
    // second success and still stop at the first error.
    void didEndWithInfo(const QVariantMap &info, KLAccount &) override { ended.append(info); }
    void didErrorOccured(const platform::Error &error, KLAccount &) override { errors.append(error); }

    QList<QVariantMap> ended;
    QList<platform::Error> errors;
};

// The program handing on an address of its scheme, as its URL-scheme service does.
void deliverCallback(const QString &token, const QString &verifier)
{
    // Both values go into the query as they are, so they must hold nothing that has a meaning
    // there, such as & or =.
    const QString address = QStringLiteral("pixmosatumblr://oauth/callback?oauth_token=%1&oauth_verifier=%2").arg(token, verifier);
    platform::NotificationCenter::defaultCenter().post(kTumblrAuthNotification, nullptr, { { QStringLiteral("URL"), address } });
}

QByteArray pngBytes()
{
    return QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
}

// A new fixture is made for each test, so opened pages, posts and files start empty. The shared
// secret store, the workspace and the user defaults belong to the process, which is why SetUp sets
// them every time.
class KLTumblrPluginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The shared services and the addresses are in place before the host is made, so nothing
        // the plug-in looks up from then on comes from the real environment.
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        platform::Workspace::setShared(std::make_unique<BrowserStandIn>(opened));
        pointAt(service.oauthBase(), service.apiBase());
        host = std::make_unique<KLPublishRequestProcessor>(KLPublishRequestProcessor::builtInPlugInsPath());
        site = host->siteManager(kTumblrSiteId);
        // A fatal failure in SetUp keeps the test body from running, which would otherwise use a
        // null site.
        ASSERT_NE(site, nullptr);
        // The plug-in's session lives as long as the process: each test starts signed out.
        ASSERT_EQ(runToEnd(kSignOutRequestType)->kinds(), QStringList { QStringLiteral("perform") });
    }
    void TearDown() override
    {
        // Takes things down in the reverse of SetUp's order: the requests, then the host that
        // processed them, then the shared services.
        held.clear();
        host.reset();
        platform::Workspace::setShared(nullptr);
        platform::SecretStore::setShared(nullptr);
    }

    // Can be called again in the middle of a test. The cancellation test does so after signing in,
    // and relies on the next post going to the new address.
    static void pointAt(const QUrl &oauth, const QUrl &api)
    {
        EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().setObject(oauth.toString(), QStringLiteral("PostlarkOAuthURL")).isNull());
        EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().setObject(api.toString(), QStringLiteral("PostlarkAPIURL")).isNull());
    }

    // Returns without waiting, so a test can act while the request is pending, as a sign-in needs
    // for its callback. Callers may ignore the returned pointer, since the fixture keeps a
    // reference until TearDown.
    std::shared_ptr<QFRequestProtocol> start(qint64 type, const QVariantMap &info, const std::shared_ptr<RecordingDelegate> &delegate)
    {
        const auto request = host->request(type, kTumblrSiteId, info, delegate);
        // Held as an account holds the request it waits for.
        held.push_back(request);
        host->processrequest(request);
        return request;
    }
    // Suits only requests that end without outside help: a sign-in that reaches the browser would
    // wait here for a callback that nobody posts. If the wait runs out, the test is marked as
    // failed but the delegate is still returned, without an ending among its kinds.
    std::shared_ptr<RecordingDelegate> runToEnd(qint64 type, const QVariantMap &info = {})
    {
        auto delegate = std::make_shared<RecordingDelegate>();
        start(type, info, delegate);
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return ended(*delegate); }));
        return delegate;
    }
    // A post of one file, as one child of an upload sends it.
    std::shared_ptr<RecordingDelegate> post(const QVariantMap &item, std::shared_ptr<QFRequestProtocol> *made = nullptr)
    {
        auto delegate = std::make_shared<RecordingDelegate>();
        // Builds the request by hand instead of through host->request(): the type gives the class
        // name, and the type, thread safety, info and delegate are all set before the host
        // processes it.
        auto request = site->createRequest(site->classForRequest(kUploadRequestType));
        request->setRequestType(kUploadRequestType);
        request->setIsThreadSafe(site->isRequestThreadSafe(kUploadRequestType));
        QVariantMap info = item;
        // Inserted after the caller's values, so these three win over entries of the same key.
        info.insert(kBlogName, QStringLiteral("walker"));
        info.insert(kTumblrBlogURL, kBlogAddress);
        info.insert(kPublishDocumentKey, QStringLiteral("doc-1"));
        request->setRequestInfo(info);
        request->setDelegate(delegate);
        held.push_back(request);
        host->processrequest(request);
        if (made)
            *made = request;
        return delegate;
    }
    // An error or a cancellation counts as well as a success, so a wait ends at once on the wrong
    // outcome and the assertion after it shows which one came.
    static bool ended(const RecordingDelegate &delegate)
    {
        const QStringList kinds = delegate.kinds();
        return kinds.contains(QStringLiteral("perform")) || kinds.contains(QStringLiteral("error")) || kinds.contains(QStringLiteral("cancel"));
    }
    // Drops the progress reports, whose number a test cannot foresee, and keeps the rest in order.
    // Two progress reports and a perform give just perform, so comparing with a list of one also
    // proves that there was a single ending.
    static QStringList endings(const RecordingDelegate &delegate)
    {
        QStringList kinds = delegate.kinds();
        kinds.removeIf([](const QString &kind) { return kind.startsWith(QLatin1String("progress")); });
        return kinds;
    }
    // The file is closed, and so flushed, when the function returns; the whole content is there
    // for whoever opens the path next.
    QString fileOf(const QString &name, const QByteArray &bytes)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Signs in through the browser and the program's callback.
    void signIn()
    {
        // Expects that no page was opened earlier in the test: with one already in the list, the
        // wait below would pass at once and the callback would go out too early.
        auto delegate = std::make_shared<RecordingDelegate>();
        start(kSignInRequestType, {}, delegate);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !opened.isEmpty(); }));
        deliverCallback(service.requestToken, service.verifier);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return ended(*delegate); }));
        ASSERT_EQ(delegate->kinds(), QStringList { QStringLiteral("perform") });
    }

    // Declared first and so destroyed last, after the members that may still refer to it or its
    // addresses.
    FakeBlogService service;
    QList<QUrl> opened;
    QTemporaryDir files;
    std::unique_ptr<KLPublishRequestProcessor> host;
    KLSiteInterface *site = nullptr;
    std::vector<std::shared_ptr<QFRequestProtocol>> held;
};

} // namespace

TEST_F(KLTumblrPluginTest, ThePrincipalObjectServesTheBlogSiteByItsTable)
{
    const QVariantMap info = site->getSiteInfo();
    EXPECT_EQ(info, (QVariantMap { { kPublishSiteIdKey, kTumblrSiteId }, { kSiteName, QStringLiteral("Tumblr") }, { kSiteURL, kTumblrSiteId } }));
    // An empty class name marks a type the site has no class for; it still counts as thread safe.
    // Of these rows only type 1, the sign-in, is not.
    const struct
    {
        qint64 type;
        const char *className;
        bool threadSafe;
    } table[] = {
        { 0, "", true },
        { 1, "KLTumblrAuthenticator", false },
        { 2, "KLBlogFetcher", true },
        { 3, "", true },
        { 5, "KLTumblrPhotoUploader", true },
        { 7, "", true },
        { 9, "KLTumblrAuthenticator", true },
        { 10, "", true },
        { 11, "KLTumblrAuthenticator", true },
        { 12, "", true },
    };
    for (const auto &row : table) {
        EXPECT_EQ(site->classForRequest(row.type), QString::fromLatin1(row.className)) << row.type;
        EXPECT_EQ(site->isRequestThreadSafe(row.type), row.threadSafe) << row.type;
    }
    // A class name outside the table gives a null request, not a default one.
    EXPECT_EQ(site->createRequest(QStringLiteral("KLNoteFetcher")), nullptr);
}

TEST_F(KLTumblrPluginTest, SignsInThroughTheBrowserTakingOnlyTheCallbackOfItsOwnFlow)
{
    auto delegate = std::make_shared<RecordingDelegate>();
    start(kSignInRequestType, {}, delegate);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened.first().path(), QStringLiteral("/oauth/authorize"));
    EXPECT_EQ(QUrlQuery(opened.first()).queryItemValue(QStringLiteral("oauth_token")), service.requestToken);

    // Another program's address, or a stale flow's, changes nothing.
    deliverCallback(QStringLiteral("forged-token"), QStringLiteral("forged-verifier"));
    // Nothing is expected to happen, so there is no condition to wait for; one pass of the event
    // loop lets a wrongly accepted callback show itself.
    QCoreApplication::processEvents();
    EXPECT_TRUE(delegate->kinds().isEmpty());
    EXPECT_FALSE(platform::SecretStore::shared().find(kStoreService, kStoreAccount).ok());

    deliverCallback(service.requestToken, service.verifier);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return ended(*delegate); }));
    EXPECT_EQ(delegate->kinds(), QStringList { QStringLiteral("perform") });
    const auto stored = platform::SecretStore::shared().find(kStoreService, kStoreAccount);
    ASSERT_TRUE(stored.ok());
    const QVariantMap session = QJsonDocument::fromJson(*stored).toVariant().toMap();
    EXPECT_EQ(session.value(QStringLiteral("tumblrhost")), kTumblrSiteId);
    // Despite its name this key holds the access secret. The keys are compared exactly as they are
    // stored, spelling included.
    EXPECT_EQ(session.value(QStringLiteral("tumblUserId")), service.accessSecret);
    EXPECT_EQ(session.value(QStringLiteral("tumblrtoken")), service.accessToken);
    // Nothing of the session in the settings.
    const QVariantMap defaults = platform::UserDefaults::standardUserDefaults().dictionaryRepresentation();
    // Searches by content and not by key, so the secret would be found under a new name too.
    for (const QVariant &value : defaults)
        EXPECT_FALSE(value.toString().contains(service.accessSecret));
}

TEST_F(KLTumblrPluginTest, ARefusedSignatureOrAVerifierOfAnotherFlowFailsTheSignIn)
{
    // With another secret the service works out another signature, so the first step, asking for a
    // request token, is refused and no page opens.
    service.consumerSecret = QStringLiteral("the service knows another secret");
    const auto refused = runToEnd(kSignInRequestType);
    ASSERT_EQ(refused->kinds(), QStringList { QStringLiteral("error") });
    EXPECT_EQ(refused->reports().first().callback->error.domain(), kInvalidAuthError);
    EXPECT_EQ(refused->reports().first().callback->error.code(), 401);
    EXPECT_TRUE(opened.isEmpty());

    // The secret matches again, so the second half gets past the token step and can fail only
    // through its verifier.
    service.consumerSecret = QStringLiteral(PIXMOSA_TUMBLR_CONSUMER_SECRET);
    auto delegate = std::make_shared<RecordingDelegate>();
    start(kSignInRequestType, {}, delegate);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !opened.isEmpty(); }));
    // The token is the right one, so the flow takes this callback; it is the exchange with the
    // service that then fails.
    deliverCallback(service.requestToken, QStringLiteral("wrong-verifier"));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return ended(*delegate); }));
    ASSERT_EQ(delegate->kinds(), QStringList { QStringLiteral("error") });
    EXPECT_EQ(delegate->reports().first().callback->error.domain(), kInvalidAuthError);
    EXPECT_FALSE(platform::SecretStore::shared().find(kStoreService, kStoreAccount).ok());
}

TEST_F(KLTumblrPluginTest, ACancelledOrReplacedSignInEndsOnceAndStoresNothing)
{
    auto first = std::make_shared<RecordingDelegate>();
    start(kSignInRequestType, {}, first);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return opened.size() == 1; }));
    const QString firstToken = service.requestToken;
    auto second = std::make_shared<RecordingDelegate>();
    const auto request = start(kSignInRequestType, {}, second);
    // Both are needed: the first sign-in has ended and the second has its own page open, so the
    // cancellation below meets a flow that is waiting in the browser.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return ended(*first) && opened.size() == 2; }));
    ASSERT_EQ(first->kinds(), QStringList { QStringLiteral("error") });
    // A replaced sign-in ends as an error in the cancelled-login domain, while one cancelled
    // through its request, as below, reports the kind cancel.
    EXPECT_EQ(first->reports().first().callback->error.domain(), kLoginCanceledErrorDomain);
    EXPECT_EQ(first->reports().first().callback->error.code(), kLoginCanceledErrorCode);

    // The first flow's callback is no longer anyone's.
    deliverCallback(firstToken, service.verifier);
    request->cancelRequest();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return ended(*second); }));
    // One more pass, so that a second ending still in the queue would appear in the list.
    QCoreApplication::processEvents();
    EXPECT_EQ(second->kinds(), QStringList { QStringLiteral("cancel") });
    EXPECT_FALSE(platform::SecretStore::shared().find(kStoreService, kStoreAccount).ok());
}

TEST_F(KLTumblrPluginTest, ASignInLeftInTheBrowserEndsAsCancelledByTheUserAfterItsTime)
{
    // The flow is built directly, as its constructor is where the clock goes in. Declared first,
    // the clock also outlives the flow.
    testsupport::ManualClock clock;
    // resolved() replaces what follows the base's last slash, so a base ending in /oauth/ gives
    // /oauth/authorize. The last two credentials are empty because there is no token yet.
    KLOAuth1Flow flow({ service.oauthBase().resolved(QUrl(QStringLiteral("request_token"))), service.oauthBase().resolved(QUrl(QStringLiteral("authorize"))),
                        service.oauthBase().resolved(QUrl(QStringLiteral("access_token"))) },
                      { QStringLiteral(PIXMOSA_TUMBLR_CONSUMER_KEY), QStringLiteral(PIXMOSA_TUMBLR_CONSUMER_SECRET), {}, {} }, clock);
    // Optional, so that no answer yet can be told from an answer that holds an error.
    std::optional<platform::Result<QVariantMap>> answer;
    flow.start(QStringLiteral("pixmosatumblr://oauth/callback"), [&](const platform::Result<QVariantMap> &result) { answer = result; });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !opened.isEmpty(); }));
    // The limit is tested from both sides: one second before it there is no answer, exactly on it
    // there is one. The event loop does not run in between, so advance() itself must set off the
    // timeout.
    clock.advance(KLOAuth1Flow::kDefaultTimeout - std::chrono::seconds(1));
    EXPECT_FALSE(answer);
    clock.advance(std::chrono::seconds(1));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error(), KLOAuth1Flow::loginCancelledError());
    // A flow that has ended refuses even the callback with the right token and verifier.
    EXPECT_FALSE(flow.handleCallback(QUrl(QStringLiteral("pixmosatumblr://oauth/callback?oauth_token=%1&oauth_verifier=%2").arg(service.requestToken, service.verifier))));
}

TEST_F(KLTumblrPluginTest, TheSessionIsRestoredInALaterRunAndGoneAfterSigningOut)
{
    EXPECT_EQ(runToEnd(kRestoreSignInRequestType)->kinds(), QStringList { QStringLiteral("error") });
    signIn();
    // A later run: a new host, and the session only in the secret store.
    host = std::make_unique<KLPublishRequestProcessor>(KLPublishRequestProcessor::builtInPlugInsPath());
    // Another entry under the same service must not disturb the lookup, which goes by the account
    // as well.
    ASSERT_TRUE(platform::SecretStore::shared().store(kStoreService, QStringLiteral("unrelated"), "x", QStringLiteral("x")).isNull());
    const auto restored = runToEnd(kRestoreSignInRequestType);
    ASSERT_EQ(restored->kinds(), QStringList { QStringLiteral("perform") });
    service.blogs = { QJsonObject { { QStringLiteral("name"), QStringLiteral("walker") }, { QStringLiteral("url"), kBlogAddress } } };
    // Fetching the blogs shows that the restored session can really sign a request, beyond the
    // restore reporting success.
    EXPECT_EQ(runToEnd(kFetchDestinationsRequestType)->kinds(), QStringList { QStringLiteral("perform") });

    EXPECT_EQ(runToEnd(kSignOutRequestType)->kinds(), QStringList { QStringLiteral("perform") });
    EXPECT_FALSE(platform::SecretStore::shared().find(kStoreService, kStoreAccount).ok());
    const auto afterSignOut = runToEnd(kRestoreSignInRequestType);
    ASSERT_EQ(afterSignOut->kinds(), QStringList { QStringLiteral("error") });
    // Having nothing to restore is reported through the error callback with a null error, so a
    // caller must not take the callback alone for a failure with a message.
    EXPECT_TRUE(afterSignOut->reports().first().callback->error.isNull());
}

TEST_F(KLTumblrPluginTest, ADamagedStoredSessionIsNotRestored)
{
    // Bytes that are not JSON count as no session: the outcome is the same null error as after
    // signing out.
    ASSERT_TRUE(platform::SecretStore::shared().store(kStoreService, kStoreAccount, "not a session", QStringLiteral("x")).isNull());
    const auto restored = runToEnd(kRestoreSignInRequestType);
    ASSERT_EQ(restored->kinds(), QStringList { QStringLiteral("error") });
    EXPECT_TRUE(restored->reports().first().callback->error.isNull());
}

TEST_F(KLTumblrPluginTest, ListsTheUsersBlogsAndLeavesTheListOutWhenThereIsNone)
{
    signIn();
    const auto none = runToEnd(kFetchDestinationsRequestType);
    ASSERT_EQ(none->kinds(), QStringList { QStringLiteral("perform") });
    // Having no blogs is a success with an empty map; the list's key is missing, not present with
    // an empty list.
    EXPECT_EQ(none->reports().first().callback->successInfo, QVariantMap {});

    service.blogs = { QJsonObject { { QStringLiteral("name"), QStringLiteral("walker") }, { QStringLiteral("url"), kBlogAddress } },
                      QJsonObject { { QStringLiteral("name"), QStringLiteral("second") }, { QStringLiteral("url"), QStringLiteral("https://second.example.org/") } } };
    const auto two = runToEnd(kFetchDestinationsRequestType);
    ASSERT_EQ(two->kinds(), QStringList { QStringLiteral("perform") });
    const QVariantList blogs = two->reports().first().callback->successInfo->value(kBlogList).toList();
    ASSERT_EQ(blogs.size(), 2);
    EXPECT_EQ(blogs.at(1).toMap().value(kBlogName), QStringLiteral("second"));

    // A token the service no longer knows: its own error.
    service.accessToken = QStringLiteral("revoked");
    const auto refused = runToEnd(kFetchDestinationsRequestType);
    ASSERT_EQ(refused->kinds(), QStringList { QStringLiteral("error") });
    const platform::Error error = refused->reports().first().callback->error;
    // Unlike a refused sign-in, which comes in the kInvalidAuthError domain, this keeps the
    // domain, code and text of the service's answer.
    EXPECT_EQ(error.domain(), QStringLiteral("Unauthorized"));
    EXPECT_EQ(error.code(), 1016);
    EXPECT_EQ(error.localizedDescription(), QStringLiteral("Bad signature or token"));
}

TEST_F(KLTumblrPluginTest, PostsAPhotoOrAMovieUnderItsOwnTypeAndAnswersThePostsAddress)
{
    signIn();
    const struct
    {
        const char *file;
        QByteArray bytes;
        // The name given by the user gets the file's suffix as it is written: Sunset for shot.png
        // is sent as Sunset.png, Clip for clip.Mov as Clip.Mov. When empty, the file's own name is
        // sent.
        const char *publishName;
        // Null leaves the key out of the item, and the caption must then arrive empty. Markup, as
        // in the first row, must arrive unchanged.
        const char *description;
        const char *sentName;
        // The movie's bytes are mere filler, so its type has to come from the suffix, whatever its
        // case.
        const char *contentType;
        const char *type;
        // A photo is answered with the address of its post, a movie only with that of the blog.
        QString address;
    } cases[] = {
        { "shot.png", pngBytes(), "Sunset", "<b>Evening</b> & more", "Sunset.png", "image/png", "photo", kBlogAddress + QStringLiteral("post/7123456789012") },
        { "take.jpeg", QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(64, 'j'), "", nullptr, "take.jpeg", "image/jpeg", "photo", kBlogAddress + QStringLiteral("post/7123456789012") },
        { "clip.Mov", QByteArray(2000, 'm'), "Clip", "moving", "Clip.Mov", "video/quicktime", "video", kBlogAddress },
    };
    for (const auto &each : cases) {
        QVariantMap item { { kPublishImageUrl, fileOf(QString::fromUtf8(each.file), each.bytes) }, { kPublishImageName, QString::fromUtf8(each.publishName) } };
        if (each.description)
            item.insert(kPublishImageDescription, QString::fromUtf8(each.description));
        const auto delegate = post(item);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return ended(*delegate); }));
        ASSERT_EQ(endings(*delegate), QStringList { QStringLiteral("perform") }) << each.file;
        // The address comes twice: under the general key and under the document's own id, by which
        // an account can match it to its item.
        EXPECT_EQ(delegate->reports().last().callback->successInfo,
                  (QVariantMap { { kShareURLAfterUpload, each.address }, { kPublishDocumentKey, QStringLiteral("doc-1") }, { QStringLiteral("doc-1"), each.address } }));
        const FakeBlogService::Post sent = service.posts.last();
        EXPECT_EQ(sent.blog, QStringLiteral("walker"));
        EXPECT_EQ(sent.type, QString::fromUtf8(each.type));
        EXPECT_EQ(sent.caption, QString::fromUtf8(each.description ? each.description : ""));
        EXPECT_EQ(sent.fileName, QString::fromUtf8(each.sentName));
        EXPECT_EQ(sent.contentType, QString::fromUtf8(each.contentType));
        EXPECT_EQ(sent.data, each.bytes);
    }
}

TEST_F(KLTumblrPluginTest, AFileOfAnotherKindOrNoFileIsRefusedBeforeAnythingIsSent)
{
    signIn();
    const auto text = post({ { kPublishImageUrl, fileOf(QStringLiteral("notes.txt"), "plain words") } });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return ended(*text); }));
    ASSERT_EQ(text->kinds(), QStringList { QStringLiteral("error") });
    // A text file gets the code for a wrong video format, so that code does not mean the file was
    // a movie.
    EXPECT_EQ(text->reports().first().callback->error.code(), kInvalidVideoFormatErrorCode);
    // filePath() only builds the path; nothing is ever written there.
    const auto missing = post({ { kPublishImageUrl, files.filePath(QStringLiteral("gone.png")) } });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return ended(*missing); }));
    ASSERT_EQ(missing->kinds(), QStringList { QStringLiteral("error") });
    EXPECT_EQ(missing->reports().first().callback->error.code(), kSourceFileNotFoundErrorCode);
    EXPECT_TRUE(service.posts.isEmpty());
}

TEST_F(KLTumblrPluginTest, CancellingAPostInFlightReportsOneCancellation)
{
    signIn();
    // A service that takes the post and never answers.
    QTcpServer silent;
    // Without a port given, the system picks a free one, which serverPort() then tells for the
    // address.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    pointAt(service.oauthBase(), QUrl(QStringLiteral("http://127.0.0.1:%1/v2/").arg(silent.serverPort())));
    std::shared_ptr<QFRequestProtocol> request;
    const auto delegate = post({ { kPublishImageUrl, fileOf(QStringLiteral("shot.png"), pngBytes()) } }, &request);
    // The connection shows that the post is under way, and as nobody reads it, no answer can
    // overtake the cancellation.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return silent.hasPendingConnections(); }));
    request->cancelRequest();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return ended(*delegate); }));
    // The report and the final status are waited for separately, since one may come before the
    // other; only then is the list of endings complete.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return isFinalRequestStatus(request->status()); }));
    EXPECT_EQ(endings(*delegate), QStringList { QStringLiteral("cancel") });
}

TEST_F(KLTumblrPluginTest, AnAccountSignsInListsItsBlogsAndKeepsTheLinkOfItsPost)
{
    // Set before the sign-in, because the account fetches its blogs by itself straight after it.
    service.blogs = { QJsonObject { { QStringLiteral("name"), QStringLiteral("walker") }, { QStringLiteral("url"), kBlogAddress } } };
    const auto account = std::make_shared<KLTumblrAccount>(host.get());
    account->initializeAccountInfo({ { kPublishSiteIdKey, kTumblrSiteId }, { kAccountIdKey, QStringLiteral("5") } });
    const auto recorder = std::make_shared<AccountRecorder>();
    account->authenticateWithDelegate(recorder);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !opened.isEmpty(); }));
    deliverCallback(service.requestToken, service.verifier);
    // Waits for the blogs, which arrive last. One ended call by then shows that signing in and
    // listing are told to the delegate as a single step.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return account->getCategories().size() == 1; }));
    ASSERT_EQ(recorder->ended.size(), 1);
    EXPECT_TRUE(account->isValidated());

    QVariantMap blog = account->getCategories().first().toMap();
    blog.insert(kAlbumFetchType, 1);
    const QVariantList items { QVariantMap { { kPublishDocumentKey, QStringLiteral("doc-1") },
                                             { kPublishImageUrl, fileOf(QStringLiteral("shot.png"), pngBytes()) },
                                             { kPublishImageName, QStringLiteral("Sunset") } } };
    account->publishItems(items, blog, recorder);
    // Also stops on an error, so a failed post shows its message at once instead of running into
    // the time limit.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return recorder->ended.size() == 2 || !recorder->errors.isEmpty(); }));
    ASSERT_TRUE(recorder->errors.isEmpty()) << recorder->errors.first().localizedDescription().toStdString();
    // The account passes on only the pair of document and address, without the other two keys of
    // the plug-in's answer.
    EXPECT_EQ(recorder->ended.last(), (QVariantMap { { QStringLiteral("doc-1"), QString(kBlogAddress + QStringLiteral("post/7123456789012")) } }));
    EXPECT_EQ(service.posts.last().fileName, QStringLiteral("Sunset.png"));
}
