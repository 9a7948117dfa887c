/*
 * Drives the check of an address through a local proxy that demands credentials, with the
 * passwords kept in a secret service on a private bus, and then tests the choice of store key and
 * of scheme alone. The fixture's runCheck plays the user: it starts a client, then fills in or
 * cancels each sheet until the owner hears the outcome. The tests compare what the owner was told,
 * what the proxy saw and what the store holds. The bus, the service and the store have to be set
 * up in that order, and the environment has to name the proxy before a check starts.
 */
#include "app/publishing/KLProxyClient.h"
#include "app/publishing/KLProxyAuthenticationSheet.h"
#include "app/publishing/KLProxyNetworkLoader.h"

#include "TestAuthProxy.h"

#include "platform/system/SecretServiceStore.h"

#include "testsupport/BusService.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/FakeSecretService.h"
#include "testsupport/ManualClock.h"
#include "testsupport/PrivateBus.h"
#include "testsupport/ScopedGlobals.h"
#include "testsupport/SilentProxy.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>
#include <optional>
#include <tuple>

using platform::InternetPasswordKey;

namespace {

// What the test proxies are set up to accept; any other pair, such as an old password in the
// store, is refused.
const QString kUser = QStringLiteral("ann");
const QString kPassword = QStringLiteral("pr0xy pass");

// The owner of a check: counts what it is told.
class RecordingOwner : public KLProxyClientDelegate
{
public:
    // Counted instead of flagged, so an owner told twice shows up as 2. This call means that the
    // site's request may go ahead, which includes the case of a proxy that cannot be reached.
    void performProcedure() override { ++performed; }
    void cancelProcedure() override { ++cancelled; }
    QWidget *getAppWindow() override { return &window; }

    // Either call ends a check, so this is what the waiting loops look at.
    bool answered() const { return performed + cancelled > 0; }

    QWidget window;
    int performed = 0;
    int cancelled = 0;
};

// The secret store is the Secret Service of a private session bus, as on a
// desktop; the system's proxy is the test's, named by the environment.
class KLProxyClientTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before the service and the store are made, so that both meet on this private bus
        // and not on the desktop's own.
        mBus.useAsSessionBus();
        auto fake = std::make_unique<FakeSecretService>();
        // Taken before the fake is moved into the service, which owns it from then on; the pointer
        // is good for as long as mService holds it.
        mSecrets = fake.get();
        mService.emplace(mBus.address(), platform::SecretServiceStore::kServiceName, FakeSecretService::kRootPath,
                         std::move(fake));
        // Without a service every lookup would fail, and the tests that expect an empty store
        // would pass for the wrong reason.
        ASSERT_TRUE(mService->isServing());
        platform::SecretStore::setShared(std::make_unique<platform::SecretServiceStore>());
        // Set on the machine running the tests, these could send requests around the test's proxy
        // or to another one.
        for (const char *name : { "no_proxy", "NO_PROXY", "all_proxy", "ALL_PROXY" })
            mGlobals.unsetEnvironment(name);
    }

    // Runs before the fixture's members are destroyed, so the store is gone while its bus and
    // service still exist.
    void TearDown() override { platform::SecretStore::setShared(nullptr); }

    void useProxy(const TestAuthProxy &proxy)
    {
        // Both spellings and both schemes are set, so it does not matter which one the lookup
        // reads, and no value from outside remains in another.
        for (const char *name : { "http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY" })
            mGlobals.setEnvironment(name, proxy.proxyUrl());
    }

    // Runs a check of url; answers each sheet with the credentials of
    // answers, in turn, or cancels it when none are left.
    struct Check
    {
        RecordingOwner owner;
        // The whole prompt of each sheet in the order shown, not the bare host; the tests look at
        // how it ends and at how many there were.
        QStringList sheetHosts;
    };
    // The results go into the caller's object because the ASSERT below needs a function that
    // returns nothing. A caller that passes no answers cancels the first sheet, if one appears.
    void runCheck(Check &check, const QString &url, QList<std::pair<QString, QString>> answers = {}, bool save = true)
    {
        // A new client for every check, gone when it ends: credentials reused by a later check
        // come from outside this object. The owner belongs to the caller and outlives it.
        KLProxyClient client(&check.owner);
        client.newURL(url);
        while (!check.owner.answered()) {
            // Waits for whichever comes first, the outcome or a sheet, and fails the test instead
            // of hanging when neither does.
            ASSERT_TRUE(testsupport::processEventsUntil([&] { return check.owner.answered() || client.authenticationSheet(); }));
            KLProxyAuthenticationSheet *sheet = client.authenticationSheet();
            // No sheet after the wait means the owner was answered, and there is nothing left to
            // fill in.
            if (!sheet)
                break;
            check.sheetHosts.append(sheet->promptField()->text());
            // Asked of every sheet, also of one shown after a stored password was refused: the old
            // password is not offered again, and saving has to be chosen anew.
            EXPECT_TRUE(sheet->passwordField()->text().isEmpty());
            EXPECT_FALSE(sheet->saveSwitch()->isChecked());
            if (answers.isEmpty()) {
                sheet->reject();
                // The loop goes round again, since cancelling the sheet is expected to end the
                // check by way of the owner.
                continue;
            }
            const auto [user, password] = answers.takeFirst();
            sheet->userField()->setText(user);
            sheet->passwordField()->setText(password);
            // Set before the sheet is accepted, which is when its fields are taken over.
            sheet->saveSwitch()->setChecked(save);
            sheet->accept();
        }
    }

    // The key under which a proxy's credentials are expected: the local address with the proxy's
    // own port, and neither realm nor path, as one login serves all sites behind the proxy.
    static InternetPasswordKey proxyKey(const TestAuthProxy &proxy, const QString &protocol, const QString &type)
    {
        return { QStringLiteral("127.0.0.1"), proxy.port(), protocol, type, {}, {} };
    }

    // Read from the fake service itself, so a test sees what was really filed and not what the
    // store's lookup makes of it.
    QList<FakeSecretService::Item> items() const { return mSecrets->items(); }

    PrivateBus mBus;
    // Optional because it can be built only in SetUp, once the bus is in use. Declared after the
    // bus, it is also destroyed before it.
    std::optional<BusService> mService;
    const FakeSecretService *mSecrets = nullptr;
    testsupport::ScopedGlobals mGlobals;
};

} // namespace

