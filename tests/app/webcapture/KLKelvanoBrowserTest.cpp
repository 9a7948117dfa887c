// The built-in browser on an X server of the test's own, with the pages of a
// loopback server of the test's own: the load cycle as the address field
// shows it, and whole-page captures that become web documents of the library.
#include "DocumentTestSupport.h"
#include "WebCaptureTestSupport.h"

#include "app/webcapture/KLWebBrowserPDFExport.h"
#include "app/webcapture/KLWebTransparentView.h"

#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/ui/KLDrawCustomButton.h"

#include "platform/web/ui/WebEngine.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/TestWebPages.h"

#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace documenttests;
using namespace webcapturetest;

namespace {

class KLKelvanoBrowserTest : public ::testing::Test, public KLKelvanoBrowserDelegate
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pages.isServing());
        ASSERT_TRUE(platform::WebEngine::shared().isAvailable()) << platform::WebEngine::shared().unavailableReason().toStdString();
        KLUserDefaults::setInteger(0, kSaveWebArchiveState);
        browser = std::make_unique<KLKelvanoBrowser>(this);
        window = std::make_unique<BrowserWindow>(*browser);
        ASSERT_TRUE(browser->webView());
    }
    void TearDown() override
    {
        window.reset();
        browser.reset();
        KLUserDefaults::removeObjectForKey(kSaveWebArchiveState);
    }

    void setCaptureImageCount(int count) override
    {
        captured += count;
        stripWhenCounted = browser->interface().urlText()->text();
    }
    void unloadUI() override { ++unloaded; }

    // Loads the address as typed in the field and waits until the page is there.
    bool loadTyped(const QString &text)
    {
        browser->interface().searchField()->setText(text);
        browser->openGoogleSite();
        return window->waitForPage();
    }
    QString fieldText() const { return browser->interface().searchField()->text(); }

    TestOrganizer organizer;
    TestWebPages pages;
    std::shared_ptr<testsupport::AlertRecorder> alerts = testsupport::AlertRecorder::install();
    std::unique_ptr<KLKelvanoBrowser> browser;
    std::unique_ptr<BrowserWindow> window;
    int captured = 0;
    QString stripWhenCounted;
    int unloaded = 0;
};

TEST_F(KLKelvanoBrowserTest, ThePageAndItsRedirectTargetShowInTheField)
{
    ASSERT_TRUE(loadTyped(pages.url(QStringLiteral("/redirect")).toString()));
    EXPECT_EQ(fieldText(), pages.url(QStringLiteral("/target.html")).toString());
    EXPECT_EQ(browser->interface().urlText()->text(), QStringLiteral("Target"));

    // A page asking for a new window shows it in place.
    ASSERT_TRUE(loadTyped(pages.url(QStringLiteral("/opener.html")).toString()));
    EXPECT_TRUE(window->waitForAddress(pages.url(QStringLiteral("/target.html"))));
}

TEST_F(KLKelvanoBrowserTest, AHostAndPortWithoutASchemeLoadsOverHttpAndStaysInTheField)
{
    const QUrl target = pages.url(QStringLiteral("/target.html"));
    const QString typed = target.toString().mid(QStringLiteral("http://").size());
    ASSERT_TRUE(loadTyped(typed));
    EXPECT_EQ(browser->webView()->webView().url(), target);
    EXPECT_EQ(fieldText(), target.toString());
}

TEST_F(KLKelvanoBrowserTest, AFailedLoadEndsTheCycleAndTextOfNoAddressShowsTheErrorPage)
{
    ASSERT_TRUE(loadTyped(TestWebPages::closedPortUrl().toString()));
    EXPECT_EQ(browser->interface().reloadStopState(), KLWebBrowserInterface::kReloadState);
    EXPECT_TRUE(alerts->alerts.isEmpty()) << "only the offline state is alerted";

    browser->loadBrowserUIWithURL(QStringLiteral("http://exa mple.com:port"));
    EXPECT_TRUE(testsupport::processEventsUntil(
        [&] { return browser->getPreviouslyLoadedURL() == KLKelvanoBrowser::errorPageAddress() && browser->isWebPageLoaded(); },
        std::chrono::seconds(60)))
        << browser->getPreviouslyLoadedURL().toStdString();
}

