// The page of the user's browser on an X desktop of the test's own, with a
// window manager: a stand-in browser (a program named "firefox" whose
// window has the class "Navigator"/"firefox") shows a loopback page's
// address; its address is copied through the keyboard, its page captured
// into the library, and the user's clipboard is as it was. Only the programs
// on that X server count as running, so a browser elsewhere on the machine
// changes nothing.
#include "DocumentTestSupport.h"
#include "WebCaptureTestSupport.h"

#include "app/webcapture/KLActiveWebBrowserCaptureController.h"
#include "app/webcapture/KLBrowserKeysNotice.h"
#include "app/webcapture/KLSystemBrowserDesktop.h"
#include "app/webcapture/KLWebBrowserAction.h"
#include "app/webcapture/KLWebBrowserCaptureService.h"
#include "app/webcapture/KLWebCaptureActionHandler.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/system/RunningPrograms.h"
#include "platform/web/ui/WebEngine.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/OtherProgramClipboard.h"
#include "testsupport/OwnXServer.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/TestWebPages.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace documenttests;
using namespace webcapturetest;

namespace {

class LayoutRecorder : public KLMainLayout
{
public:
    void changeLayout(qint32 layout, const QVariantMap &info, std::function<void()> completion) override
    {
        changes.append({ layout, info });
        if (completion)
            completion();
    }
    void setEnabledToolbar(bool) override {}
    void validateToolbar() override {}
    bool hasAttachedSheet() const override { return false; }

    QList<QPair<qint32, QVariantMap>> changes;
};

// The session's desktop as this test's own X server shows it: a browser of
// another program on the machine (the developer's own, the stand-in of another
// run of this suite) runs on another display, and is not this desktop's.
class OwnDisplaysDesktop : public KLSystemBrowserDesktop
{
public:
    QStringList runningExecutableNames() override
    {
        const platform::RunningPrograms programs;
        QStringList names;
        for (const QString &entry : QDir(programs.procRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool isProcess = false;
            const qint64 pid = entry.toLongLong(&isProcess);
            if (!isProcess || !runsOnOwnDisplay(programs.procRoot() + QLatin1Char('/') + entry))
                continue;
            if (const std::optional<QString> executable = programs.executablePathForProcess(pid))
                names.append(QFileInfo(*executable).fileName());
        }
        return names;
    }

private:
    static bool runsOnOwnDisplay(const QString &processFolder)
    {
        QFile environment(processFolder + QStringLiteral("/environ"));
        if (!environment.open(QIODevice::ReadOnly))
            return false;
        return environment.readAll().split('\0').contains("DISPLAY=" + ownDisplayName());
    }
};

QByteArray pngOf(const QColor &colour)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class KLActiveBrowserOnX11Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(ownDisplayName().isEmpty());
        ASSERT_TRUE(pages.isServing());
        ASSERT_TRUE(platform::WebEngine::shared().isAvailable()) << platform::WebEngine::shared().unavailableReason().toStdString();
        ASSERT_TRUE(desktop.startWindowManager());
        KLUserDefaults::setBool(true, KLBrowserKeysNotice::kAcceptedKey);
        KLAppServices::appServices().registerServiceObject(service, kWebBrowserCaptureService);
        KLAppServices::appServices().registerServiceObject(layout, kMainLayoutService);
    }
    void TearDown() override
    {
        if (browser.state() != QProcess::NotRunning) {
            // A browser still running would be the next test's active browser.
            browser.closeWriteChannel();
            if (!browser.waitForFinished(60000)) {
                browser.kill();
                browser.waitForFinished();
            }
        }
        KLAppServices::appServices().unregisterService(kWebBrowserCaptureService);
        KLAppServices::appServices().unregisterService(kMainLayoutService);
        KLUserDefaults::removeObjectForKey(KLBrowserKeysNotice::kAcceptedKey);
        EXPECT_TRUE(desktop.stopWindowManager(TestDesktop::ManagerEnd::Quit));
    }

    // Starts the stand-in browser at the address; true once its window is up.
    bool startBrowser(const QString &address)
    {
        browser.start(QCoreApplication::applicationDirPath() + QStringLiteral("/standin/firefox"), { address });
        if (!browser.waitForStarted())
            return false;
        QByteArray said;
        return testsupport::processEventsUntil([&] {
            said += browser.readAllStandardOutput();
            return said.contains("shown") && service->defineActiveWebBrowser() == KLWebBrowserCaptureService::kFirefox;
        },
                                               std::chrono::seconds(60));
    }

    // Styled text with a picture, as copied in another program.
    void fillClipboard()
    {
        auto *content = new QMimeData;
        content->setData(QStringLiteral("image/png"), png);
        content->setData(QStringLiteral("text/html"), html);
        content->setData(QStringLiteral("text/plain"), text);
        content->setData(QStringLiteral("application/x-pixmosa-test"), "own bytes");
        QGuiApplication::clipboard()->setMimeData(content);
    }