TEST_F(KLProxyClientTest, TypedProxyCredentialsAreSavedUnderTheirTypeAndUsedWithoutAskingNextTime)
{
    struct Case
    {
        TestAuthProxy::Scheme scheme;
        QString type;
    };
    for (const Case &c : { Case { TestAuthProxy::Scheme::Basic, QStringLiteral("basic") },
                           Case { TestAuthProxy::Scheme::Digest, QStringLiteral("digest") } }) {
        SCOPED_TRACE(c.type.toStdString());
        // A proxy of its own for each scheme, so the counts of passed requests start again from 0
        // in each round.
        TestAuthProxy proxy(c.scheme, kUser, kPassword);
        useProxy(proxy);

        Check first;
        // The spaces around the address are part of the test: they have to be trimmed before the
        // request is made.
        runCheck(first, QStringLiteral("  http://site.example/pics/a.png "), { { kUser, kPassword } });
        EXPECT_EQ(first.owner.performed, 1);
        EXPECT_EQ(first.owner.cancelled, 0);
        ASSERT_EQ(first.sheetHosts.size(), 1);
        EXPECT_TRUE(first.sheetHosts.first().endsWith(QStringLiteral("127.0.0.1."))) << qPrintable(first.sheetHosts.first());
        EXPECT_EQ(proxy.passed(), 1);

        // Filed as the proxy's, of the challenge's own type, for http only.
        const auto saved = platform::SecretStore::shared().findInternetPassword(proxyKey(proxy, QStringLiteral("http-proxy"), c.type));
        ASSERT_TRUE(saved.ok()) << qPrintable(saved.error().localizedDescription());
        EXPECT_EQ(saved->account, kUser);
        EXPECT_EQ(saved->password, kPassword.toUtf8());
        // A login typed for an http address must not turn up for https, which is filed under a
        // protocol of its own.
        EXPECT_FALSE(platform::SecretStore::shared().findInternetPassword(proxyKey(proxy, QStringLiteral("https-proxy"), {})).ok());

        Check second;
        // No answers are passed, so a sheet would be cancelled and the owner's count would stay at
        // 0; success here depends on the saved credentials.
        runCheck(second, QStringLiteral("http://site.example/pics/a.png"));
        EXPECT_EQ(second.owner.performed, 1);
        EXPECT_TRUE(second.sheetHosts.isEmpty());
        EXPECT_EQ(proxy.passed(), 2);
    }
    // One item from each round: the second check of a round used the item of the first and added
    // none.
    EXPECT_EQ(items().size(), 2);
}

