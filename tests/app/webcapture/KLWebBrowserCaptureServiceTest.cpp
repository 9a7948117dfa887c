// The page of the user's own browser: which browser is the active one, the
// address it answers, and the capture of its page off screen into the
// library, with a desktop of the test's making in place of the session's.
#include "DocumentTestSupport.h"
#include "WebCaptureTestSupport.h"

#include "app/webcapture/KLActiveWebBrowserCaptureController.h"
#include "app/webcapture/KLBrowserKeysNotice.h"
#include "app/webcapture/KLSystemBrowserDesktop.h"
#include "app/webcapture/KLWebBrowserAction.h"
#include "app/webcapture/KLWebBrowserCaptureService.h"

#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/web/WebLoadError.h"
#include "platform/web/ui/WebEngine.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/TestWebPages.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QTcpServer>

#include <gtest/gtest.h>
#include <vector>

using namespace documenttests;
using namespace webcapturetest;
using Service = KLWebBrowserCaptureService;

namespace {

const QString kFirefoxExecutable = QStringLiteral("firefox-esr");
const QString kChromeExecutable = QStringLiteral("chromium");

class FakeDesktop : public KLBrowserDesktop
{
public:
    QStringList runningExecutableNames() override { return running; }
    QList<Window> windows() override { return shown; }
    QString defaultBrowserEntry() override { return defaultEntry; }
    bool canCopyAddresses() override { return keysWork; }
    std::optional<QString> copyAddress(quint32 window) override
    {
        copiedFrom.push_back(window);
        return address;
    }

    QStringList running;
    QList<Window> shown;
    QString defaultEntry;
    bool keysWork = true;
    std::optional<QString> address;
    // A standard vector: Qt's comparison of empty lists of numbers is not clean under UBSan.
    std::vector<quint32> copiedFrom;
};

KLBrowserDesktop::Window firefoxWindow(bool onScreen = true)
{
    return { 11, QStringLiteral("firefox"), onScreen };
}

KLBrowserDesktop::Window chromeWindow(bool onScreen = true)
{
    return { 22, QStringLiteral("Chromium"), onScreen };
}

class KLWebBrowserCaptureServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<FakeDesktop>();
        desktop = owned.get();
        service = std::make_shared<Service>(std::move(owned));
        KLAppServices::appServices().registerServiceObject(service, kWebBrowserCaptureService);
        KLUserDefaults::setBool(true, KLBrowserKeysNotice::kAcceptedKey);
    }
    void TearDown() override
    {
        KLAppServices::appServices().unregisterService(kWebBrowserCaptureService);
        KLUserDefaults::removeObjectForKey(KLBrowserKeysNotice::kAcceptedKey);
    }

    // Firefox alone, its window in front, showing the address.
    void showInFirefox(const QString &address)
    {
        desktop->running = { kFirefoxExecutable };
        desktop->shown = { firefoxWindow() };
        desktop->address = address;
    }

    FakeDesktop *desktop = nullptr;
    std::shared_ptr<Service> service;
};

TEST(KLWebBrowserCaptureRules, BrowsersAreToldByTheirProgramsWindowsAndDesktopEntries)
{
    const QPair<QString, qint64> names[] = {
        { QStringLiteral("firefox"), Service::kFirefox },
        { QStringLiteral("firefox-esr"), Service::kFirefox },
        { QStringLiteral("Firefox"), Service::kFirefox },
        { QStringLiteral("chromium"), Service::kChrome },
        { QStringLiteral("Google-chrome"), Service::kChrome },
        { QStringLiteral("chrome"), Service::kChrome },
        { QStringLiteral("Safari"), Service::kNoBrowser },
        { QStringLiteral("epiphany"), Service::kNoBrowser },
    };
    for (const auto &[name, browser] : names) {
        EXPECT_EQ(Service::browserForExecutable(name), browser) << name.toStdString();
        EXPECT_EQ(Service::browserForWindowOwner(name), browser) << name.toStdString();
        EXPECT_EQ(Service::browserForDesktopEntry(name + QStringLiteral(".desktop")), browser) << name.toStdString();
    }
    const QPair<qint64, QString> shownNames[] = { { 1, QStringLiteral("Safari") }, { 2, QStringLiteral("Firefox") }, { 4, QStringLiteral("Google Chrome") }, { 3, QStringLiteral("Web Browser") }, { 0, QStringLiteral("Web Browser") }, { 9, QStringLiteral("Web Browser") } };
    for (const auto &[browser, name] : shownNames)
        EXPECT_EQ(Service::browserName(browser), name) << browser;
}

