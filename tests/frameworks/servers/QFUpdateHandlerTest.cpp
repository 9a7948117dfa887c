// The update check on a clock the test moves, against an update service of the
// test's own on 127.0.0.1.
#include "CommunicatorTestServer.h"

#include "QFAppUpdater/QFUpdateHandler.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ManualClock.h"
#include "testsupport/TemporaryHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using communicatortest::decipherWithOpenSsl;
using communicatortest::jsonAnswer;
using communicatortest::RecordingServer;
using communicatortest::TestPayloadKey;
using namespace std::chrono_literals;

namespace {

// Drives an update handler with a hand-moved clock and a local server that gives one prepared
// answer, then looks at what was sent, reported and stored. A test builds an UpdateFixture, asks
// for a check or moves the clock until a timer starts one, and runs the event loop until the
// answer is in. Completions land in the fixture's results, requests in its server. The last check
// time and the skipped version sit in the process-wide standard defaults, which outlive a fixture
// and are shared by them all.
platform::UserDefaults &defaults() { return platform::UserDefaults::standardUserDefaults(); }

struct CheckResult
{
    // Zero is also the status reported for kCurrent, so a default-built result looks like "no
    // update"; the tests first make sure that a result has arrived.
    quint64 status = 0;
    QVariantMap info;
    platform::Error error;
};

// An updater of a program bundle made for the test, on a manual clock whose
// moves also move the updater's wall time.
class UpdateFixture
{
public:
    // The server's answer function reads mAnswer and mStatus through this at each request. Both
    // are initialised after the server, so no request may arrive before the constructor's
    // initialisers are done.
    explicit UpdateFixture(QByteArray answer, int status = 200)
        : server([this](const platform::HttpRequest &) { return jsonAnswer(mStatus, mAnswer); }),
          mAnswer(std::move(answer)),
          mStatus(status)
    {
        // These values come back in the request that SendsTheProgramsFactsEnciphered expects. The
        // list must be on disk before the Bundle is built on the folder.
        const QVariantMap info { { "CFBundleIdentifier", "com.quenfield.PixmosaTest" },
                                 { "CFBundleShortVersionString", "2.1" },
                                 { "CFBundleName", "Pixmosa" } };
        EXPECT_TRUE(platform::PropertyList::writeFile(mFolder.filePath("Info.plist"), info,
                                                      platform::PropertyList::Format::Xml)
                        .isNull());
        bundle = std::make_unique<platform::Bundle>(mFolder.path());
        // The handler gets the clock for its timers and now() for its dates. Both follow the same
        // manual clock, so a timer shot and the elapsed time it is judged by cannot drift apart.
        handler = std::make_unique<QFUpdateHandler>(server.url("/pixmosa-check-update.php"), *bundle, clock,
                                                    [this] { return now(); });
    }

    // The clock counts in seconds, the date in milliseconds: after advance(60s) this is mStart
    // plus 60000 ms.
    QDateTime now() const { return mStart.addMSecs(qint64(clock.now() * 1000)); }
    void setLastCheck(std::chrono::seconds ago) { defaults().setObject(now().addSecs(-ago.count()), kQFUpdateLastCheckTime).ignore("test"); }
    QDateTime lastCheck() const { return defaults().objectForKey(kQFUpdateLastCheckTime).toDateTime(); }

    // Moves the clock on; answers whether that sent a check, and waits for its answer.
    bool advanceAndSeeCheck(std::chrono::milliseconds by)
    {
        // The progress flag is read straight after the move, before events are processed. Once the
        // answer has been handled the flag is down again, and the check would go unseen.
        clock.advance(by);
        const bool sent = handler->isUpdateInProgress();
        // With no check under way the condition holds at once, so a quiet shot costs no waiting.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return !handler->isUpdateInProgress(); }));
        return sent;
    }

    // The function keeps a pointer to the fixture, so the fixture must live as long as a
    // completion can still come.
    QFUpdateHandler::Completion recorder()
    {
        return [this](quint64 status, const QVariantMap &info, const platform::Error &error) {
            results.append({ status, info, error });
        };
    }

    TestPayloadKey key;
    RecordingServer server;
    testsupport::ManualClock clock;
    std::unique_ptr<platform::Bundle> bundle;
    // Declared after the server, clock and bundle it works with, so it is destroyed before them.
    std::unique_ptr<QFUpdateHandler> handler;
    QList<CheckResult> results;

private:
    QTemporaryDir mFolder;
    QByteArray mAnswer;
    int mStatus;
    // Read from the real clock once; from then on now() moves only when the test moves the manual
    // clock.
    QDateTime mStart = QDateTime::currentDateTimeUtc();
};

// A complete offer: status 1, a version and an address. The bad-answer test uses variants with one
// of these missing.
const QByteArray kNewVersion = R"({"ResponseStatus": 1, "AppVersionAvailable": "3.0",
                                   "DownloadURL": "https://dl.example/p.tar", "ReleaseNotes": "Faster."})";
