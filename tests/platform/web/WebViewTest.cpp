// Web views over the engine: loading with its policy and errors, the page's
// elements and facts read by the fixed scripts, page pictures stitched from
// the view's rendering, and the page saved as MHTML and shown again.
#include "WebTestSupport.h"

#include "platform/web/WebLoadError.h"
#include "platform/web/ui/NullWeb.h"

#include "testsupport/LogCapture.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

using namespace webtest;

namespace {

// Each test gets a page server and a shown view of its own. Both are made as members, before SetUp
// runs, so SetUp only checks how that went; a fatal failure there keeps the test body from
// running.
class WebViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pages.isServing());
        ASSERT_TRUE(platform::WebEngine::shared().isAvailable()) << platform::WebEngine::shared().unavailableReason().toStdString();
        ASSERT_TRUE(shown.view);
    }

    // Turns the asynchronous renderPage into a plain call that runs the event loop until the
    // picture comes. No answer within await's 120 seconds becomes an error of its own, so a test
    // has just one Result to check.
    platform::Result<platform::WebPageImage> render(const platform::WebPageSpan &span,
                                                    const platform::WebPageImageLimits &limits = {})
    {
        // The awaited type is itself a Result: the outer optional tells whether the callback ran
        // at all, the inner Result whether the rendering succeeded.
        auto answer = await<platform::Result<platform::WebPageImage>>(
            [&](auto done) { shown.view->renderPage(span, limits, std::move(done)); });
        if (!answer)
            return platform::Error::make(QStringLiteral("test"), 1, QStringLiteral("no answer"));
        return *answer;
    }

    // Declared before the view, so it is destroyed after it: the server stands as long as a page
    // can still ask it for something.
    TestWebPages pages;
    ShownView shown;
};

// The band each row of the picture shows, row by row; the rows where it
// changes.
QList<QPair<int, int>> bandChanges(const QImage &image, int x)
{
    // One entry per run of equal rows, read down the single column x. Rows 0 to 2 in band 0 and
    // rows 3 to 5 in band 1 give {0, 0} and {3, 1}; a band that comes back later gets a second
    // entry.
    QList<QPair<int, int>> changes;
    // No band has this number, so row 0 opens the first entry even when it shows band 0.
    int current = -2;
    for (int y = 0; y < image.height(); ++y) {
        const int band = TestWebPages::bandOfColour(image.pixelColor(x, y));
        if (band != current) {
            changes.append({ y, band });
            current = band;
        }
    }
    return changes;
}

} // namespace

TEST_F(WebViewTest, APageLoadsWithItsProgressAndTitle)
{
    // The spies are connected before the load, or the start signal could pass unseen.
    QSignalSpy started(shown.view.get(), &platform::WebView::progressStarted);
    QSignalSpy failed(shown.view.get(), &platform::WebView::loadFailed);
    // A true result only says that the load ended, which a failed load does too; the spy on
    // loadFailed tells the two apart.
    ASSERT_TRUE(shown.load(pages.url(QStringLiteral("/target.html"))));
    EXPECT_EQ(started.count(), 1);
    EXPECT_TRUE(failed.isEmpty());
    EXPECT_EQ(shown.view->title(), QStringLiteral("Target"));
    EXPECT_EQ(shown.view->estimatedProgress(), 1.0);
    EXPECT_FALSE(shown.view->isLoading());
}

TEST_F(WebViewTest, ARedirectAndANewWindowEndInThisView)
{
    QSignalSpy redirected(shown.view.get(), &platform::WebView::mainFrameRedirected);
    ASSERT_TRUE(shown.load(pages.url(QStringLiteral("/redirect"))));
    ASSERT_FALSE(redirected.isEmpty());
    EXPECT_EQ(redirected.last().first().toUrl(), pages.url(QStringLiteral("/target.html")));

    // Counted before the page that opens a window is loaded. An equal count at the end shows that
    // the target came up in this view and not in another top-level widget.
    const qsizetype windows = QApplication::topLevelWidgets().size();
    ASSERT_TRUE(shown.load(pages.url(QStringLiteral("/opener.html"))));
    // The load waited for may be that of the opener page alone, so the title is polled until the
    // second page has replaced it.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return shown.view->title() == QStringLiteral("Target"); }))
        << shown.view->title().toStdString();
    EXPECT_EQ(shown.view->url(), pages.url(QStringLiteral("/target.html")));
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
}