// The rows of a picture, band by band: the band of each run of rows.
QList<int> bandsInOrder(const QImage &image)
{
    QList<int> bands;
    for (int y = 0; y < image.height(); ++y) {
        const int band = TestWebPages::bandOfColour(image.pixelColor(image.width() / 2, y));
        if (bands.isEmpty() || bands.last() != band)
            bands.append(band);
    }
    return bands;
}

TEST_F(KLKelvanoBrowserTest, TheWholePageBecomesOneWebDocumentCutAtTheHeightCap)
{
    constexpr int kCap = 4 * TestWebPages::kBandHeight + 100;
    KLUserDefaults::setInteger(kCap, KLCustomWebView::kMaximumHeightKey);
    ASSERT_TRUE(loadTyped(pages.url(QStringLiteral("/long.html")).toString()));
    CreatedDocuments created;
    browser->handleWebPageCapture();
    ASSERT_TRUE(created.waitFor(1));
    KLUserDefaults::removeObjectForKey(KLCustomWebView::kMaximumHeightKey);

    ASSERT_EQ(created.documents.size(), 1);
    const std::shared_ptr<KLImageDocument> &document = created.documents.first();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->documentType(), kWebPageCapture);
    EXPECT_EQ(document->documentURL(), pages.url(QStringLiteral("/long.html")).toString());
    const std::shared_ptr<KLImageDocument> written = openBundle(document->documentPath());
    ASSERT_TRUE(written);
    const QImage image = written->documentImageOfType(KLImageDocument::kOutputDrawing);
    EXPECT_EQ(image.height(), kCap);
    // Every band once, in order, none repeated or missing.
    EXPECT_EQ(bandsInOrder(image), QList<int>({ 0, 1, 2, 3, 4 }));
    EXPECT_EQ(captured, 1);
    EXPECT_FALSE(browser->isCapturing());
    // The strip says where the picture went.
    EXPECT_EQ(stripWhenCounted, QStringLiteral("Added to the library"));
}

TEST_F(KLKelvanoBrowserTest, APageThatDidNotLoadIsNotCapturedAndTheUserIsTold)
{
    const QString failed[] = { TestWebPages::closedPortUrl().toString(), KLKelvanoBrowser::errorPageAddress() };
    bool loadFailed = false;
    const platform::ObserverToken failures = platform::NotificationCenter::defaultCenter().addObserver(
        kWebViewLoadErrorNotification, [&](const platform::Notification &) { loadFailed = true; });
    for (const QString &address : failed) {
        SCOPED_TRACE(address.toStdString());
        alerts->alerts.clear();
        loadFailed = false;
        browser->loadBrowserUIWithURL(address);
        ASSERT_TRUE(window->waitForPage());
        if (address != KLKelvanoBrowser::errorPageAddress()) {
            ASSERT_TRUE(testsupport::processEventsUntil([&] { return loadFailed && window->waitForPage(); }));
        }
        CreatedDocuments created;
        browser->handleWebPageCapture();
        ASSERT_EQ(alerts->alerts.size(), 1);
        EXPECT_EQ(alerts->alerts.first().messageText, QStringLiteral("The page did not load"));
        EXPECT_TRUE(created.documents.isEmpty());
        EXPECT_EQ(captured, 0);
        EXPECT_FALSE(browser->isCapturing());
    }
}