TEST(KLWebBrowserCaptureRules, StartPagesAreNoPageAndAnAddressWithoutSchemeGetsHttp)
{
    struct Case
    {
        qint64 browser;
        const char *text;
        bool noPage;
    };
    const Case pages[] = {
        { Service::kFirefox, "about:blank", true },
        { Service::kFirefox, "about:newtab", true },
        { Service::kFirefox, "about:home", true },
        { Service::kFirefox, "", true },
        { Service::kFirefox, "https://example.org/", false },
        { Service::kChrome, "about:blank", true },
        { Service::kChrome, "chrome://newtab/", true },
        { Service::kChrome, "chrome://new-tab-page/", true },
        { Service::kChrome, "about:newtab", false },
        { Service::kChrome, "http://127.0.0.1:8080/a", false },
    };
    for (const Case &c : pages)
        EXPECT_EQ(Service::isNoPageAddress(c.browser, QString::fromLatin1(c.text)), c.noPage) << c.text;

    const QPair<QString, QString> schemes[] = {
        { QStringLiteral("example.org/path"), QStringLiteral("http://example.org/path") },
        { QStringLiteral("https://example.org/"), QStringLiteral("https://example.org/") },
        { QStringLiteral("file:///tmp/page.html"), QStringLiteral("file:///tmp/page.html") },
        { QStringLiteral("localhost:8080/x"), QStringLiteral("http://localhost:8080/x") },
        { QStringLiteral("://nothing"), QStringLiteral("http://://nothing") },
    };
    for (const auto &[text, address] : schemes)
        EXPECT_EQ(Service::addressWithScheme(text), address) << text.toStdString();
}

TEST(KLWebBrowserCaptureRules, TheDefaultBrowserIsTheHandlerOfHttpAddresses)
{
    const QPair<const char *, const char *> files[] = {
        { "[Default Applications]\nx-scheme-handler/http=firefox-esr.desktop;chromium.desktop;\n", "firefox-esr.desktop" },
        { "[Added Associations]\nx-scheme-handler/http=chromium.desktop\n[Default Applications]\ntext/html=x.desktop\n", "" },
        { "[Default Applications]\n x-scheme-handler/https = a.desktop\nx-scheme-handler/http = chromium.desktop\n", "chromium.desktop" },
        { "", "" },
    };
    for (const auto &[text, entry] : files)
        EXPECT_EQ(KLSystemBrowserDesktop::httpHandlerInMimeApps(QString::fromLatin1(text)), QString::fromLatin1(entry)) << text;
}

TEST_F(KLWebBrowserCaptureServiceTest, TheActiveBrowserIsTheFirstWindowOnScreenElseTheOnlyOneRunningElseTheDefault)
{
    struct Case
    {
        const char *what;
        QStringList running;
        QList<KLBrowserDesktop::Window> windows;
        QString defaultEntry;
        qint64 active;
    };
    const QList<KLBrowserDesktop::Window> otherFirst { { 5, QStringLiteral("XTerm"), true }, chromeWindow(), firefoxWindow() };
    const Case cases[] = {
        { "nothing runs", {}, { firefoxWindow() }, QStringLiteral("firefox.desktop"), Service::kNoBrowser },
        { "the front browser window", { kFirefoxExecutable, kChromeExecutable }, otherFirst, {}, Service::kChrome },
        { "a minimised window counts for nothing", { kFirefoxExecutable, kChromeExecutable }, { chromeWindow(false), firefoxWindow() }, {}, Service::kFirefox },
        { "a window of a browser not running", { kFirefoxExecutable }, { chromeWindow() }, {}, Service::kFirefox },
        { "one running, no window", { kChromeExecutable }, {}, QStringLiteral("firefox.desktop"), Service::kChrome },
        { "two running, no window: the default", { kFirefoxExecutable, kChromeExecutable }, { firefoxWindow(false) }, QStringLiteral("firefox-esr.desktop"), Service::kFirefox },
        { "two running, a default of neither", { kFirefoxExecutable, kChromeExecutable }, {}, QStringLiteral("epiphany.desktop"), Service::kNoBrowser },
    };
    for (const Case &c : cases) {
        desktop->running = c.running;
        desktop->shown = c.windows;
        desktop->defaultEntry = c.defaultEntry;
        EXPECT_EQ(service->defineActiveWebBrowser(), c.active) << c.what;
        EXPECT_EQ(service->activeWebBrowserId(), c.active) << c.what;
    }
    EXPECT_TRUE(desktop->copiedFrom.empty()) << "finding the browser sends it no keys";
}