TEST_F(WebViewTest, LoadsThatCannotEndAreReportedInTheProgramsTerms)
{
    QSignalSpy failed(shown.view.get(), &platform::WebView::loadFailed);
    ASSERT_TRUE(shown.load(TestWebPages::closedPortUrl()));
    ASSERT_EQ(failed.count(), 1);
    const auto refused = failed.first().first().value<platform::Error>();
    EXPECT_EQ(refused.domain(), platform::kWebLoadErrorDomain);
    // The engine's own negative code is expected here, and not the one for a cancelled load, which
    // a caller may treat as no failure.
    EXPECT_LT(refused.code(), 0);
    EXPECT_NE(refused.code(), platform::kWebLoadCancelled);

    failed.clear();
    // The space in the host makes the QUrl invalid. The failure is expected as soon as load()
    // returns: no event loop runs before the count, so a report sent later would fail the test.
    shown.view->load(QUrl(QStringLiteral("http://exa mple.com")));
    ASSERT_EQ(failed.count(), 1);
    const auto unformed = failed.first().first().value<platform::Error>();
    EXPECT_EQ(unformed.domain(), platform::kCannotShowURLErrorDomain);
    EXPECT_EQ(unformed.code(), platform::kCannotShowURLErrorCode);
    EXPECT_EQ(unformed.localizedDescription(), QStringLiteral("Cannot show URL"));
}

TEST(WebLoadError, TheEnginesCodesThatTheProgramTellsApartAreMappedOnce)
{
    using Kind = platform::WebLoadFailure::Kind;
    struct Case
    {
        platform::WebLoadFailure failure;
        qint64 code;
    };
    const QUrl url(QStringLiteral("http://127.0.0.1/"));
    // Offline (-106) becomes -1009, while an aborted load (-3) and a stopped one (0) both become
    // -999. The refused connection and the unknown host keep the engine's codes, -102 and -105.
    for (const Case &entry : { Case { { Kind::Connection, -106, QStringLiteral("offline"), url }, -1009 },
                               Case { { Kind::Internal, -3, QStringLiteral("aborted"), url }, -999 },
                               Case { { Kind::Stopped, 0, QString(), url }, -999 },
                               Case { { Kind::Connection, -102, QStringLiteral("refused"), url }, -102 },
                               Case { { Kind::Dns, -105, QStringLiteral("no such host"), url }, -105 } }) {
        const platform::Error error = platform::webLoadError(entry.failure);
        EXPECT_EQ(error.code(), entry.code) << entry.failure.engineCode;
        EXPECT_EQ(error.domain(), platform::kWebLoadErrorDomain);
        EXPECT_EQ(error.userInfo().value(platform::kWebLoadFailingURLKey).toString(), url.toString());
    }
    // An error status comes with the server's own page, which shows.
    EXPECT_TRUE(platform::webLoadError({ Kind::Http, 404, QStringLiteral("not found"), url }).isNull());
}

TEST_F(WebViewTest, TheElementUnderAPointComesWithItsTitleTextsAndPlaceOnThePage)
{
    ASSERT_TRUE(shown.load(pages.url(QStringLiteral("/image.html"))));
    const QPoint inImage = TestWebPages::kImageRect.center();
    // Two optionals are nested: the outer one is empty when no answer came in time, the inner one
    // when no element is found at the point. Both are checked before the element is read.
    auto image = await<std::optional<platform::WebElement>>(
        [&](auto done) { shown.view->elementAtPoint(inImage, std::move(done)); });
    ASSERT_TRUE(image && *image);
    EXPECT_EQ((*image)->frame, QRectF(TestWebPages::kImageRect));
    EXPECT_EQ((*image)->title, QStringLiteral("Red box"));
    EXPECT_EQ((*image)->alternativeTexts, QStringList { QStringLiteral("A red box") });

    ASSERT_TRUE(shown.load(pages.url(QStringLiteral("/frame.html"))));
    // The inner box is given relative to its frame, and the view must answer in the coordinates of
    // the outer page. A box at (5, 5) in a frame at (20, 30) would be expected at (25, 35).
    const QRect inner = TestWebPages::kInnerBoxRect.translated(TestWebPages::kFrameRect.topLeft());
    auto framed = await<std::optional<platform::WebElement>>(
        [&](auto done) { shown.view->elementAtPoint(inner.center(), std::move(done)); });
    ASSERT_TRUE(framed && *framed);
    EXPECT_EQ((*framed)->frame, QRectF(inner));
    EXPECT_EQ((*framed)->title, QStringLiteral("Inner box"));
}