    TestOrganizer organizer;
    TestWebPages pages;
    TestDesktop desktop { ownDisplayName() };
    QProcess browser;
    std::shared_ptr<KLWebBrowserCaptureService> service
        = std::make_shared<KLWebBrowserCaptureService>(std::make_unique<OwnDisplaysDesktop>());
    std::shared_ptr<LayoutRecorder> layout = std::make_shared<LayoutRecorder>();
    std::shared_ptr<testsupport::AlertRecorder> alerts = testsupport::AlertRecorder::install();
    const QByteArray png = pngOf(QColor(200, 30, 40));
    const QByteArray html = "<b>styled</b> words";
    const QByteArray text = "styled words";
};

TEST_F(KLActiveBrowserOnX11Test, TheStandInBrowsersPageIsCapturedAndTheClipboardKept)
{
    const QString address = pages.url(QStringLiteral("/image.html")).toString();
    ASSERT_TRUE(startBrowser(address));
    fillClipboard();

    CreatedDocuments created;
    std::optional<bool> outcome;
    QWidget window;
    window.resize(500, 300);
    window.show();
    auto controller = std::make_shared<KLActiveWebBrowserCaptureController>(service, &window);
    controller->captureFromActiveWebBrowserWithCompletionHandelr([&outcome](bool success) { outcome = success; });
    controller.reset();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return outcome.has_value(); }, std::chrono::seconds(120)));
    EXPECT_TRUE(*outcome);
    EXPECT_TRUE(alerts->alerts.isEmpty());
    ASSERT_TRUE(created.waitFor(1));
    const std::shared_ptr<KLImageDocument> &document = created.documents.first();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->documentType(), kWebPageCapture);
    EXPECT_EQ(document->documentURL(), address);
    EXPECT_EQ(document->tagNames(), QStringList({ QStringLiteral("page"), QStringLiteral("words") }));

    // Every type of the clipboard, as another program reads it.
    EXPECT_EQ(testsupport::OtherProgramClipboard::data(QStringLiteral("image/png")), png);
    EXPECT_EQ(testsupport::OtherProgramClipboard::data(QStringLiteral("text/html")), html);
    EXPECT_EQ(testsupport::OtherProgramClipboard::data(QStringLiteral("text/plain")), text);
    EXPECT_EQ(testsupport::OtherProgramClipboard::data(QStringLiteral("application/x-pixmosa-test")), QByteArray("own bytes"));
}

TEST_F(KLActiveBrowserOnX11Test, OpenCurrentURLHandsTheCopiedAddressToTheWebCaptureLayout)
{
    const QString address = pages.url(QStringLiteral("/target.html")).toString();
    ASSERT_TRUE(startBrowser(address));
    testsupport::OtherProgramClipboard::copyText("copied before");

    // The first time, the user is told what will happen, and goes on.
    KLUserDefaults::removeObjectForKey(KLBrowserKeysNotice::kAcceptedKey);
    QStringList noticeButtons;
    QTimer::singleShot(0, [&noticeButtons] {
        testsupport::processEventsUntil([] { return QApplication::activeModalWidget() != nullptr; });
        QWidget *notice = QApplication::activeModalWidget();
        if (!notice)
            return;
        for (QPushButton *button : notice->findChildren<QPushButton *>())
            noticeButtons.append(button->text());
        notice->findChildren<QPushButton *>().first()->click();
    });
    KLWebBrowserAction::openActiveBrowserURLInKelvano(nullptr);
    EXPECT_EQ(noticeButtons, (QStringList { QStringLiteral("Continue"), QStringLiteral("Cancel") }));
    EXPECT_TRUE(KLUserDefaults::boolForKey(KLBrowserKeysNotice::kAcceptedKey));
    ASSERT_EQ(layout->changes.size(), 1);
    EXPECT_EQ(layout->changes.first().first, KLMainLayout::kWebCaptureLayout);
    const QVariantMap &info = layout->changes.first().second;
    EXPECT_EQ(info.value(KLWebCaptureActionHandler::kWebCaptureModeKey).toLongLong(), KLWebCaptureActionHandler::kOpenCurrentURLInBrowser);
    EXPECT_EQ(info.value(KLWebCaptureActionHandler::kWebCaptureAddressKey).toString(), address);
    EXPECT_EQ(testsupport::OtherProgramClipboard::data(QStringLiteral("text/plain")), QByteArray("copied before"));
    EXPECT_TRUE(alerts->alerts.isEmpty());
}

TEST_F(KLActiveBrowserOnX11Test, WithNoBrowserWindowThereIsNoPage)
{
    EXPECT_EQ(service->activeWebBrowserURL(), QString());
    KLWebBrowserAction::openActiveBrowserURLInKelvano(nullptr);
    EXPECT_TRUE(layout->changes.isEmpty());
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_EQ(alerts->alerts.first().messageText, QStringLiteral("No web page found"));
}

} // namespace