const QByteArray kCurrent = R"({"ResponseStatus": 0})";

} // namespace

// Each row moves the clock by its advance and compares whether a check went out. In the last row
// the shot at 60 s finds 4 h 51 min elapsed, 17460 s of 18000, and stays quiet; the one at 960 s
// finds 5 h 6 min, 18360 s, and checks.
TEST(QFUpdateHandler, ChecksOnScheduleOnlyWhenTheIntervalHasPassed)
{
    struct Case
    {
        const char *name;
        quint64 interval;
        std::optional<std::chrono::seconds> lastCheckAgo;
        std::chrono::milliseconds advance;
        bool checks;
    };
    const Case cases[] = {
        { "never checked: 60 s after the start", 18000, std::nullopt, 60s, true },
        { "never checked: not before 60 s", 18000, std::nullopt, 59s, false },
        { "a day's interval, checked 3 h ago", 86400, 3h, 60s, false },
        { "... nor at the next timer shot", 86400, 3h, 960s, false },
        { "a day's interval, checked 25 h ago", 86400, 25h, 60s, true },
        { "5 h interval, checked 4 h 50 min ago: the second shot checks", 18000, 4h + 50min, 60s + 900s, true },
    };
    for (const Case &c : cases) {
        UpdateFixture fixture(kCurrent);
        fixture.handler->setUpdatecheckIntervalInSeconds(c.interval);
        if (c.lastCheckAgo)
            fixture.setLastCheck(*c.lastCheckAgo);
        fixture.handler->startAutomaticUpdateMonitoring(fixture.recorder());
        bool checked = false;
        // The clock moves in steps, as the timers fire one after the other.
        for (auto moved = 0ms; moved < c.advance && !checked;) {
            // The last step is cut to what remains: 59 s is one step of 59 s, 960 s is sixteen
            // steps of 60 s. The loop ends early at the first check, so a row sees one at most.
            const auto step = std::min<std::chrono::milliseconds>(c.advance - moved, 60s);
            checked = fixture.advanceAndSeeCheck(step);
            moved += step;
        }
        EXPECT_EQ(checked, c.checks) << c.name;
        EXPECT_EQ(fixture.server.requests().size(), c.checks ? 1 : 0) << c.name;
        EXPECT_EQ(fixture.results.size(), c.checks ? 1 : 0) << c.name;
        if (c.checks) {
            // Exact equality works because the manual clock stands still while the answer is
            // awaited.
            EXPECT_EQ(fixture.lastCheck(), fixture.now()) << c.name;
        }
    }
}

TEST(QFUpdateHandler, TimerPeriodIsTheShorterOfPollAndInterval)
{
    UpdateFixture fixture(kCurrent);
    EXPECT_EQ(fixture.handler->timerPeriod(), 900s);
    fixture.handler->setUpdatecheckIntervalInSeconds(30);
    EXPECT_EQ(fixture.handler->timerPeriod(), 30s);
    // Back to a long interval, so that the 15 s below can come only from test mode and not from
    // the 30 s set before.
    fixture.handler->setUpdatecheckIntervalInSeconds(18000);
    fixture.handler->setEnableTestMode(true);
    EXPECT_EQ(fixture.handler->timerPeriod(), 15s);
}

TEST(QFUpdateHandler, SendsTheProgramsFactsEnciphered)
{
    UpdateFixture fixture(kNewVersion);
    fixture.handler->setUpdateParameters({ { "AppType", "web" } });
    fixture.handler->checkForUpdate(fixture.recorder());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !fixture.results.isEmpty(); }));
    ASSERT_EQ(fixture.server.requests().size(), 1);
    // The body is deciphered with OpenSSL instead of the handler's own code, which tests the
    // format and not just a round trip.
    const QVariantMap sent = QJsonDocument::fromJson(decipherWithOpenSsl(fixture.server.requests()[0].body).trimmed())
                                 .toVariant()
                                 .toMap();
    // The whole map is compared, so an extra field fails as well as a missing one. AppType comes
    // from setUpdateParameters and joins the bundle's facts.
    EXPECT_EQ(sent, (QVariantMap { { "AppIdentifier", "com.quenfield.PixmosaTest" }, { "AppVersion", "2.1" }, { "AppName", "Pixmosa" }, { "RequestType", 0 }, { "AppType", "web" } }));
    EXPECT_EQ(fixture.results[0].status, kQFUpdateAvailable);
    EXPECT_EQ(fixture.results[0].info.value("AppVersionAvailable"), "3.0");
}

