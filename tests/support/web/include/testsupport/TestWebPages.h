#pragma once

#include "platform/network/LoopbackHttpServer.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>
#include <memory>

// The pages of the web tests, served on 127.0.0.1 by a server of the test's
// own:
//   /long.html     40 bands of 750 CSS pixels, 30,000 in all, each a colour
//                  of bandColour(i), from the top
//   /fixed.html    the bands, with a bar of 40 pixels in kFixedBarColour
//                  fixed at the top of the window
//   /meta.html     keywords "a, b ,,c" and a description with a bold word
//   /image.html    an image of 200 × 100 at (50, 60) with alt "A red box" and
//                  title "Red box"
//   /frame.html    a same-origin frame at (100, 150) whose document has a
//                  box of 80 × 40 at (20, 30) titled "Inner box"
//   /redirect      a redirect to /target.html
//   /target.html   a page titled "Target"
//   /opener.html   a page that opens /target.html in a new window at once
//   /image.png     the image
class TestWebPages
{
public:
    static constexpr int kBandCount = 40;
    static constexpr int kBandHeight = 750;
    static constexpr int kFixedBarHeight = 40;
    inline static const QColor kFixedBarColour = QColor(20, 20, 20);
    static const QRect kImageRect;
    static const QRect kFrameRect;
    static const QRect kInnerBoxRect;

    TestWebPages();
    ~TestWebPages();

    bool isServing() const;
    QUrl url(const QString &path) const;
    // An address on 127.0.0.1 where nothing listens.
    static QUrl closedPortUrl();

    static QColor bandColour(int band);
    // The band of a row of a page picture, read from its colour; -1 for a
    // colour of no band.
    static int bandOfColour(const QColor &colour);
    static QImage testImage();

private:
    std::unique_ptr<platform::LoopbackHttpServer> mServer;
};
