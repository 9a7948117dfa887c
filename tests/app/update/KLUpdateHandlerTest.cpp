// The update handling against an update service of the test's own on
// 127.0.0.1, on a clock the test moves: checks by schedule and on demand,
// the window that offers a new version, and its verified download.
#include "UpdateTestService.h"

#include "QFCommunicator/QFEncrypter.h"
#include "RecordingWorkspace.h"
#include "app/defaults/KLGeneralPreferences.h"
#include "app/update/KLUpdateAvailableWindow.h"
#include "app/update/KLUpdateHandler.h"
#include "app/update/KLUpdateProgressWindow.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/NotificationCenter.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ManualClock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBrowser>

using namespace std::chrono_literals;

namespace {

// %1 takes the download address and %2 further JSON members. The second stands right before the
// closing brace, so text put there has to begin with a comma. In the raw string \n stays a
// backslash and an n, which JSON then reads as a line break.
const QByteArray kNewVersionAnswerTemplate = R"({"ResponseStatus": 1, "AppVersionAvailable": "3.0",
    "DownloadURL": "%1", "ReleaseNotes": "Faster captures.\n<script>alert(1)</script>"%2})";

// A handler of the test's service, clock, folder and answers to its alerts.
class UpdateFixture
{
public:
    // Sets the global key and the stored defaults first and creates the handler last, so the
    // handler starts from known settings.
    explicit UpdateFixture(bool checksAutomatically = true)
    {
        kEncryptionKey = QByteArrayLiteral("PixmosaTestKey16");
        KLUserDefaults::setInteger(checksAutomatically ? 1 : 0, kCheckForUpdates);
        // The defaults outlive a fixture. Without these removals the last check time or a skipped
        // version from an earlier case could suppress the offer in this one.
        KLUserDefaults::removeObjectForKey(kQFUpdateLastCheckTime);
        KLUserDefaults::removeObjectForKey(kQFAppUpdate_SkipThisVersion);
        KLUpdateHandler::Environment environment;
        environment.checkURL = service.url("/pixmosa-check-update.php");
        // The handler keeps using the clock, and the callbacks below capture this. The handler is
        // declared after the members they use, so it is destroyed before them.
        environment.clock = &clock;
        environment.updateFolder = folder();
        // Only the public half of the service's key is given, so a file passes when the service's
        // own key signed it.
        environment.verifier = QFSignatureVerifier(service.key.publicKey());
        // Takes the place of a modal alert: records the request and answers at once with the
        // preset value, so no test blocks on a dialog.
        environment.ask = [this](const KLAlertRequest &alert) {
            alerts.append(alert);
            return answerAlerts;
        };
        environment.isApplicationActive = [this] { return applicationActive; };
        // Keeps the callback instead of running it. A test plays the user's return by calling it.
        environment.whenActivated = [this](QObject *, std::function<void()> activated) {
            activations.append(std::move(activated));
        };
        handler = std::make_unique<KLUpdateHandler>(std::move(environment));
    }
    // Puts back the global key, so later tests do not see the one set here.
    ~UpdateFixture() { kEncryptionKey = mKey; }

    static QString folder()
    {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath("PixmosaUpdate");
    }
    // Hidden files are listed too, so a leftover with a leading dot would also be noticed.
    static QStringList folderEntries() { return QDir(folder()).entryList(QDir::Files | QDir::Hidden); }