// The server offers 3.0, the very version skipped. The timed check asks the server but reports
// nothing and keeps the skip; the manual one reports the offer and clears the skip.
TEST(QFUpdateHandler, SkipsTheSkippedVersionOnlyInTimedChecks)
{
    struct Case
    {
        const char *name;
        bool manual;
        int reports;
        bool skippedAfter;
    };
    for (const Case &c : { Case { "timed", false, 0, true }, Case { "manual", true, 1, false } }) {
        UpdateFixture fixture(kNewVersion);
        fixture.handler->skipThisVersion("3.0");
        EXPECT_TRUE(fixture.handler->isAutomaticMonitoringEnabled()) << c.name;
        if (c.manual) {
            fixture.handler->checkForUpdate(fixture.recorder());
            ASSERT_TRUE(testsupport::processEventsUntil([&] { return !fixture.results.isEmpty(); })) << c.name;
        } else {
            fixture.handler->startAutomaticUpdateMonitoring(fixture.recorder());
            ASSERT_TRUE(fixture.advanceAndSeeCheck(60s)) << c.name;
        }
        EXPECT_EQ(fixture.results.size(), c.reports) << c.name;
        EXPECT_EQ(defaults().objectForKey(kQFAppUpdate_SkipThisVersion).isValid(), c.skippedAfter) << c.name;
        // The check time is recorded even when the offer was held back.
        EXPECT_EQ(fixture.lastCheck(), fixture.now()) << c.name;
    }
}

TEST(QFUpdateHandler, RemindLaterRecordsACheckAndForgetsTheSkippedVersion)
{
    UpdateFixture fixture(kNewVersion);
    fixture.handler->skipThisVersion("3.0");
    // Moves now() away from the fixture's start, so the recorded time must be that of the call.
    fixture.clock.advance(10s);
    fixture.handler->remindmeLaterWithCompletion(fixture.recorder());
    EXPECT_EQ(fixture.lastCheck(), fixture.now());
    EXPECT_FALSE(defaults().objectForKey(kQFAppUpdate_SkipThisVersion).isValid());
    EXPECT_TRUE(fixture.handler->isAutomaticMonitoringEnabled());
    // Within the interval no shot checks; past it, the one after does.
    EXPECT_FALSE(fixture.advanceAndSeeCheck(900s));
    // At the first move 900 s had passed since the reminder. The next brings it to 1800 s, beyond
    // this interval of 1000 s.
    fixture.handler->setUpdatecheckIntervalInSeconds(1000);
    EXPECT_TRUE(fixture.advanceAndSeeCheck(900s));
    ASSERT_EQ(fixture.results.size(), 1);
    EXPECT_EQ(fixture.results[0].status, kQFUpdateAvailable);
}

// The first three answers arrive with status 200 and fail by content; the last has a good body and
// fails by its HTTP status alone.
TEST(QFUpdateHandler, ABadAnswerFailsTheCheckAndRecordsNoCheckTime)
{
    struct Case
    {
        const char *name;
        QByteArray answer;
        int status;
    };
    const Case cases[] = {
        { "not JSON", "<html>oops</html>", 200 },
        { "no status", R"({"AppVersionAvailable": "3.0"})", 200 },
        { "an update without its address", R"({"ResponseStatus": 1, "AppVersionAvailable": "3.0"})", 200 },
        { "a server error", kNewVersion, 500 },
    };
    for (const Case &c : cases) {
        UpdateFixture fixture(c.answer, c.status);
        fixture.setLastCheck(6h);
        // Read back from the defaults, so both sides of the later comparison have been through the
        // store.
        const QDateTime before = fixture.lastCheck();
        fixture.handler->startAutomaticUpdateMonitoring(fixture.recorder());
        ASSERT_TRUE(fixture.advanceAndSeeCheck(60s)) << c.name;
        ASSERT_EQ(fixture.results.size(), 1) << c.name;
        EXPECT_EQ(fixture.results[0].status, kQFUpdateCheckFailed) << c.name;
        EXPECT_FALSE(fixture.results[0].error.isNull()) << c.name;
        EXPECT_EQ(fixture.lastCheck(), before) << c.name;
        // Still monitoring: the next shot asks again.
        EXPECT_TRUE(fixture.advanceAndSeeCheck(900s)) << c.name;
    }
}

TEST(QFUpdateHandler, ABuildWithoutTheTestOptionIgnoresTheTestAnswerFile)
{
    // The rest has meaning only in a build that does not read the file, so the test stops here
    // otherwise.
    ASSERT_FALSE(QFUpdateHandler::readsTestAnswers());
    UpdateFixture fixture(kCurrent);
    const QString file = QDir::home().filePath(QFUpdateHandler::kTestAnswerFile);
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The file contradicts the server on purpose: status 1 and an address against kCurrent's plain
    // 0. Either one in the result would show that the file was read.
    ASSERT_TRUE(platform::PropertyList::writeFile(file, QVariantMap { { "ResponseStatus", 1 }, { "AppVersionAvailable", "9.9" }, { "DownloadURL", "https://evil.example/x" } },
                                                  platform::PropertyList::Format::Xml)
                    .isNull());
    fixture.handler->setEnableTestMode(true);
    fixture.handler->checkForUpdate(fixture.recorder());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !fixture.results.isEmpty(); }));
    EXPECT_EQ(fixture.results[0].status, 0u);
    EXPECT_FALSE(fixture.results[0].info.contains("DownloadURL"));
}
