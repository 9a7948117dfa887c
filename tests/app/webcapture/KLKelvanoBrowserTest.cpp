// The built-in browser on an X server of the test's own, with the pages of a
// loopback server of the test's own: the load cycle as the address field
// shows it, and whole-page captures that become web documents of the library.
#include "DocumentTestSupport.h"
#include "WebCaptureTestSupport.h"

#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/web/ui/WebEngine.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/TestWebPages.h"

#include <QLabel>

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

    void setCaptureImageCount(int count) override { captured += count; }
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
}

} // namespace