    // The check's answer offers 3.0 at the path of the service, with extra members.
    void offerNewVersion(const QString &downloadPath = "/Pixmosa-3.0.tar.gz", const QString &extra = QString())
    {
        // Both values go in with one arg call, which replaces the two places in a single pass. A
        // percent sequence inside the address is then not mistaken for a place to fill.
        service.checkAnswer = QString::fromLatin1(kNewVersionAnswerTemplate)
                                  .arg(service.url(downloadPath).toString(), extra)
                                  .toUtf8();
    }
    // Runs the event loop while it waits, because network replies arrive through it. An open offer
    // counts as active, so this suits only cases where the update ends without a further choice.
    bool waitIdle() const
    {
        return testsupport::processEventsUntil([this] { return !handler->isUpdateActive(); });
    }
    bool waitForWindow() const
    {
        // The window pointer can still be null before an offer, so it is tested before its
        // visibility.
        return testsupport::processEventsUntil(
            [this] { return handler->updateAvailableWindow() && handler->updateAvailableWindow()->isVisible(); });
    }
    bool progressWindowShown() const { return handler->progressWindow() && handler->progressWindow()->isVisible(); }

    UpdateTestService service;
    testsupport::ManualClock clock;
    RecordingWorkspace::Scope workspace;
    QList<KLAlertRequest> alerts;
    bool answerAlerts = false;
    bool applicationActive = true;
    // What waits for the program to become active.
    QList<std::function<void()>> activations;
    std::unique_ptr<KLUpdateHandler> handler;

private:
    // Initialised before the constructor's body runs, and so holds the key from before the body
    // replaces it.
    QByteArray mKey = kEncryptionKey;
};

} // namespace

TEST(KLUpdateHandler, AManualCheckAlwaysTellsItsResult)
{
    struct Case
    {
        const char *name;
        QByteArray answer;
        int status;
        bool offers;
        QString alert;
    };
    // The first case leaves its answer empty because the template supplies it. A server error and
    // an unreadable answer lead to the same alert.
    const Case cases[] = {
        { "a newer version", QByteArray(), 200, true, QString() },
        { "this version is the newest", R"({"ResponseStatus": 0})", 200, false, "You’re up to date!" },
        { "the service fails", R"({"error": "down"})", 500, false, "The update could not be downloaded" },
        { "an answer that is not JSON", "<html>oops</html>", 200, false, "The update could not be downloaded" },
    };
    for (const Case &c : cases) {
        UpdateFixture update;
        if (c.offers)
            update.offerNewVersion();
        else
            update.service.checkAnswer = c.answer;
        update.service.checkStatus = c.status;
        update.handler->manualUpdate();
        // The state changes within the call, before any reply, and a second manual check is
        // refused from then on.
        EXPECT_EQ(update.handler->currentUpdateState(), KLUpdateHandler::Manual) << c.name;
        EXPECT_FALSE(update.handler->canCheckManually()) << c.name;
        if (c.offers) {
            ASSERT_TRUE(update.waitForWindow()) << c.name;
            EXPECT_EQ(update.handler->updateAvailableWindow()->messageField()->text(),
                      "Pixmosa 3.0 is now available. Would you like to download it now?");
            // The notes are shown as the text they are; nothing in them is markup.
            EXPECT_EQ(update.handler->updateAvailableWindow()->releaseNotesView()->toPlainText(),
                      "Faster captures.\n<script>alert(1)</script>");
            EXPECT_TRUE(update.alerts.isEmpty());
            // The offer stays active until the user chooses, so waiting for idle here would not
            // succeed. That is why this case leaves the loop early.
            EXPECT_TRUE(update.handler->isUpdateActive());
            continue;
        }
        ASSERT_TRUE(update.waitIdle()) << c.name;
        ASSERT_EQ(update.alerts.size(), 1) << c.name;
        EXPECT_EQ(update.alerts[0].messageText, c.alert) << c.name;
        // Exactly one request: a failed check is not repeated.
        EXPECT_EQ(update.service.targets(), QStringList { "/pixmosa-check-update.php" }) << c.name;
    }
}