TEST_F(KLWebBrowserCaptureServiceTest, TheAddressIsCopiedFromTheBrowsersFrontWindow)
{
    struct Case
    {
        const char *what;
        QList<KLBrowserDesktop::Window> windows;
        bool keysWork;
        std::optional<QString> copied;
        QString answer;
        bool keysSent;
    };
    const QString unsupported = kBrowserUnsupportedErrorMarker;
    const Case cases[] = {
        { "an address", { firefoxWindow() }, true, QStringLiteral("https://example.org/a"), QStringLiteral("https://example.org/a"), true },
        { "no scheme", { firefoxWindow() }, true, QStringLiteral("example.org/a"), QStringLiteral("http://example.org/a"), true },
        { "a start page", { firefoxWindow() }, true, QStringLiteral("about:blank"), QString(), true },
        { "nothing copied", { firefoxWindow() }, true, std::nullopt, QString(), true },
        { "minimised", { firefoxWindow(false) }, true, QStringLiteral("https://example.org/a"), unsupported, false },
        { "no keys under Wayland", { firefoxWindow() }, false, QStringLiteral("https://example.org/a"), unsupported, false },
    };
    for (const Case &c : cases) {
        showInFirefox({});
        desktop->shown = c.windows;
        desktop->keysWork = c.keysWork;
        desktop->address = c.copied;
        desktop->copiedFrom.clear();
        EXPECT_EQ(service->activeWebBrowserURL(), c.answer) << c.what;
        EXPECT_EQ(desktop->copiedFrom, c.keysSent ? std::vector<quint32> { 11 } : std::vector<quint32> {}) << c.what;
    }
    // Chrome without a window on screen has no address (unless no address can
    // be read at all); no browser none either.
    desktop->running = { kChromeExecutable };
    desktop->shown = { chromeWindow(false) };
    desktop->keysWork = true;
    EXPECT_EQ(service->getURLFromBrowser(Service::kChrome), QString());
    desktop->keysWork = false;
    EXPECT_EQ(service->getURLFromBrowser(Service::kChrome), kBrowserUnsupportedErrorMarker);
    EXPECT_EQ(service->getURLFromBrowser(Service::kSafari), QString());
    EXPECT_EQ(service->getURLFromBrowser(Service::kNoBrowser), QString());
}

TEST(KLActiveWebBrowserCaptureAlerts, EachErrorDomainHasItsAlert)
{
    const QPair<platform::Error, QString> cases[] = {
        { platform::Error(Service::kNoURLErrorDomain, Service::kNoURLErrorCode), QStringLiteral("No web page found") },
        { platform::Error(Service::kUnsupportedErrorDomain, Service::kUnsupportedErrorCode), QStringLiteral("The page of this web browser cannot be read") },
        { platform::Error(Service::kNetworkErrorDomain, Service::kNetworkErrorCode), QStringLiteral("You are not connected to the internet") },
        { platform::Error::make(Service::kCaptureErrorDomain, Service::kCaptureErrorCode, QStringLiteral("Connection refused")), QStringLiteral("The page could not be captured") },
        { platform::Error(Service::kNoPermissionErrorDomain, Service::kNoPermissionErrorCode), QString() },
    };
    for (const auto &[error, title] : cases)
        EXPECT_EQ(KLActiveWebBrowserCaptureController::alertTexts(error).first, title) << error.domain().toStdString();
    EXPECT_EQ(KLActiveWebBrowserCaptureController::alertTexts(cases[3].first).second, QStringLiteral("Connection refused"));

    // A failed load's error, by its code.
    const auto load = [](qint64 code) { return platform::Error::make(platform::kWebLoadErrorDomain, code, QStringLiteral("failed")); };
    EXPECT_EQ(Service::captureError(load(platform::kWebLoadNotConnectedToInternet)).domain(), Service::kNetworkErrorDomain);
    EXPECT_EQ(Service::captureError(load(platform::kWebLoadCancelled)), load(platform::kWebLoadCancelled));
    EXPECT_EQ(Service::captureError(load(-102)).code(), Service::kCaptureErrorCode);
}

