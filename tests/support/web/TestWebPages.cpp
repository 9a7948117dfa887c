/*
 * Answers the web tests' requests with pages built in memory from the same constants the tests
 * compare against. The constructor starts a loopback server whose handler passes each request's
 * target to answer(), which picks the page. A failed start shows only through isServing(), so a
 * test must ask it before it uses url(). bandColour() and bandOfColour() are the two directions of
 * one mapping: the first paints the bands, the second turns a picture's pixel back into a band
 * number.
 */
#include "testsupport/TestWebPages.h"

#include <QBuffer>
#include <QTcpServer>

const QRect TestWebPages::kImageRect(50, 60, 200, 100);
const QRect TestWebPages::kFrameRect(100, 150, 300, 200);
// Measured in the frame's own document: with kFrameRect at (100, 150) the box lies at (120, 180)
// on the outer page.
const QRect TestWebPages::kInnerBoxRect(20, 30, 80, 40);

namespace {

// Band i begins at row i × 750, so band 2 covers rows 1500 to 2249. This holds only while
// extraBody is empty or out of the page's flow, as the fixed bar is.
QByteArray bands(const QByteArray &extraBody)
{
    QByteArray html = "<!DOCTYPE html><html><head><title>Bands</title>"
                      "<style>html,body{margin:0;padding:0} div.band{height:"
        + QByteArray::number(TestWebPages::kBandHeight) + "px}</style></head><body>" + extraBody;
    for (int band = 0; band < TestWebPages::kBandCount; ++band)
        html += "<div class=\"band\" style=\"background:" + TestWebPages::bandColour(band).name().toLatin1() + "\"></div>";
    return html + "</body></html>";
}

QByteArray page(const QByteArray &head, const QByteArray &body)
{
    return "<!DOCTYPE html><html><head>" + head + "<style>html,body{margin:0;padding:0}</style></head><body>" + body
        + "</body></html>";
}

QByteArray style(const QRect &rect)
{
    return QStringLiteral("position:absolute;left:%1px;top:%2px;width:%3px;height:%4px")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height())
        .toLatin1();
}

QByteArray pngOfTestImage()
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    TestWebPages::testImage().save(&buffer, "PNG");
    return data;
}

platform::HttpResponse html(const QByteArray &body)
{
    platform::HttpResponse response;
    response.contentType = "text/html; charset=utf-8";
    response.body = body;
    return response;
}

platform::HttpResponse answer(const QByteArray &target)
{
    // Targets are compared whole: one with a query, such as /long.html?x=1, ends in the 404 below.
    if (target == "/long.html")
        return html(bands({}));
    if (target == "/fixed.html")
        return html(bands("<div style=\"position:fixed;left:0;top:0;right:0;height:"
                          + QByteArray::number(TestWebPages::kFixedBarHeight) + "px;background:"
                          + TestWebPages::kFixedBarColour.name().toLatin1() + "\"></div>"));
    if (target == "/meta.html")
        return html(page("<title>Meta</title><meta name=\"Keywords\" content=\"a, b ,,c\">"
                         "<meta name=\"DESCRIPTION\" content=\"A <b>bold</b> page\">",
                         "<p>Words</p>"));
    if (target == "/image.html")
        return html(page("<title>Picture</title><meta name=\"keywords\" content=\"page, words\">",
                         "<img src=\"/image.png\" alt=\"A red box\" title=\"Red box\" style=\"" + style(TestWebPages::kImageRect)
                             + "\">"));
    // Without border:0 the frame's default border would push the inner document off kFrameRect's
    // corner.
    if (target == "/frame.html")
        return html(page("<title>Frames</title>", "<iframe src=\"/inner.html\" style=\"border:0;" + style(TestWebPages::kFrameRect) + "\"></iframe>"));
    if (target == "/inner.html")
        return html(page("<title>Inner</title>", "<div title=\"Inner box\" style=\"background:#3060c0;" + style(TestWebPages::kInnerBoxRect) + "\"></div>"));
    if (target == "/redirect") {
        platform::HttpResponse response = html("moved");
        response.status = 302;
        // A path without a host keeps the redirect on this server, whichever port it has.
        response.headers.set("Location", "/target.html");
        return response;
    }
    if (target == "/target.html")
        return html(page("<title>Target</title>", "<p>Here</p>"));
    if (target == "/opener.html")
        return html(page("<title>Opener</title>", "<script>window.open('/target.html', '_blank');</script>"));
    if (target == "/image.png") {
        platform::HttpResponse response;
        response.contentType = "image/png";
        response.body = pngOfTestImage();
        return response;
    }
    platform::HttpResponse missing = html("missing");
    missing.status = 404;
    return missing;
}

} // namespace

TestWebPages::TestWebPages()
    : mServer(std::make_unique<platform::LoopbackHttpServer>(0, platform::HttpRequestParser::Limits(),
                                                             [](const platform::HttpRequest &request) { return answer(request.target); }))
{
    mServer->start().ignore("isServing() tells the test");
}

TestWebPages::~TestWebPages() = default;

bool TestWebPages::isServing() const
{
    return mServer->isListening();
}

QUrl TestWebPages::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(mServer->port()).arg(path));
}

QUrl TestWebPages::closedPortUrl()
{
    // A port just let go, which nothing else on the machine takes meanwhile.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // Read before close(), after which serverPort() gives 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/nothing.html").arg(port));
}

// 137 and 360 share no factor, so no hue repeats within 360 bands: bands 0 to 3 get 0, 137, 274
// and 51.
QColor TestWebPages::bandColour(int band)
{
    // Far apart in every channel, so that no two bands read alike.
    return QColor::fromHsv((band * 137) % 360, band % 2 ? 255 : 160, 120 + (band % 3) * 60);
}

// Allows each channel 2 levels of rounding. White and the fixed bar's (20, 20, 20) give -1, since
// a band's brightest channel is about 120, 180 or 240.
int TestWebPages::bandOfColour(const QColor &colour)
{
    for (int band = 0; band < kBandCount; ++band) {
        const QColor expected = bandColour(band);
        if (std::abs(expected.red() - colour.red()) <= 2 && std::abs(expected.green() - colour.green()) <= 2
            && std::abs(expected.blue() - colour.blue()) <= 2)
            return band;
    }
    return -1;
}

QImage TestWebPages::testImage()
{
    QImage image(TestWebPages::kImageRect.size(), QImage::Format_RGB32);
    image.fill(QColor(220, 30, 30));
    return image;
}