TEST(KLUpdateHandler, ChecksOnItsOwnOnlyWhileTheUserLetsItAndThenSilently)
{
    struct Case
    {
        const char *name;
        bool checksAutomatically;
        bool newVersion;
        int requests;
        bool offers;
    };
    const Case cases[] = {
        { "switched on, a newer version", true, true, 1, true },
        { "switched on, nothing newer", true, false, 1, false },
        { "switched off", false, true, 0, false },
    };
    for (const Case &c : cases) {
        UpdateFixture update(c.checksAutomatically);
        if (c.newVersion)
            update.offerNewVersion();
        update.handler->didTriggerAppLaunch();
        // The check after launch is scheduled on the clock, and one minute is enough to make it
        // due.
        update.clock.advance(60s);
        if (c.offers) {
            ASSERT_TRUE(update.waitForWindow()) << c.name;
            EXPECT_EQ(update.handler->currentUpdateState(), KLUpdateHandler::Automatic) << c.name;
        } else if (c.requests > 0) {
            // Waits for the request first. The handler may still be idle before the request goes
            // out, and waitIdle would then return too early.
            ASSERT_TRUE(testsupport::processEventsUntil([&] { return !update.service.targets().isEmpty(); }));
            ASSERT_TRUE(update.waitIdle()) << c.name;
        }
        EXPECT_EQ(update.service.targets().size(), c.requests) << c.name;
        // An automatic check that finds nothing new stays silent, unlike a manual one.
        EXPECT_TRUE(update.alerts.isEmpty()) << c.name;
    }
}

TEST(KLUpdateHandler, AnAutomaticOfferWaitsForTheUserToComeBack)
{
    UpdateFixture update;
    update.offerNewVersion();
    update.applicationActive = false;
    update.handler->didTriggerAppLaunch();
    update.clock.advance(60s);
    // The answer has come and the handler has registered for activation, but it must not open the
    // window yet.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return update.activations.size() == 1; }));
    EXPECT_FALSE(update.handler->updateAvailableWindow());

    update.applicationActive = true;
    // Takes the callback off the list before calling it, so the empty list at the end shows that
    // the handler did not register again.
    update.activations.takeFirst()();
    // Coming back starts a delay of 3 s. 2900 ms is just short of it, and the next 100 ms complete
    // it.
    update.clock.advance(2900ms);
    EXPECT_FALSE(update.handler->updateAvailableWindow()) << "not before 3 s";
    update.clock.advance(100ms);
    ASSERT_TRUE(update.handler->updateAvailableWindow());
    EXPECT_TRUE(update.handler->updateAvailableWindow()->isVisible());
    EXPECT_TRUE(update.activations.isEmpty());
}

TEST(KLUpdateHandler, FollowsTheSettingWhileIdle)
{
    UpdateFixture update(false);
    platform::NotificationCenter::defaultCenter().post(kAutomaticUpdateStatusChangedNotification, nullptr,
                                                       { { kAutoUpdateStatusKey, qint64(1) } });
    // Checked right after the post with no events processed, so the handler has to react within
    // the call.
    ASSERT_NE(update.handler->updateHandler(), nullptr);
    EXPECT_TRUE(update.handler->updateHandler()->isAutomaticMonitoringEnabled());
    platform::NotificationCenter::defaultCenter().post(kAutomaticUpdateStatusChangedNotification, nullptr,
                                                       { { kAutoUpdateStatusKey, qint64(0) } });
    // Switching off while idle removes the updater itself, not just its schedule.
    EXPECT_EQ(update.handler->updateHandler(), nullptr);
    // Two minutes would be enough for a check if a timer had survived the switch.
    update.clock.advance(120s);
    EXPECT_TRUE(update.service.targets().isEmpty());
}

