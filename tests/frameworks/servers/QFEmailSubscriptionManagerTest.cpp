// The newsletter subscription against a newsletter service of the test's own.
#include "CommunicatorTestServer.h"

#include "QFOfferKit/QFEmailSubscriptionManager.h"

#include "testsupport/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using communicatortest::jsonAnswer;
using communicatortest::RecordingServer;

TEST(QFEmailSubscriptionManager, StoresTheFlagOnlyWhenTheServiceTakesTheAddress)
{
    struct Case
    {
        const char *name;
        int status;
        QByteArray answer;
        qint64 reported;
        qint64 flag;
        bool error;
    };
    // The callback's status is 2 for a taken address and 1 otherwise. A refusal by the service is
    // an answer, not an error, so its error is null. The 500 row says EmailAvailable 1 in its
    // body, which must not count.
    const Case cases[] = {
        { "taken", 200, R"({"EmailAvailable": 1})", 2, kQFEmailSubscribed, false },
        { "refused", 200, R"({"EmailAvailable": 0, "Message": "invalid address"})", 1, kQFEmailNotSubscribed, false },
        { "a server error", 500, R"({"EmailAvailable": 1})", 1, kQFEmailNotSubscribed, true },
        { "not JSON", 200, "OK", 1, kQFEmailNotSubscribed, true },
    };
    for (const Case &c : cases) {
        // The flag is static and outlives the manager, so without this reset the "taken" case
        // would leave its value to the cases after it.
        QFEmailSubscriptionManager::setEmailSubscribed(kQFEmailNotSubscribed);
        RecordingServer server([&](const platform::HttpRequest &) { return jsonAnswer(c.status, c.answer); });
        QFEmailSubscriptionManager manager(server.url("/newsletter"));
        manager.appName = "Pixmosa";
        manager.appVersion = "2.1";
        manager.additionalInfo = { { "Source", "prompt" } };
        std::optional<qint64> reported;
        qint64 flagSeen = -1;
        manager.sendEmail("a+b@example.com", [&](qint64 status, const QVariantMap &, const platform::Error &error) {
            reported = status;
            // Read inside the callback, so the flag has to be stored before the callback is
            // called, not merely some time later.
            flagSeen = QFEmailSubscriptionManager::emailSubscribed();
            EXPECT_EQ(error.isNull(), !c.error) << c.name;
        });
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return reported.has_value(); })) << c.name;
        EXPECT_EQ(*reported, c.reported) << c.name;
        EXPECT_EQ(flagSeen, c.flag) << c.name;
        ASSERT_EQ(server.requests().size(), 1) << c.name;
        EXPECT_EQ(server.requests()[0].header("Content-Type"), "application/json") << c.name;
        // Compared as maps, so the order of the keys is free but an extra or missing one fails.
        // The additional info sits beside the other entries, and AppIdentifier is sent empty
        // because the test does not set it.
        EXPECT_EQ(QJsonDocument::fromJson(server.requests()[0].body).toVariant().toMap(),
                  (QVariantMap { { "ApplicationVersion", "2.1" },
                                 { "AppIdentifier", "" },
                                 { "AppName", "Pixmosa" },
                                 { "EmailFlag", 1 },
                                 { "EmailId", "a+b@example.com" },
                                 { "Source", "prompt" } }))
            << c.name;
    }
}

TEST(QFEmailSubscriptionManager, TheProcessKeepsOneManagerWithTheFirstAddress)
{
    // The first call in the process fixes the address and later calls have theirs ignored. An
    // earlier call with another address in the same process would therefore break the last
    // expectation.
    QFEmailSubscriptionManager &first
        = QFEmailSubscriptionManager::subscriptionManagerWithRequestURL(QUrl("https://one.example/n"));
    QFEmailSubscriptionManager &second
        = QFEmailSubscriptionManager::subscriptionManagerWithRequestURL(QUrl("https://two.example/n"));
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.requestURL(), QUrl("https://one.example/n"));
}
