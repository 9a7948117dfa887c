// The direct recorder of usage events and the notification opt state, against
// servers of the test's own on 127.0.0.1.
#include "shared/analytics/KLAnalyticsHandler.h"
#include "shared/analytics/KLAnalyticsManager.h"
#include "shared/analytics/KLGPNService.h"

#include "StatisticsServer.h"

#include "QFCommunicator/QFEncrypter.h"
#include "shared/defaults/KLUserDefaults.h"

#include <gtest/gtest.h>

// The handler may record only when the build switch and the stored consent are both on, so two of
// the three cases turn off one of them each and expect silence.
TEST(KLAnalyticsHandler, RecordsOnlyWithTheSwitchTheConsentAndATrackedVersion)
{
    struct Case
    {
        const char *name;
        bool analyticsEnabled;
        bool consent;
        bool starts;
    };
    const Case cases[] = {
        { "switch and consent", true, true, true },
        { "no consent", true, false, false },
        { "a build without statistics", false, true, false },
    };
    for (const Case &c : cases) {
        StatisticsServer server;
        KLUserDefaults::setAnalyticsServiceOptState(c.consent);
        // The stored consent is set before the handler is made and before optIn(), so both can see
        // the value the case asks for.
        KLAnalyticsHandler handler(c.analyticsEnabled, server.config());
        handler.optIn();
        EXPECT_EQ(handler.isRecording(), c.starts) << c.name;
        // The two calls the handler must ignore come first, one with no version and one with
        // version 1. Waiting for the version 2 event below therefore gives them their chance to
        // arrive, and the exact list of names shows they did not.
        handler.recordEvent("Untracked", { { "Kind", "one" } });
        handler.recordEvent("Version One", { { "Kind", "one" } }, 1);
        handler.recordEvent("Version Two", { { "Kind", "two" } }, 2);
        if (!c.starts) {
            EXPECT_TRUE(server.forms().isEmpty()) << c.name;
            continue;
        }
        ASSERT_TRUE(server.waitForEvent("Version Two")) << c.name;
        EXPECT_EQ(server.eventNames(), QStringList { "Version Two" }) << c.name;
        // The first form the server takes must open the session; events follow it or come with it.
        EXPECT_EQ(server.forms().first().queryItemValue("begin_session"), "1") << c.name;
    }
}

TEST(KLAnalyticsHandler, WithdrawnConsentDropsWhatWaitsToBeSent)
{
    StatisticsServer server;
    KLUserDefaults::setAnalyticsServiceOptState(true);
    // With a threshold of 3 the two events below stay short of a batch and wait in the handler,
    // which is the state that withdrawing consent has to clear.
    KLAnalyticsHandler handler(true, server.config(3));
    handler.optIn();
    handler.recordEvent("Before", {}, 2);
    handler.recordEvent("Before", {}, 2);
    KLUserDefaults::setAnalyticsServiceOptState(false);
    handler.optOut();
    EXPECT_FALSE(handler.isRecording());
    handler.recordEvent("While Out", {}, 2);

    KLUserDefaults::setAnalyticsServiceOptState(true);
    handler.optIn();
    // Three events fill the batch exactly. Had the two "Before" events survived, the first batch
    // would be "Before", "Before", "After" and the list below would not match.
    for (int i = 0; i < 3; ++i)
        handler.recordEvent("After", {}, 2);
    ASSERT_TRUE(server.waitForEvent("After"));
    EXPECT_EQ(server.eventNames(), (QStringList { "After", "After", "After" }));
}

TEST(KLAnalyticsHandler, AHandlerMadeAsTheProgramMakesItFollowsTheBuildsSwitch)
{
    // Both arguments are the ones the program uses, not a test server's, and consent is given
    // next, so the build's switch is what keeps the handler from recording.
    KLAnalyticsHandler handler(KLAnalyticsManager::isAnalyticsEnabled(), KLAnalyticsHandler::defaultConfig());
    // This build has no statistics: consent given starts nothing.
    KLUserDefaults::setAnalyticsServiceOptState(true);
    handler.optIn();
    EXPECT_FALSE(handler.isRecording());
}

TEST(KLGPNService, ReportsTheOptStateWithTheDefaultParametersOnlyWhereThereIsAnEndpoint)
{
    // The key is a global that other code reads, so the old value is kept here and put back at the
    // end of the test.
    const QByteArray previousKey = kEncryptionKey;
    kEncryptionKey = QByteArrayLiteral("PixmosaTestKey16");
    // Declared before the server because the server's callback refers to it: locals are destroyed
    // in reverse order, so the list outlives the server.
    QList<platform::HttpRequest> requests;
    platform::LoopbackHttpServer server(0, platform::HttpRequestParser::Limits(), [&](const platform::HttpRequest &request) {
        requests.append(request);
        return platform::HttpResponse::json(200, { { "status", 1 } });
    });
    ASSERT_TRUE(server.start().isNull());

    KLGPNService service(QUrl(QStringLiteral("http://127.0.0.1:%1/notification-opt").arg(server.port())));
    service.optState(false);
    // The request is answered only while the event loop runs, so the test turns the loop until the
    // callback has stored one.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !requests.isEmpty(); }));
    EXPECT_EQ(requests[0].target, "/notification-opt");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/octet-stream");
    // Enciphered JSON comes in whole blocks.
    EXPECT_FALSE(requests[0].body.isEmpty());
    // The check for a body that is not empty has to stand beside this one, since 0 % 16 is also 0.
    EXPECT_EQ(requests[0].body.size() % 16, 0);

    // A service made without a URL has nowhere to report to and must say so.
    EXPECT_FALSE(KLGPNService().hasEndpoint());
    kEncryptionKey = previousKey;
}
