// A clip view of the live preview in a window, over what lies below it: its picture
// shows in its place, at its own size pixel for pixel, and whatever it does
// not cover opaquely (around a smaller picture, at the corners of a turned
// one, through a half-transparent one) still shows what lies below.
#include "app/videoeditor/KLClipPlayerView.h"

#include "testsupport/EventLoopWait.h"

#include <QImage>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr QRgb kBelow = 0xffdc1414;
constexpr QRgb kPicture = 0xff1414dc;

// A picture of its colour with a white first column and last row, so that
// a shift by one pixel shows.
QImage markedPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kPicture);
    for (int y = 0; y < size.height(); ++y)
        image.setPixel(0, y, 0xffffffff);
    for (int x = 0; x < size.width(); ++x)
        image.setPixel(x, size.height() - 1, 0xffffffff);
    return image;
}

// The window as it shows, once it shows what it draws at its middle: Qt
// draws nothing of what an opaque view covers. Null when it never shows.
QImage shownInWindow(QWidget &host)
{
    host.show();
    host.update();
    QImage shown;
    const bool drawn = testsupport::processEventsUntil([&] {
        shown = host.screen()->grabWindow(host.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        return shown.size() == host.size() && shown.pixel(host.width() / 2, host.height() / 2) != 0xff000000u;
    });
    return drawn ? shown : QImage();
}

QWidget *hostBelow(QSize size)
{
    auto *host = new QWidget;
    host->resize(size);
    host->setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor::fromRgb(kBelow));
    host->setPalette(palette);
    return host;
}

} // namespace

TEST(KLClipPlayerView, ShowsItsPictureInPlaceAndWhatItDoesNotCoverBelow)
{
    KLPreviewTransition halfFaded;
    halfFaded.alpha = 0.5;
    const struct
    {
        const char *what;
        QRectF playerRect; // y grows upwards
        double rotation;
        KLPreviewTransition transition;
        QPoint picturePixel; // in the grab, y downwards
        QPoint belowPixel;
    } cases[] = {
        { "the whole view", QRectF(0, 0, 200, 100), 0, {}, QPoint(100, 50), QPoint(-1, -1) },
        { "the lower right", QRectF(120, 0, 80, 50), 0, {}, QPoint(160, 75), QPoint(60, 25) },
        { "turned", QRectF(0, 0, 200, 100), 20, {}, QPoint(100, 50), QPoint(1, 1) },
        { "half faded", QRectF(0, 0, 200, 100), 0, halfFaded, QPoint(-1, -1), QPoint(-1, -1) },
    };
    for (const auto &c : cases) {
        const std::unique_ptr<QWidget> window(hostBelow({ 200, 100 }));
        QWidget &host = *window;
        KLClipPlayerView view(&host);
        view.setGeometry(host.rect());
        view.setPlayerRect(c.playerRect);
        view.setRotation(c.rotation);
        view.setTransition(c.transition);
        view.setStillImage(markedPicture(c.playerRect.size().toSize()));
        const QImage shown = shownInWindow(host);
        ASSERT_FALSE(shown.isNull()) << c.what;

        if (c.picturePixel.x() >= 0) {
            EXPECT_EQ(shown.pixel(c.picturePixel), kPicture) << c.what;
        }
        if (c.belowPixel.x() >= 0) {
            EXPECT_EQ(shown.pixel(c.belowPixel), kBelow) << c.what;
        }
        if (c.transition.alpha != 1.0) {
            const QColor blend = shown.pixelColor(100, 50);
            EXPECT_NEAR(blend.red(), (qRed(kBelow) + qRed(kPicture)) / 2, 3) << c.what;
            EXPECT_NEAR(blend.blue(), (qBlue(kBelow) + qBlue(kPicture)) / 2, 3) << c.what;
        }
        if (c.rotation == 0.0 && c.transition.isNone()) {
            // Pixel for pixel: the white column at the picture's left edge, the white row at its bottom.
            const QRect placed(int(c.playerRect.x()), 100 - int(c.playerRect.bottom()), int(c.playerRect.width()),
                               int(c.playerRect.height()));
            EXPECT_EQ(shown.pixel(placed.left(), placed.center().y()), 0xffffffffu) << c.what;
            EXPECT_EQ(shown.pixel(placed.left() + 1, placed.center().y()), kPicture) << c.what;
            EXPECT_EQ(shown.pixel(placed.center().x(), placed.bottom()), 0xffffffffu) << c.what;
            EXPECT_EQ(shown.pixel(placed.center().x(), placed.bottom() - 1), kPicture) << c.what;
        }
    }
}
