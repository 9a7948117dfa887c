// The privacy requests against a privacy server of the test's own on
// 127.0.0.1, and the consent switch over the service lists.
#include "shared/analytics/GDPRVM.h"

#include "QFDeviceKit/QFDeviceInfo.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLService.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/network/LoopbackHttpServer.h"
#include "platform/network/TestReachability.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTcpServer>

namespace {

// The tests say whether there is a network: there is, unless a test takes it away.
[[maybe_unused]] const bool kNetworkOfTheTests = qputenv("PIXMOSA_BACKEND_REACHABILITY", "test");

// Answers every request with the one status it was made with and keeps each for inspection. The
// handler captures this, so the object must stay where it was built.
class PrivacyServer
{
public:
    // Port 0 lets the system choose a free one. The server is started within the constructor, so
    // url() can already name the port.
    explicit PrivacyServer(int status)
        : mServer(0, platform::HttpRequestParser::Limits(), [this, status](const platform::HttpRequest &request) {
              requests.append(request);
              return platform::HttpResponse::json(status, { { "status", status == 200 ? "queued" : "failed" } });
          })
    {
        EXPECT_TRUE(mServer.start().isNull());
    }

    QUrl url(const QString &path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(mServer.port()).arg(path)); }

    // Declared before the server, the list is destroyed after it, so a handler still running finds
    // it in place.
    QList<platform::HttpRequest> requests;

private:
    platform::LoopbackHttpServer mServer;
};

// Puts the calls down as texts with the number of the request kind, so that one comparison covers
// their order, their kind and the absence of further calls.
class RecordingObserver : public GDPRObserver
{
public:
    void startProgress(GDPRRequestKind kind) override { told.append(QStringLiteral("start %1").arg(kind)); }
    void stopProgress(GDPRRequestKind kind) override { told.append(QStringLiteral("done %1").arg(kind)); }
    void didCompleteWithError(const platform::Error &error, GDPRRequestKind kind) override
    {
        told.append(QStringLiteral("failed %1").arg(kind));
        lastError = error;
    }
    // A request that was started tells two things, its start and either its completion or its
    // failure.
    bool ended() const { return told.size() >= 2; }

    QStringList told;
    platform::Error lastError;
};

// Belongs to both interfaces, since it has to stand in a list of services and also receive the
// consent calls.
class ConsentMember : public KLService, public GDPRServices
{
public:
    void optIn() override { calls.append("in"); }
    void optOut() override { calls.append("out"); }
    QStringList calls;
};

} // namespace

TEST(GDPRVM, SendsTheRequestsAndStoresTheirDateOnlyOnSuccess)
{
    struct Case
    {
        const char *name;
        GDPRRequestKind kind;
        int status;
        const char *path;
        QString dateKey;
        bool succeeds;
    };
    const Case cases[] = {
        { "download", kGDPRDownloadRequest, 200, "/gdpr/query/", kDownloadDataDate, true },
        { "erase", kGDPREraseRequest, 200, "/gdpr/delete/", kEraseDataDate, true },
        { "download, server error", kGDPRDownloadRequest, 500, "/gdpr/query/", kDownloadDataDate, false },
        { "erase, server error", kGDPREraseRequest, 500, "/gdpr/delete/", kEraseDataDate, false },
    };
    for (const Case &c : cases) {
        // The defaults outlive a single case. A date left by the one before would pass for a
        // success of this one.
        KLUserDefaults::removeObjectForKey(c.dateKey);
        PrivacyServer server(c.status);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // The clock stands still, so the stored date and the later question whether a new request
        // is allowed refer to the same instant.
        GDPRVM model(server.url("/gdpr/query/"), server.url("/gdpr/delete/"), [now] { return now; });
        RecordingObserver observer;
        model.addObserver(&observer);
        const QVariantMap parameters = GDPRVM::requestParameters("user@example.com");
        c.kind == kGDPRDownloadRequest ? model.handleDownloadRequest(parameters) : model.handleEraseRequest(parameters);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return observer.ended(); })) << c.name;

        ASSERT_EQ(server.requests.size(), 1) << c.name;
        EXPECT_EQ(server.requests[0].target, c.path) << c.name;
        EXPECT_EQ(server.requests[0].header("Content-Type"), "application/json") << c.name;
        // The whole body is compared: fields without a value are sent as empty texts and not left
        // out, and a field added later fails here.
        EXPECT_EQ(QJsonDocument::fromJson(server.requests[0].body).toVariant().toMap(),
                  (QVariantMap { { "mac_serial", QFDeviceInfo::deviceIdentifier() },
                                 { "contact_email", "user@example.com" },
                                 { "ip_address", "" },
                                 { "extended_email", "" },
                                 { "countly_id", "" },
                                 { "app_id", KLAppInfo::appBundleIdentifier() } }))
            << c.name;
        const QString outcome = (c.succeeds ? QStringLiteral("done %1") : QStringLiteral("failed %1")).arg(c.kind);
        // A failure takes the place of the normal end, so stopProgress does not follow it.
        EXPECT_EQ(observer.told, (QStringList { QStringLiteral("start %1").arg(c.kind), outcome })) << c.name;
        EXPECT_EQ(KLUserDefaults::objectForKey(c.dateKey).toDateTime().isValid(), c.succeeds) << c.name;
        // After a success the interval has just begun and the request is blocked. After a failure
        // no date is stored, so the user can try again at once.
        EXPECT_EQ(c.kind == kGDPRDownloadRequest ? model.shouldEnableDownload() : model.shouldEnableErase(),
                  !c.succeeds)
            << c.name;
        // The model was given a plain pointer, and the observer, declared later, is destroyed
        // first. It is therefore removed while both exist.
        model.removeObserver(&observer);
    }
}