// --- The page loaded off screen ------------------------------------------------------------------

class UsageEvents : public KLAnalyticsSink
{
public:
    void postEvent(const QString &name, const QVariantMap &properties) override { events.append({ name, properties }); }
    QList<QPair<QString, QVariantMap>> events;
};

class KLWebBrowserPageCaptureTest : public KLWebBrowserCaptureServiceTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pages.isServing());
        ASSERT_TRUE(platform::WebEngine::shared().isAvailable()) << platform::WebEngine::shared().unavailableReason().toStdString();
        KLWebBrowserCaptureServiceTest::SetUp();
    }

    // Runs a capture through the controller until its completion.
    std::optional<bool> captureThroughController()
    {
        std::optional<bool> outcome;
        auto controller = std::make_shared<KLActiveWebBrowserCaptureController>(service, &window);
        controller->captureFromActiveWebBrowserWithCompletionHandelr([&outcome](bool success) { outcome = success; });
        controller.reset();
        testsupport::processEventsUntil([&] { return outcome.has_value(); }, std::chrono::seconds(60));
        return outcome;
    }
    QProgressDialog *progressSheet() const { return window.findChild<QProgressDialog *>(QStringLiteral("WebCaptureProgress")); }

    TestOrganizer organizer;
    TestWebPages pages;
    std::shared_ptr<testsupport::AlertRecorder> alerts = testsupport::AlertRecorder::install();
    QWidget window;
};

TEST_F(KLWebBrowserPageCaptureTest, TheBrowsersPageBecomesAWebDocumentWithItsFacts)
{
    showInFirefox(pages.url(QStringLiteral("/meta.html")).toString());
    KLUserDefaults::setInteger(1, kSaveWebArchiveState);
    window.show();
    CreatedDocuments created;
    bool sheetSeen = false;
    QString sheetText;
    auto controller = std::make_shared<KLActiveWebBrowserCaptureController>(service, &window);
    std::optional<bool> outcome;
    controller->captureFromActiveWebBrowserWithCompletionHandelr([&outcome](bool success) { outcome = success; });
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        if (QProgressDialog *sheet = progressSheet(); sheet && sheet->isVisible()) {
            sheetSeen = true;
            sheetText = sheet->labelText();
        }
        return outcome.has_value();
    },
                                                std::chrono::seconds(60)));
    EXPECT_TRUE(*outcome);
    ASSERT_TRUE(created.waitFor(1));
    const std::shared_ptr<KLImageDocument> &document = created.documents.first();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->documentType(), kWebPageCapture);
    EXPECT_EQ(document->documentURL(), pages.url(QStringLiteral("/meta.html")).toString());
    EXPECT_EQ(document->tagNames(), QStringList({ QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c") }));
    EXPECT_FALSE(openBundle(document->documentPath())->documentImageOfType(KLImageDocument::kOutputDrawing).isNull());
    EXPECT_FALSE(document->webArchivePath().isEmpty());
    KLUserDefaults::removeObjectForKey(kSaveWebArchiveState);
    // The sheet said which address it captured, and is gone.
    EXPECT_TRUE(sheetSeen);
    EXPECT_TRUE(sheetText.contains(pages.url(QStringLiteral("/meta.html")).toString())) << sheetText.toStdString();
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !progressSheet(); }));
    EXPECT_TRUE(alerts->alerts.isEmpty());
    EXPECT_FALSE(KLActiveWebBrowserCaptureController::isCaptureRunning());
}