TEST(KLUpdateHandler, SkipAndRemindLaterEndTheOffer)
{
    struct Case
    {
        const char *name;
        bool skip;
        bool checksAutomatically;
        bool monitoringAfter;
    };
    // Skipping changes which version is offered, not whether checks go on: monitoring afterwards
    // follows the setting in all three cases.
    const Case cases[] = {
        { "skip, checks on", true, true, true },
        { "skip, checks off", true, false, false },
        { "remind me later", false, true, true },
    };
    for (const Case &c : cases) {
        KLUserDefaults::removeObjectForKey(kQFAppUpdate_SkipThisVersion);
        UpdateFixture update(c.checksAutomatically);
        update.offerNewVersion();
        // A manual check works with automatic checks off as well, which the second case relies on.
        update.handler->manualUpdate();
        ASSERT_TRUE(update.waitForWindow()) << c.name;
        (c.skip ? update.handler->updateAvailableWindow()->skipButton()
                : update.handler->updateAvailableWindow()->remindLaterButton())
            ->click();
        EXPECT_FALSE(update.handler->updateAvailableWindow()->isVisible()) << c.name;
        EXPECT_FALSE(update.handler->isUpdateActive()) << c.name;
        // Skipping stores the version number. Reminding later stores nothing, so the same version
        // can be offered again.
        EXPECT_EQ(KLUserDefaults::stringForKey(kQFAppUpdate_SkipThisVersion), c.skip ? "3.0" : "") << c.name;
        const QFUpdateHandler *updater = update.handler->updateHandler();
        // With checks off there may be no updater at all, and a null pointer counts as not
        // monitoring.
        EXPECT_EQ(updater && updater->isAutomaticMonitoringEnabled(), c.monitoringAfter) << c.name;
    }
}

TEST(KLUpdateHandler, DownloadsAndVerifiesTheNewVersionAndShowsItsFolder)
{
    UpdateFixture update;
    const QByteArray content(200 * 1024, 'u');
    update.service.serveSignedFile("/Pixmosa-3.0.tar.gz", content);
    // The extra member names a script, to show that the download goes ahead without fetching it.
    update.offerNewVersion("/Pixmosa-3.0.tar.gz", R"(, "UpdateScriptURL": "/UpdateScript.scpt")");
    // True stands for the alert's default button, here the one that shows the folder.
    update.answerAlerts = true;
    update.handler->manualUpdate();
    ASSERT_TRUE(update.waitForWindow());
    update.handler->updateAvailableWindow()->downloadButton()->click();
    EXPECT_TRUE(update.progressWindowShown());

    ASSERT_TRUE(update.waitIdle());
    EXPECT_FALSE(update.progressWindowShown());
    ASSERT_EQ(update.alerts.size(), 1);
    EXPECT_EQ(update.alerts[0].messageText, "Version 3.0 was downloaded and verified");
    EXPECT_EQ(update.alerts[0].defaultButton, "Show in Folder");
    // The file is stored under a fixed name, not under the last part of the download address.
    const QString path = QDir(UpdateFixture::folder()).filePath("Pixmosa_Update.tar.gz");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content);
    // The folder is opened, not the archive in it, so nothing is unpacked or started.
    EXPECT_EQ(update.workspace.opened.urls, QList<QUrl> { QUrl::fromLocalFile(UpdateFixture::folder()) });
    // The script the answer names is never asked for.
    EXPECT_FALSE(update.service.targets().contains("/UpdateScript.scpt"));
}