TEST_F(KLKelvanoBrowserTest, TwoDraggedAreasBecomeTwoDocumentsWithThePagesFacts)
{
    ASSERT_TRUE(loadTyped(pages.url(QStringLiteral("/meta.html")).toString()));
    browser->handleSelectionCapture();
    KLWebTransparentView *overlay = overlayOf(*browser);
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(browser->interface().snapButton()->isEnabled());
    drag(overlay, { 20, 20 }, { 120, 80 });
    drag(overlay, { 200, 100 }, { 260, 200 });
    ASSERT_EQ(browser->getCaptureController()->getNumberOfAreaSelcted(), 2);
    EXPECT_TRUE(browser->interface().snapButton()->isEnabled());

    CreatedDocuments created;
    browser->capture();
    ASSERT_TRUE(created.waitFor(2));
    EXPECT_EQ(captured, 2);
    EXPECT_EQ(stripWhenCounted, QStringLiteral("2 added to the library"));
    const QSize sizes[] = { { 100, 60 }, { 60, 100 } };
    for (int index = 0; index < 2; ++index) {
        const std::shared_ptr<KLImageDocument> &document = created.documents.at(index);
        ASSERT_TRUE(document);
        EXPECT_EQ(document->documentType(), kWebPageCapture);
        EXPECT_EQ(document->documentURL(), pages.url(QStringLiteral("/meta.html")).toString());
        EXPECT_EQ(document->tagNames(), QStringList({ QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c") }));
        EXPECT_EQ(openBundle(document->documentPath())->documentImageOfType(KLImageDocument::kOutputDrawing).size(), sizes[index]);
    }
    // The selection ended with the snap.
    EXPECT_FALSE(browser->webView()->findChild<KLWebTransparentView *>());
}

TEST_F(KLKelvanoBrowserTest, APickedElementBringsItsTitleAndAltTextAndAFramesElementLandsAtItsPlace)
{
    struct Case
    {
        const char *page;
        QPoint point;
        QSize size;
        QColor colour;
        const char *title;
        QStringList tags;
    };
    const Case cases[] = {
        { "/image.html", TestWebPages::kImageRect.center(), TestWebPages::kImageRect.size(), TestWebPages::testImage().pixelColor(0, 0), "Red box", { QStringLiteral("A red box") } },
        { "/frame.html", TestWebPages::kFrameRect.topLeft() + TestWebPages::kInnerBoxRect.center(), TestWebPages::kInnerBoxRect.size(), QColor(0x30, 0x60, 0xc0), "Inner box", {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_TRUE(loadTyped(pages.url(QString::fromLatin1(c.page)).toString()));
        browser->handleDOMObjectCapture();
        KLWebTransparentView *overlay = overlayOf(*browser);
        ASSERT_TRUE(overlay);
        QTest::mouseMove(overlay, c.point);
        QTest::mouseClick(overlay, Qt::LeftButton, {}, c.point);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return browser->getCaptureController()->getNumberOfAreaSelcted() == 1; }));

        CreatedDocuments created;
        browser->capture();
        ASSERT_TRUE(created.waitFor(1));
        const std::shared_ptr<KLImageDocument> &document = created.documents.first();
        ASSERT_TRUE(document);
        EXPECT_EQ(document->documentTitle(), QString::fromLatin1(c.title));
        if (!c.tags.isEmpty()) {
            EXPECT_EQ(document->tagNames(), c.tags);
        }
        // The element's picture is cut where it lies on the page.
        const QImage picture = openBundle(document->documentPath())->documentImageOfType(KLImageDocument::kOutputDrawing);
        EXPECT_EQ(picture.size(), c.size);
        for (const QPoint corner : { QPoint(0, 0), QPoint(picture.width() - 1, picture.height() - 1) })
            EXPECT_EQ(picture.pixelColor(corner).rgb(), c.colour.rgb());
    }
}

TEST_F(KLKelvanoBrowserTest, TheElementUnderThePointerIsOutlinedOverTheDimmedPage)
{
    ASSERT_TRUE(loadTyped(pages.url(QStringLiteral("/image.html")).toString()));
    browser->handleDOMObjectCapture();
    KLWebTransparentView *overlay = overlayOf(*browser);
    ASSERT_TRUE(overlay);
    const QPoint inside = TestWebPages::kImageRect.center();
    const QPoint outside = TestWebPages::kImageRect.bottomRight() + QPoint(40, 40);
    const auto shown = [&](QPoint point) { return overlay->grab().toImage().pixelColor(point * overlay->devicePixelRatioF()); };
    const QColor dimmed = shown(inside);
    // The element is cleared of the dimming; the rest of the page stays dimmed.
    int moves = 0;
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        QTest::mouseMove(overlay, inside + QPoint(++moves % 2, 0));
        return shown(inside) != dimmed;
    })) << dimmed.name(QColor::HexArgb).toStdString();
    EXPECT_EQ(shown(outside), dimmed);
}

// The text of the PDF as pdftotext reads it.
QString textOfPDF(const QString &pdf)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

TEST_F(KLKelvanoBrowserTest, ThePDFExportIsPrintedByTheEngineWithItsTextKept)
{
    ASSERT_TRUE(loadTyped(pages.url(QStringLiteral("/meta.html")).toString()));
    const QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("Meta.pdf"));
    browser->pdfExport().exportToChosenPath(folder.filePath(QStringLiteral("Meta")));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return QFileInfo::exists(pdf) && !browser->isCapturing(); },
                                                std::chrono::seconds(120)));
    EXPECT_TRUE(textOfPDF(pdf).contains(QStringLiteral("Words"))) << textOfPDF(pdf).toStdString();
}

} // namespace