TEST_F(KLWebBrowserPageCaptureTest, ASecondCaptureWhileOneRunsIsRefusedAndTheFirstEndsWhole)
{
    showInFirefox(pages.url(QStringLiteral("/long.html")).toString());
    CreatedDocuments created;
    std::optional<bool> first;
    std::optional<bool> second;
    auto controller = std::make_shared<KLActiveWebBrowserCaptureController>(service, &window);
    controller->captureFromActiveWebBrowserWithCompletionHandelr([&first](bool success) { first = success; });
    EXPECT_TRUE(KLActiveWebBrowserCaptureController::isCaptureRunning());
    EXPECT_FALSE(KLWebBrowserAction::shouldEnableCaptureURLFromActiveBrowser());
    auto another = std::make_shared<KLActiveWebBrowserCaptureController>(service, &window);
    another->captureFromActiveWebBrowserWithCompletionHandelr([&second](bool success) { second = success; });
    EXPECT_EQ(second, false) << "refused at once";
    EXPECT_FALSE(service->captureFromBrowser(Service::kFirefox, {}, {}));
    EXPECT_EQ(desktop->copiedFrom.size(), 1u) << "the refused captures sent no keys";

    controller.reset();
    another.reset();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return first.has_value(); }, std::chrono::seconds(120)));
    EXPECT_TRUE(*first);
    EXPECT_TRUE(created.waitFor(1));
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !progressSheet(); }));
    EXPECT_TRUE(KLWebBrowserAction::shouldEnableCaptureURLFromActiveBrowser());
}

TEST_F(KLWebBrowserPageCaptureTest, ACancelledLoadClosesTheSheetAndShowsNoAlert)
{
    // A server that takes the connection and never answers keeps the load running.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    showInFirefox(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()));
    std::optional<bool> outcome;
    auto controller = std::make_shared<KLActiveWebBrowserCaptureController>(service, &window);
    controller->captureFromActiveWebBrowserWithCompletionHandelr([&outcome](bool success) { outcome = success; });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return progressSheet() != nullptr; }, std::chrono::seconds(60)));
    QPushButton *cancel = progressSheet()->findChild<QPushButton *>();
    ASSERT_TRUE(cancel);
    cancel->click();
    EXPECT_EQ(outcome, false);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !progressSheet(); }));
    EXPECT_FALSE(service->isCapturing());
    EXPECT_FALSE(KLActiveWebBrowserCaptureController::isCaptureRunning());
    EXPECT_TRUE(alerts->alerts.isEmpty());
}

TEST_F(KLWebBrowserPageCaptureTest, OnlyASuccessfulCommandPostsItsUsageEvent)
{
    const auto usage = std::make_shared<UsageEvents>();
    KLAppServices::appServices().registerAnalyticsService(usage, kAnalyticsService);
    const auto runCommand = [this] {
        KLWebBrowserAction::captureURLFromActiveBrowser(&window);
        return testsupport::processEventsUntil([] { return !KLActiveWebBrowserCaptureController::isCaptureRunning(); },
                                               std::chrono::seconds(60));
    };
    showInFirefox(QStringLiteral("about:blank"));
    ASSERT_TRUE(runCommand());
    EXPECT_TRUE(usage->events.isEmpty());
    EXPECT_EQ(alerts->alerts.size(), 1);

    showInFirefox(pages.url(QStringLiteral("/target.html")).toString());
    CreatedDocuments created;
    ASSERT_TRUE(runCommand());
    EXPECT_TRUE(created.waitFor(1));
    const QString action = QStringLiteral("Snap Active Browser URL");
    EXPECT_EQ(usage->events, (QList<QPair<QString, QVariantMap>> { { QStringLiteral("Web-Browser Action"), { { action, action } } } }));
    KLAppServices::appServices().unregisterAnalyticsService(usage, kAnalyticsService);
}

TEST_F(KLWebBrowserPageCaptureTest, FailuresAreToldByTheirAlerts)
{
    struct Case
    {
        const char *what;
        std::optional<QString> address;
        bool onScreen;
        QString title;
    };
    const Case cases[] = {
        { "an unreachable address", TestWebPages::closedPortUrl().toString(), true, QStringLiteral("The page could not be captured") },
        { "no page", QStringLiteral("about:blank"), true, QStringLiteral("No web page found") },
        { "no window on screen", QStringLiteral("https://example.org/"), false, QStringLiteral("The page of this web browser cannot be read") },
    };
    for (const Case &c : cases) {
        alerts->alerts.clear();
        showInFirefox(c.address.value_or(QString()));
        desktop->shown = { firefoxWindow(c.onScreen) };
        CreatedDocuments created;
        EXPECT_EQ(captureThroughController(), false) << c.what;
        ASSERT_EQ(alerts->alerts.size(), 1) << c.what;
        EXPECT_EQ(alerts->alerts.first().messageText, c.title) << c.what;
        EXPECT_TRUE(created.documents.isEmpty()) << c.what;
    }
}

} // namespace