TEST_F(KLProxyClientTest, StoredCredentialsThatTheProxyRefusesAreNotTriedAgainAndTheSheetAsks)
{
    TestAuthProxy proxy(TestAuthProxy::Scheme::Basic, kUser, kPassword);
    useProxy(proxy);
    // A null error means that the item was stored. It has the right user with a wrong password,
    // under the very key the client will look up.
    ASSERT_TRUE(platform::SecretStore::shared()
                    .storeInternetPassword(proxyKey(proxy, QStringLiteral("http-proxy"), QStringLiteral("basic")),
                                           { kUser, "old password" }, QString())
                    .isNull());

    Check check;
    runCheck(check, QStringLiteral("http://site.example/"), { { kUser, kPassword } });
    EXPECT_EQ(check.owner.performed, 1);
    // One sheet: the stored password was refused once, and the typed one was then accepted without
    // a further question.
    EXPECT_EQ(check.sheetHosts.size(), 1);
    // The second save replaced the one item.
    ASSERT_EQ(items().size(), 1);
    // One item with the new password: saving under the same key replaces the old secret, so the
    // next check does not meet the refused one.
    EXPECT_EQ(items().first().secret, kPassword.toUtf8());
}

TEST_F(KLProxyClientTest, TheSitesChallengeFollowsTheProxysAndBothAreFiledApart)
{
    TestAuthProxy proxy(TestAuthProxy::Scheme::Basic, kUser, kPassword);
    // Makes the proxy ask a second time, now in the name of the site and with a realm, after its
    // own challenge has been met.
    proxy.requireSiteCredentials(QStringLiteral("bo"), QStringLiteral("site pass"), "members");
    useProxy(proxy);

    Check check;
    // The answers are used up in order, so the proxy's pair has to come first; exchanged, both
    // challenges would be refused.
    runCheck(check, QStringLiteral("http://site.example/pics/a.png"),
             { { kUser, kPassword }, { QStringLiteral("bo"), QStringLiteral("site pass") } });
    EXPECT_EQ(check.owner.performed, 1);
    ASSERT_EQ(check.sheetHosts.size(), 2);
    EXPECT_TRUE(check.sheetHosts.at(1).endsWith(QStringLiteral("site.example."))) << qPrintable(check.sheetHosts.at(1));

    auto &store = platform::SecretStore::shared();
    // valueOr turns a failed lookup into an empty account, so a missing item fails the comparison
    // instead of being read.
    EXPECT_EQ(store.findInternetPassword(proxyKey(proxy, QStringLiteral("http-proxy"), QStringLiteral("basic"))).valueOr({}).account, kUser);
    // Unlike the proxy's key, a site's has its realm and the folder of the address: /pics/a.png is
    // filed under /pics/, at port 80 for http.
    const InternetPasswordKey siteKey { QStringLiteral("site.example"), 80, QStringLiteral("http"), QStringLiteral("basic"),
                                        QStringLiteral("members"), QStringLiteral("/pics/") };
    const auto site = store.findInternetPassword(siteKey);
    ASSERT_TRUE(site.ok());
    EXPECT_EQ(site->account, QStringLiteral("bo"));
    EXPECT_EQ(site->password, QByteArray("site pass"));

    // Both are used the next time without a sheet.
    Check again;
    // Another file in the same folder, so the site's login is found by its folder and not by the
    // exact address.
    runCheck(again, QStringLiteral("http://site.example/pics/b.png"));
    EXPECT_EQ(again.owner.performed, 1);
    EXPECT_TRUE(again.sheetHosts.isEmpty());
}

TEST_F(KLProxyClientTest, CredentialsOfAnHttpsAddressAreFiledForHttpsOnly)
{
    TestAuthProxy proxy(TestAuthProxy::Scheme::Basic, kUser, kPassword);
    useProxy(proxy);

    Check check;
    runCheck(check, QStringLiteral("https://site.example/"), { { kUser, kPassword } });
    // The tunnel passed; the site's own request tells what follows.
    EXPECT_EQ(check.owner.performed, 1);
    EXPECT_EQ(check.sheetHosts.size(), 1);
    // For https the client asks the proxy for a tunnel to port 443, and the proxy sees no path of
    // the page.
    EXPECT_TRUE(proxy.requestLines().last().startsWith("CONNECT site.example:443")) << proxy.requestLines().join('|').constData();
    auto &store = platform::SecretStore::shared();
    // The answer to a tunnel's request does not reach the client with its
    // headers: the type of its challenge is not known.
    EXPECT_EQ(store.findInternetPassword(proxyKey(proxy, QStringLiteral("https-proxy"), {})).valueOr({}).password,
              kPassword.toUtf8());
    // The counterpart of the check in the http test: credentials typed for a tunnel are not found
    // for plain http.
    EXPECT_FALSE(store.findInternetPassword(proxyKey(proxy, QStringLiteral("http-proxy"), {})).ok());
}