TEST(GDPRVM, ARequestWhileOfflineTellsTheUserAndStoresNothing)
{
    KLUserDefaults::removeObjectForKey(kDownloadDataDate);
    const auto alerts = testsupport::AlertRecorder::install();
    // Listening and closing again yields a port that was free a moment ago and where nobody
    // answers. The network counts as present, so the request does start and fails at the
    // connection, unlike in the next test.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QUrl nowhere(QStringLiteral("http://127.0.0.1:%1/gdpr/query/").arg(closed.serverPort()));
    closed.close();
    GDPRVM model(nowhere, nowhere);
    RecordingObserver observer;
    model.addObserver(&observer);
    model.handleDownloadRequest(GDPRVM::requestParameters("user@example.com"));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return observer.ended(); }));
    // The download kind has the number 0.
    EXPECT_EQ(observer.told.last(), "failed 0");
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_EQ(alerts->alerts[0].messageText, "Network_Disconnection");
    EXPECT_FALSE(KLUserDefaults::objectForKey(kDownloadDataDate).isValid());
    EXPECT_TRUE(model.shouldEnableDownload());
    model.removeObserver(&observer);
    KLAlertPresenter::setSharedPresenter(nullptr);
}

// Without a network the request is not even started: the user is told, the
// server hears nothing and no observer shows progress.
TEST(GDPRVM, ARequestWithoutANetworkIsNotStarted)
{
    KLUserDefaults::removeObjectForKey(kEraseDataDate);
    const auto alerts = testsupport::AlertRecorder::install();
    // The cast works only because the environment variable at the top of the file is set before
    // the shared object is first asked for. A null pointer here means another implementation was
    // chosen.
    auto *network = dynamic_cast<platform::TestReachability *>(&platform::NetworkReachability::shared());
    ASSERT_NE(network, nullptr);
    network->setReachable(false);
    PrivacyServer server(200);
    GDPRVM model(server.url("/gdpr/query/"), server.url("/gdpr/delete/"));
    RecordingObserver observer;
    model.addObserver(&observer);

    model.handleEraseRequest(GDPRVM::requestParameters("user@example.com"));
    // The condition can't come true, so this merely gives waiting events a chance to run. A
    // request that had been queued after all would show in the checks below.
    testsupport::processEventsUntil([] { return false; }, std::chrono::milliseconds(0));
    EXPECT_TRUE(observer.told.isEmpty());
    EXPECT_TRUE(server.requests.isEmpty());
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_EQ(alerts->alerts[0].messageText, "Network_Disconnection");
    EXPECT_EQ(alerts->alerts[0].informativeText, "Network_Error");
    EXPECT_FALSE(KLUserDefaults::objectForKey(kEraseDataDate).isValid());

    model.removeObserver(&observer);
    // The reachability is shared by the whole process; left off, it would keep the requests of
    // later tests from starting.
    network->setReachable(true);
    KLAlertPresenter::setSharedPresenter(nullptr);
}

TEST(GDPRVM, AllowsEachRequestAgainAfterThirtyDays)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // No request is sent, so empty addresses do. The fixed clock makes the limit exact to the
    // second.
    GDPRVM model(QUrl(), QUrl(), [now] { return now; });
    struct Case
    {
        std::optional<qint64> secondsAgo;
        bool enabled;
    };
    // One second short of the interval still blocks, the full interval allows. With no stored date
    // the request is allowed as well.
    for (const Case &c : { Case { std::nullopt, true }, Case { 0, false }, Case { GDPRVM::kRequestInterval - 1, false },
                           Case { GDPRVM::kRequestInterval, true } }) {
        if (c.secondsAgo)
            KLUserDefaults::setObject(now.addSecs(-*c.secondsAgo), kEraseDataDate);
        else
            KLUserDefaults::removeObjectForKey(kEraseDataDate);
        EXPECT_EQ(model.shouldEnableErase(), c.enabled) << c.secondsAgo.value_or(-1);
    }
}

TEST(GDPRVM, OffersTheConsentChangesTheStoredStatesAllowAndSwitchesTheMembers)
{
    GDPRVM model { QUrl(), QUrl() };
    // One consent given and one refused: opting in is offered as long as one of them is off,
    // opting out as long as one is on, so here both are.
    KLUserDefaults::setAnalyticsServiceOptState(true);
    KLUserDefaults::setNotificationServiceOptState(false);
    EXPECT_FALSE(model.shouldEnableAnalyticOptIn());
    EXPECT_TRUE(model.shouldEnableNotificationOptIn());
    EXPECT_TRUE(model.shouldEnableOptIn());
    EXPECT_TRUE(model.shouldEnableOptOut());
    KLUserDefaults::setNotificationServiceOptState(true);
    EXPECT_FALSE(model.shouldEnableOptIn());

    auto first = std::make_shared<ConsentMember>();
    auto second = std::make_shared<ConsentMember>();
    // The flag chooses between optOut and optIn for each member of the list. The second member is
    // missing from the later call and so must not hear of it.
    GDPRVM::optServices({ first, std::make_shared<ConsentMember>(), second }, false);
    GDPRVM::optServices({ first }, true);
    EXPECT_EQ(first->calls, (QStringList { "out", "in" }));
    EXPECT_EQ(second->calls, QStringList { "out" });
}