TEST_F(WebViewTest, ThePageTellsTheMetaElementsOfItsHead)
{
    ASSERT_TRUE(shown.load(pages.url(QStringLiteral("/meta.html"))));
    auto facts = await<platform::WebPageFacts>([&](auto done) { shown.view->pageFacts(std::move(done)); });
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->title, QStringLiteral("Meta"));
    EXPECT_EQ(facts->url, pages.url(QStringLiteral("/meta.html")));
    // Names keep the case they were written in, and contents come as they stand: blanks and empty
    // parts between commas are not tidied, and markup stays text. The comparison holds the order
    // of the elements too.
    const QList<QPair<QString, QString>> expected { { QStringLiteral("Keywords"), QStringLiteral("a, b ,,c") },
                                                    { QStringLiteral("DESCRIPTION"), QStringLiteral("A <b>bold</b> page") } };
    EXPECT_EQ(facts->headMetaElements, expected);
}

// Every band in order at its own rows: a tile taken twice or left out would
// move the bands after it.
TEST_F(WebViewTest, AWholePagePictureShowsEveryBandOnceAtItsPlace)
{
    ASSERT_TRUE(shown.load(pages.url(QStringLiteral("/long.html"))));
    const platform::Result<platform::WebPageImage> picture = render(platform::WebPageSpan::wholePage());
    ASSERT_TRUE(picture) << picture.error().localizedDescription().toStdString();
    // Up to the cap of 32,768 device pixels, which a page of 30,000 CSS
    // pixels passes at two pixels a point.
    const qreal ratio = picture->image.devicePixelRatio();
    const qreal fullHeight = TestWebPages::kBandCount * TestWebPages::kBandHeight * ratio;
    // At one device pixel a point, 30,000 rows fit below the cap and nothing is cut; at two,
    // 60,000 rows do not, and the picture ends at 32,768.
    EXPECT_EQ(picture->isCut, fullHeight > 32768);
    ASSERT_EQ(picture->image.height(), qRound(std::min<qreal>(fullHeight, 32768)));
    const QList<QPair<int, int>> changes = bandChanges(picture->image, 10);
    // Rounded up, because a cut picture may end inside a band: a height of 2.3 bands shows three
    // of them.
    const int shownBands = int(std::ceil(picture->image.height() / (TestWebPages::kBandHeight * ratio)));
    // Asserted before the loop, which reads the list by index and must not run past its end.
    ASSERT_EQ(changes.size(), shownBands);
    for (int band = 0; band < shownBands; ++band) {
        EXPECT_EQ(changes.at(band).second, band);
        EXPECT_EQ(changes.at(band).first, qRound(band * TestWebPages::kBandHeight * ratio)) << "band " << band;
    }
    // The page is where it was.
    EXPECT_EQ(shown.view->scrollPosition(), QPointF(0, 0));
}