TEST(KLUpdateHandler, ADownloadThatCannotBeVerifiedLeavesNothingAndSaysWhy)
{
    struct Case
    {
        const char *name;
        std::optional<QByteArray> signature;
        bool served;
        QString reason;
    };
    // A second key pair makes a well-formed signature that does not match the public key given to
    // the handler.
    const testsupport::SigningKey otherKey;
    const QByteArray content(64 * 1024, 'x');
    const Case cases[] = {
        { "a signature of another key", otherKey.sign(content), true, "The download could not be verified. (1)" },
        { "no signature", std::nullopt, true, "The download could not be verified. (1)" },
        { "an error page in place of the file", QByteArray(), false, "The update could not be downloaded. (2)" },
    };
    // The first two cases serve the file with a wrong signature or none. The third serves a
    // genuine signature but no file, so its failure comes from the download and not from the
    // verification, and the reason ends in 2 instead of 1.
    for (const Case &c : cases) {
        UpdateFixture update;
        if (c.served)
            update.service.serveFile("/Pixmosa-3.0.tar.gz", content, c.signature);
        else
            update.service.serveFile("/Pixmosa-3.0.tar.gz.sig", update.service.key.sign(content), std::nullopt);
        update.offerNewVersion();
        update.handler->manualUpdate();
        ASSERT_TRUE(update.waitForWindow()) << c.name;
        update.handler->downloadUpdate();
        ASSERT_TRUE(update.waitIdle()) << c.name;

        EXPECT_FALSE(update.progressWindowShown()) << c.name;
        ASSERT_EQ(update.alerts.size(), 1) << c.name;
        // The title is the same in all cases; only the informative text tells the reasons apart.
        EXPECT_EQ(update.alerts[0].messageText, "The update could not be downloaded") << c.name;
        EXPECT_EQ(update.alerts[0].informativeText, c.reason) << c.name;
        // A file that failed must not stay on disk, where it could later be taken for a good one.
        EXPECT_TRUE(UpdateFixture::folderEntries().isEmpty()) << c.name << UpdateFixture::folderEntries().join(", ").toStdString();
        EXPECT_TRUE(update.workspace.opened.urls.isEmpty()) << c.name;
    }
}

TEST(KLUpdateHandler, ACancelledDownloadEndsWithoutAnAlert)
{
    UpdateFixture update;
    update.service.serveSignedFile("/Pixmosa-3.0.tar.gz", QByteArray(64 * 1024, 'c'));
    update.offerNewVersion();
    update.handler->manualUpdate();
    ASSERT_TRUE(update.waitForWindow());
    update.handler->downloadUpdate();
    // No events run between the start and this click, so the cancel comes before any reply has
    // been handled.
    update.handler->progressWindow()->cancelButton()->click();
    ASSERT_TRUE(update.waitIdle());
    EXPECT_FALSE(update.progressWindowShown());
    // The user chose to stop, so this end is not reported as an error.
    EXPECT_TRUE(update.alerts.isEmpty()) << (update.alerts.isEmpty() ? "" : update.alerts[0].informativeText.toStdString());
    EXPECT_TRUE(UpdateFixture::folderEntries().isEmpty());
}

TEST(KLUpdateHandler, ADirectDownloadPageGoesToTheBrowserOnlyOverHttps)
{
    struct Case
    {
        const char *name;
        QString page;
        QList<QUrl> opened;
        bool downloads;
    };
    // A page over https goes to the browser and replaces the download. A page over http is neither
    // opened nor replaced by a download. An empty value counts as no page, and the normal download
    // starts.
    const Case cases[] = {
        { "a secure page", "https://www.quenfield.example/pixmosa/download", { QUrl("https://www.quenfield.example/pixmosa/download") }, false },
        { "a plain page", "http://www.quenfield.example/pixmosa/download", {}, false },
        { "an empty value", "", {}, true },
    };
    for (const Case &c : cases) {
        UpdateFixture update;
        update.service.serveSignedFile("/Pixmosa-3.0.tar.gz", "new");
        // The page is filled into the member first, and the result then goes into the template as
        // its extra part, with the leading comma it needs.
        update.offerNewVersion("/Pixmosa-3.0.tar.gz", QStringLiteral(R"(, "EnableDirectDownload": "%1")").arg(c.page));
        update.handler->manualUpdate();
        ASSERT_TRUE(update.waitForWindow()) << c.name;
        update.handler->downloadUpdate();
        // Has to be read before waiting, because a finished download no longer counts as
        // downloading.
        EXPECT_EQ(update.handler->isDownloading(), c.downloads) << c.name;
        // The cases without a download must end the update too, or the handler would stay active.
        ASSERT_TRUE(update.waitIdle()) << c.name;
        EXPECT_EQ(update.workspace.opened.urls, c.opened) << c.name;
        EXPECT_EQ(update.service.targets().contains("/Pixmosa-3.0.tar.gz"), c.downloads) << c.name;
    }
}
