// Usage events with and without consent, against a statistics server of the
// test's own on 127.0.0.1 that records every request.
#include "shared/analytics/KLAnalyticsManager.h"
#include "shared/analytics/KLCountlyService.h"

#include "StatisticsServer.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"

#include "testsupport/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <thread>

namespace {

// Gives a manager the means to make its own back end. The configuration is copied into the
// closure, so the factory does not refer to the server afterwards, but the port is read now and
// the server must already be listening. Each call makes a new service with nothing waiting in it.
KLAnalyticsManager::BackEndFactory backEndOf(const StatisticsServer &server, int threshold = 1)
{
    return [config = server.config(threshold)] { return std::make_unique<KLCountlyService>(config); };
}

} // namespace

TEST(KLAnalyticsManager, ThisBuildStartsNothingAndSendsNothing)
{
    EXPECT_FALSE(KLAnalyticsManager::isAnalyticsEnabled());
    KLUserDefaults::setAnalyticsServiceOptState(true);
    // This manager is shared by the whole process, unlike the ones made locally in the other
    // tests, so nothing posted to it may leave anything behind.
    KLAnalyticsManager &shared = KLAnalyticsManager::sharedAnalyticsManager();
    shared.startServices();
    shared.optIn();
    shared.postEvent("Export", { { "Export Action", "Image" } });
    EXPECT_EQ(shared.backEndCount(), 0);
    EXPECT_FALSE(shared.isPosting());
    // The program's manager is what consent reaches.
    const auto list = KLAppServices::appServices().serviceListForKey(kAnalyticsService);
    // The cast turns the manager's address into the base class pointer that the list holds, so
    // that the two can be compared as the same object.
    EXPECT_TRUE(std::any_of(list.begin(), list.end(),
                            [&](const auto &service) { return service.get() == static_cast<KLService *>(&shared); }));

    StatisticsServer server;
    // The consent stored above is still on and the factory works, so the false switch is what must
    // keep the count of back ends at 0.
    KLAnalyticsManager switchedOff(false, backEndOf(server));
    switchedOff.startServices();
    switchedOff.postEvent("Export", { { "Export Action", "Image" } }, 2);
    EXPECT_EQ(switchedOff.backEndCount(), 0);
}

TEST(KLAnalyticsManager, SendsASessionsEventsOnlyWhileTheUserConsents)
{
    StatisticsServer server;
    // Consent is off at the start, so startServices() may add no back end and the event posted
    // next must be dropped, not held until consent comes. The list of names further down proves
    // it: it has one "Export", where a held event would make two.
    KLUserDefaults::setAnalyticsServiceOptState(false);
    KLAnalyticsManager manager(true, backEndOf(server));
    manager.startServices();
    manager.postEvent("Export", { { "Export Action", "Image" } });
    EXPECT_EQ(manager.backEndCount(), 0);

    KLUserDefaults::setAnalyticsServiceOptState(true);
    manager.optIn();
    manager.startServices(); // a second start adds no second back end
    EXPECT_EQ(manager.backEndCount(), 1);
    manager.postEvent("Export", { { "Export Action", "Copy-Paste" } });
    // The third argument is how often the action happened. It travels as the event's "count" and
    // does not make three events.
    manager.postEvent("Image Edit Action", { { "Pencil", "Pencil" } }, 3);
    ASSERT_TRUE(server.waitForEvent("Image Edit Action"));
    EXPECT_EQ(server.eventNames(), (QStringList { "Export", "Image Edit Action" }));

    // The session's own fields are read from the first form, the event's from the last, because
    // with a threshold of 1 the server gets them over several requests.
    const QUrlQuery session = server.forms().first();
    EXPECT_EQ(session.queryItemValue("begin_session"), "1");
    EXPECT_EQ(session.queryItemValue("device_id"), "TEST-DEVICE");
    EXPECT_EQ(session.queryItemValue("app_key"), server.config().appKey);
    // The "events" value is a JSON array in percent encoding, so it has to be fully decoded before
    // it can be parsed.
    const QJsonObject edit = QJsonDocument::fromJson(server.forms().last().queryItemValue("events", QUrl::FullyDecoded).toUtf8())
                                 .array()
                                 .first()
                                 .toObject();
    EXPECT_EQ(edit.value("count").toInt(), 3);
    EXPECT_EQ(edit.value("segmentation").toObject().value("Pencil").toString(), "Pencil");
}

TEST(KLAnalyticsManager, WithdrawnConsentSendsNothingMoreNotEvenWaitingEvents)
{
    StatisticsServer server;
    KLUserDefaults::setAnalyticsServiceOptState(true);
    // The threshold of 3 keeps the two events below waiting in the back end when consent is
    // withdrawn.
    KLAnalyticsManager manager(true, backEndOf(server, 3));
    manager.startServices();
    manager.postEvent("Export", { { "Export Action", "Mail" } });
    manager.postEvent("Export", { { "Export Action", "Publish" } });

    // The stored choice changes first, then the manager is told. Opting out must remove the back
    // end together with its waiting events, and an event posted after that has nowhere to go.
    KLUserDefaults::setAnalyticsServiceOptState(false);
    manager.optOut();
    EXPECT_EQ(manager.backEndCount(), 0);
    EXPECT_FALSE(manager.isPosting());
    manager.postEvent("Export", { { "Export Action", "Send To" } });

    // Consent again: a fresh session whose events are the only ones sent.
    KLUserDefaults::setAnalyticsServiceOptState(true);
    manager.optIn();
    // These three make up one full batch of 3. If "Mail" and "Publish" had been kept, the batch
    // would fill after the first "Survey" and "Export" would be among the names.
    for (const char *name : { "Survey", "Survey", "MoviePlayer" })
        manager.postEvent(name, { { "Action", "Shown" } });
    ASSERT_TRUE(server.waitForEvent("MoviePlayer"));
    EXPECT_EQ(server.eventNames(), (QStringList { "Survey", "Survey", "MoviePlayer" }));
}

TEST(KLAnalyticsManager, FollowsTheStoredConsentWhenAskedToReadItAgain)
{
    StatisticsServer server;
    KLAnalyticsManager manager(true, backEndOf(server));
    // The repeated true checks that a second reading leaves one back end and does not add another;
    // the last true checks that one can be made again after false has removed it.
    for (const bool consent : { true, true, false, true }) {
        KLUserDefaults::setAnalyticsServiceOptState(consent);
        manager.applyStoredConsent();
        EXPECT_EQ(manager.backEndCount(), consent ? 1 : 0) << consent;
    }
}

TEST(KLAnalyticsManager, EventsFromOtherThreadsReachTheBackEndOnTheMainThread)
{
    StatisticsServer server;
    KLUserDefaults::setAnalyticsServiceOptState(true);
    KLAnalyticsManager manager(true, backEndOf(server));
    manager.startServices();
    // The event is posted from a second thread, and join() ends that thread before the main one
    // goes on, so the two do not use the manager at once. Whatever was handed over to the main
    // thread is delivered when waitForEvent() runs the event loop here.
    std::thread saver([&] { manager.postEvent("Video Edit Action", { { "Cut", "Cut" } }, 2); });
    saver.join();
    EXPECT_TRUE(server.waitForEvent("Video Edit Action"));
}