TEST_F(KLProxyClientTest, CancellingTheSheetGivesUpAndUnsavedCredentialsStayOutOfTheStore)
{
    TestAuthProxy proxy(TestAuthProxy::Scheme::Basic, kUser, kPassword);
    useProxy(proxy);

    Check cancelled;
    // Without answers the first sheet is cancelled, which has to reach the owner as one
    // cancellation and no permission to go on.
    runCheck(cancelled, QStringLiteral("http://site.example/"));
    EXPECT_EQ(cancelled.owner.cancelled, 1);
    EXPECT_EQ(cancelled.owner.performed, 0);

    Check unsaved;
    // The last argument leaves the save switch off. The typed credentials still have to work for
    // this one check.
    runCheck(unsaved, QStringLiteral("http://site.example/"), { { kUser, kPassword } }, false);
    EXPECT_EQ(unsaved.owner.performed, 1);
    // Covers both checks above: neither the cancelled sheet nor the unsaved login left an item.
    EXPECT_TRUE(items().isEmpty());
}

TEST_F(KLProxyClientTest, NoAnswerAtAllGoesOnAndAnEmptyAddressStartsNothing)
{
    // Nothing listens on the proxy's address: the site's request will say so.
    mGlobals.setEnvironment("http_proxy", "http://127.0.0.1:9");
    Check unreachable;
    runCheck(unreachable, QStringLiteral("http://site.example/"));
    // A failed connection is not a refusal: the owner is told to go on, and no sheet is needed.
    EXPECT_EQ(unreachable.owner.performed, 1);

    RecordingOwner owner;
    KLProxyClient client(&owner);
    // Nothing but spaces counts as no address once trimmed. The owner must hear nothing, neither
    // permission nor cancellation, and no timer may be left running.
    client.newURL(QStringLiteral("  "));
    EXPECT_FALSE(client.isTimerRunning());
    EXPECT_FALSE(testsupport::processEventsUntil([&] { return owner.answered(); }, std::chrono::milliseconds(200)));
}

TEST_F(KLProxyClientTest, AChallengeNoCredentialsAnswerFailsTheCheckInsteadOfAskingOnAndOn)
{
    // The proxy's challenge, and the sheets asked before the check gives up.
    const std::tuple<const char *, QByteArray, int> cases[] = {
        { "a scheme of tokens", "Proxy-Authenticate: Bearer realm=\"x\"", 0 },
        { "no scheme at all", {}, 1 },
    };
    for (const auto &[name, header, sheets] : cases) {
        SCOPED_TRACE(name);
        TestAuthProxy proxy(TestAuthProxy::Scheme::Basic, kUser, kPassword);
        // Replaces the proxy's usual challenge, so the credentials typed below cannot help
        // although they are the right ones.
        proxy.challengeWith(header);
        useProxy(proxy);

        Check check;
        runCheck(check, QStringLiteral("http://site.example/"), { { kUser, kPassword } });
        EXPECT_EQ(check.owner.cancelled, 1);
        EXPECT_EQ(check.owner.performed, 0);
        // A scheme that takes no user and password gives up without a sheet. A refusal that names
        // no scheme gets one sheet, and its answer is not asked for twice.
        EXPECT_EQ(check.sheetHosts.size(), sheets);
        // The first request is always refused, and each answered sheet leads to one more try: no
        // sheet makes 1 challenge, one sheet makes 2.
        EXPECT_EQ(proxy.proxyChallenges(), sheets + 1);
        // The save switch was on in the sheet, yet credentials that were not accepted must not be
        // filed.
        EXPECT_TRUE(items().isEmpty());
    }
}