TEST_F(WebViewTest, ElementsFixedOnTheScreenShowOnceAtTheTop)
{
    ASSERT_TRUE(shown.load(pages.url(QStringLiteral("/fixed.html"))));
    const platform::Result<platform::WebPageImage> picture = render({ 0, 6000 });
    ASSERT_TRUE(picture) << picture.error().localizedDescription().toStdString();
    const qreal ratio = picture->image.devicePixelRatio();
    const QImage &image = picture->image;
    // Counted over the whole picture and not only at its top: a bar drawn again in a second tile
    // would double the number of rows.
    int barRows = 0;
    for (int y = 0; y < image.height(); ++y)
        barRows += image.pixelColor(10, y) == TestWebPages::kFixedBarColour ? 1 : 0;
    EXPECT_EQ(barRows, qRound(TestWebPages::kFixedBarHeight * ratio));
    EXPECT_EQ(image.pixelColor(10, 0), TestWebPages::kFixedBarColour);
    // The last row shown is CSS row 5999, not 6000. Without the subtraction, a band border lying
    // exactly at 6000 would name the band after the last one shown.
    EXPECT_EQ(bandChanges(image, 10).last().second, (6000 - 1) / TestWebPages::kBandHeight);
}

TEST_F(WebViewTest, APictureEndsAtItsLimitAndTheLogSaysItWasCut)
{
    ASSERT_TRUE(shown.load(pages.url(QStringLiteral("/long.html"))));
    // Has to exist before the rendering, since it is the rendering that logs the cut.
    testsupport::LogCapture log;
    platform::WebPageImageLimits limits;
    limits.maximumDeviceHeight = 4000;
    const platform::Result<platform::WebPageImage> picture = render({ 1500, 30000 }, limits);
    ASSERT_TRUE(picture) << picture.error().localizedDescription().toStdString();
    EXPECT_TRUE(picture->isCut);
    EXPECT_EQ(picture->image.height(), 4000);
    EXPECT_EQ(picture->pageRect.top(), 1500);
    // Row 0 of the picture is row 1500 of the page, which lies in band 2. Band 0 here would mean
    // that the picture began at the top of the page.
    EXPECT_EQ(TestWebPages::bandOfColour(picture->image.pixelColor(10, 0)), 2);
    EXPECT_FALSE(log.messagesContaining(QStringLiteral("was cut")).isEmpty());

    limits = {};
    // 3,200,000 bytes hold 1000 rows of 800 pixels at four bytes each. At two device pixels a
    // point a row is 1600 pixels wide, and only 500 rows fit.
    limits.maximumBytes = 800LL * 4 * 1000;
    const platform::Result<platform::WebPageImage> small = render(platform::WebPageSpan::wholePage(), limits);
    ASSERT_TRUE(small);
    EXPECT_TRUE(small->isCut);
    EXPECT_LE(qint64(small->image.bytesPerLine()) * small->image.height(), limits.maximumBytes);
}

TEST_F(WebViewTest, APageSavedAsMhtmlShowsAgainFromItsFile)
{
    ASSERT_TRUE(shown.load(pages.url(QStringLiteral("/image.html"))));
    auto archive = await<platform::Result<QByteArray>>([&](auto done) { shown.view->webArchive(std::move(done)); });
    ASSERT_TRUE(archive && *archive) << (archive ? archive->error().localizedDescription().toStdString() : "no answer");
    const QByteArray bytes = archive->value();
    // MHTML is a multipart/related message. The image/png part shows that the picture was stored
    // inside it and not merely referred to.
    EXPECT_TRUE(bytes.contains("multipart/related"));
    EXPECT_TRUE(bytes.contains("image/png"));

    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("saved.mhtml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes out what is still buffered, so the second view reads the complete file.
    file.close();
    // A fresh view has no page of its own yet, so the title checked below can only come from the
    // saved file.
    ShownView again;
    ASSERT_TRUE(again.load(QUrl::fromLocalFile(file.fileName())));
    EXPECT_EQ(again.view->title(), QStringLiteral("Picture"));
}

TEST(NullWeb, MakesNoViewAndSaysWhy)
{
    // The reason given here must come back unchanged from unavailableReason().
    platform::NullWeb web(QStringLiteral("no display"));
    EXPECT_FALSE(web.isAvailable());
    EXPECT_EQ(web.unavailableReason(), QStringLiteral("no display"));
    EXPECT_EQ(web.makeView(nullptr), nullptr);
    EXPECT_EQ(web.makeOffscreenView({ 100, 100 }), nullptr);
}
