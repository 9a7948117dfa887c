// The page's geometry and facts as the captures read them: the overlay's
// page-to-view transform and its inverse, areas cut from a page picture, and
// the keywords and description of the page's head.
#include "app/webcapture/KLCustomWebView.h"
#include "app/webcapture/KLWebTransparentView.h"

#include "shared/capturedocuments/KLCaptureInfo.h"

#include "platform/web/WebPageFacts.h"
#include "platform/web/WebPageImage.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(KLWebTransparentView, ThePageToViewTransformAndItsInverse)
{
    struct Case
    {
        QRectF visible;
        QPointF page;
        QPointF view;
    };
    const QRectF document(0, 0, 800, 5000);
    const Case cases[] = {
        // The top left of the visible part lies at the view's top (y up).
        { { 0, 0, 800, 600 }, { 0, 0 }, { 0, 600 } },
        { { 0, 0, 800, 600 }, { 0, 600 }, { 0, 0 } },
        { { 0, 1000, 800, 600 }, { 10, 1000 }, { 10, 600 } },
        { { 30, 1000, 800, 600 }, { 130, 1450 }, { 100, 150 } },
    };
    for (const Case &c : cases) {
        const platform::AffineTransform transform = KLWebTransparentView::pageToViewTransform(document, c.visible);
        EXPECT_EQ(transform.transformPoint(c.page), c.view) << c.page.x() << "," << c.page.y();
        EXPECT_EQ(KLWebTransparentView::viewToPagePoint(c.view, c.visible), c.page) << c.view.x() << "," << c.view.y();
    }
}

// A picture of a page 100 wide and 300 high at the scale: rows 0–99 red,
// 100–199 green, 200–299 blue (page units).
platform::WebPageImage bandedPicture(qreal scale)
{
    QImage image(QSize(100, 300) * scale, QImage::Format_RGB32);
    const QColor bands[] = { Qt::red, Qt::green, Qt::blue };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, bands[int(y / scale) / 100]);
    image.setDevicePixelRatio(scale);
    return { image, QRectF(0, 0, 100, 300) };
}

TEST(KLCustomWebView, AnAreaIsCutFromThePagePicture)
{
    struct Case
    {
        const char *name;
        qreal scale;
        QRectF area;
        QSize pixels;
        QColor top;
        QColor bottom;
    };
    const Case cases[] = {
        { "inside", 1, { 10, 90, 20, 20 }, { 20, 20 }, Qt::red, Qt::green },
        { "at scale 2", 2, { 10, 190, 20, 20 }, { 40, 40 }, Qt::green, Qt::blue },
        { "rounded down", 1, { 10.6, 150.7, 20.2, 10.9 }, { 20, 10 }, Qt::green, Qt::green },
        // What sticks out of the page is left out.
        { "sticking out", 1, { 50, 280, 100, 100 }, { 50, 20 }, Qt::blue, Qt::blue },
        // Below the end of the page: black of the area's size.
        { "outside", 2, { 0, 400, 30, 10 }, { 60, 20 }, Qt::black, Qt::black },
    };
    const QRectF document(0, 0, 100, 300);
    for (const Case &c : cases) {
        const QImage cut = KLCustomWebView::areaImage(bandedPicture(c.scale), document, c.area);
        EXPECT_EQ(cut.size(), c.pixels) << c.name;
        EXPECT_EQ(cut.devicePixelRatio(), c.scale) << c.name;
        EXPECT_EQ(cut.pixelColor(0, 0), c.top) << c.name;
        EXPECT_EQ(cut.pixelColor(0, cut.height() - 1), c.bottom) << c.name;
    }
}

TEST(KLCustomWebView, TheHeadsKeywordsAndDescription)
{
    platform::WebPageFacts facts;
    facts.url = QUrl(QStringLiteral("http://127.0.0.1/page"));
    facts.title = QStringLiteral("Page");
    facts.headMetaElements = {
        { QStringLiteral("viewport"), QStringLiteral("width=device-width") },
        { QStringLiteral("Keywords"), QStringLiteral("a, b ,,c") },
        { QStringLiteral("DESCRIPTION"), QStringLiteral("A <b>bold</b> <i>page</i> <a href=\"x\">link</a>") },
        // Both are known by now: later elements are not read.
        { QStringLiteral("keywords"), QStringLiteral("late") },
    };
    const QVariantMap info = KLCustomWebView::pageInformation(facts);
    EXPECT_EQ(info.value(KLCaptureInfo::kCaptureURL).toString(), QStringLiteral("http://127.0.0.1/page"));
    EXPECT_EQ(info.value(KLCaptureInfo::kCaptureTitle).toString(), QStringLiteral("Page"));
    EXPECT_EQ(info.value(KLCaptureInfo::kCaptureTag).toStringList(),
              QStringList({ QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c") }));
    EXPECT_EQ(info.value(KLCaptureInfo::kCaptureDescription).toString(), QStringLiteral("A bold page =\"x\">link</a>"));

    // Empty contents add nothing; a later element replaces an earlier one.
    facts.headMetaElements = { { QStringLiteral("keywords"), QString() },
                               { QStringLiteral("description"), QStringLiteral("first") },
                               { QStringLiteral("description"), QStringLiteral("second") } };
    const QVariantMap second = KLCustomWebView::pageInformation(facts);
    EXPECT_FALSE(second.contains(KLCaptureInfo::kCaptureTag));
    EXPECT_EQ(second.value(KLCaptureInfo::kCaptureDescription).toString(), QStringLiteral("second"));
}

} // namespace