TEST_F(KLProxyClientTest, AProxyThatNeverAnswersIsAskedAgainEveryFifteenSeconds)
{
    SilentProxy proxy;
    for (const char *name : { "http_proxy", "HTTP_PROXY" })
        mGlobals.setEnvironment(name, proxy.url());
    testsupport::ManualClock clock;
    RecordingOwner owner;
    // The client's timer runs on this clock, which moves only when the test advances it, so the
    // intervals need no real waiting.
    KLProxyClient client(&owner, clock);

    client.newURL(QStringLiteral("http://site.example/"));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return proxy.connections() == 1; }));
    // One second short of the interval: the first connection has to remain the only one. The wait
    // in real time gives a second one the chance to appear.
    clock.advance(std::chrono::seconds(14));
    EXPECT_FALSE(testsupport::processEventsUntil([&] { return proxy.connections() > 1; }, std::chrono::milliseconds(200)));
    for (qsizetype load = 2; load <= 3; ++load) {
        // The second load needs just the one second missing from 14 to 15; the third needs a full
        // interval, which shows that the timer starts again after each load.
        clock.advance(load == 2 ? std::chrono::seconds(1) : KLProxyClient::kReloadInterval);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return proxy.connections() == load; })) << load;
        // The load before was given up.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return !proxy.isOpen(load - 2); })) << load;
    }
    // Asking again is not an outcome: after three loads the owner still has been told nothing.
    EXPECT_FALSE(owner.answered());
    // An empty address ends the check under way, so the timer has to stop with it.
    client.newURL(QString());
    EXPECT_FALSE(client.isTimerRunning());
}

TEST(KLProxyNetworkLoader, TheStoreKeyOfAChallenge)
{
    using platform::HttpChallenge;
    struct Case
    {
        HttpChallenge challenge;
        QString url;
        InternetPasswordKey key;
    };
    // A proxy's key takes the scheme of the address with -proxy added and drops the realm; a port
    // of 0 becomes 80. A site's key keeps the realm and cuts the path after its last slash, so
    // /p/q.png gives /p/ and an address without a path gives /. In the third row the port is 443,
    // from the https address, though the challenge says 80.
    const Case cases[] = {
        { { true, QStringLiteral("ntlm"), QStringLiteral("corp"), QStringLiteral("proxy.lan"), 3128 }, QStringLiteral("http://a.org/x"), { QStringLiteral("proxy.lan"), 3128, QStringLiteral("http-proxy"), QStringLiteral("ntlm"), {}, {} } },
        { { true, QStringLiteral("basic"), {}, QStringLiteral("proxy.lan"), 0 }, QStringLiteral("https://a.org/"), { QStringLiteral("proxy.lan"), 80, QStringLiteral("https-proxy"), QStringLiteral("basic"), {}, {} } },
        { { false, QStringLiteral("digest"), QStringLiteral("r"), QStringLiteral("a.org"), 80 }, QStringLiteral("https://a.org/p/q.png"), { QStringLiteral("a.org"), 443, QStringLiteral("https"), QStringLiteral("digest"), QStringLiteral("r"), QStringLiteral("/p/") } },
        { { false, QStringLiteral("basic"), {}, QStringLiteral("a.org"), 8080 }, QStringLiteral("http://a.org:8080/p/"), { QStringLiteral("a.org"), 8080, QStringLiteral("http"), QStringLiteral("basic"), {}, QStringLiteral("/p/") } },
        { { false, QStringLiteral("basic"), {}, QStringLiteral("a.org"), 80 }, QStringLiteral("http://a.org"), { QStringLiteral("a.org"), 80, QStringLiteral("http"), QStringLiteral("basic"), {}, QStringLiteral("/") } },
    };
    for (const Case &c : cases) {
        const InternetPasswordKey key = KLProxyNetworkLoader::keyFor(c.challenge, QUrl(c.url));
        // Asked in both directions, so a match that holds one way only is not enough; the parts of
        // the key are printed because a failed answers() would not tell which one differs.
        EXPECT_TRUE(key.answers(c.key) && c.key.answers(key))
            << qPrintable(c.url) << " → " << qPrintable(key.server) << ':' << key.port << ' ' << qPrintable(key.protocol) << ' '
            << qPrintable(key.authenticationType) << ' ' << qPrintable(key.securityDomain) << ' ' << qPrintable(key.path);
    }
}

TEST(AuthenticatingFetch, TheStrongestSchemeOfferedIsAnswered)
{
    // The second row has a comma and the word Digest inside a quoted realm, which must not be
    // taken for a new scheme; the real Digest offer follows it and wins over Basic. A scheme that
    // cannot be answered with a password is still named, and an empty header gives an empty name.
    const std::pair<QByteArray, QString> cases[] = {
        { "Basic realm=\"x\"", QStringLiteral("basic") },
        { "Basic realm=\"a, Digest b\", Digest realm=\"x\", nonce=\"n\"", QStringLiteral("digest") },
        { "NTLM, Basic realm=\"x\"", QStringLiteral("ntlm") },
        { "Bearer realm=\"x\"", QStringLiteral("bearer") },
        { "", QString() },
    };
    for (const auto &[header, scheme] : cases)
        EXPECT_EQ(platform::AuthenticatingFetch::strongestScheme(header), scheme) << header.constData();
}
