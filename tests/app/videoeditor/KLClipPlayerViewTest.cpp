// A clip view of the live preview in a window, over what lies below it: its picture
// shows in its place, at its own size pixel for pixel, and whatever it does
// not cover opaquely (around a smaller picture, at the corners of a turned
// one, through a half-transparent one or one faded) still shows what lies
// below. While its clip plays it draws again only where the picture changed.
#include "app/videoeditor/KLClipPlayerView.h"
#include "app/videoeditor/KLCustomTrackView.h"

#include "platform/av/MediaAsset.h"
#include "platform/av/Player.h"
#include "platform/sound/NullAudioOutput.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/ManualClock.h"
#include "testsupport/MovieClip.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <numeric>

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

// A clip view's picture placed, and a pixel of the grab where it shows and
// one where what lies below it shows (x −1: none).
struct PlacedPicture
{
    const char *what;
    QRectF playerRect; // y grows upwards
    double rotation;
    KLPreviewTransition transition;
    QPoint picturePixel; // in the grab, y downwards
    QPoint belowPixel;
    bool halfTransparent = false; // the picture's colour half transparent, its marks opaque
};

QImage halfTransparent(const QImage &picture)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == kPicture)
                image.setPixel(x, y, qRgba(qRed(kPicture), qGreen(kPicture), qBlue(kPicture), 128));
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

TEST(KLClipPlayerView, ShowsItsPictureInPlaceAndWhatItDoesNotCoverBelow)
{
    KLPreviewTransition halfFaded;
    halfFaded.alpha = 0.5;
    const PlacedPicture cases[] = {
        { "the whole view", QRectF(0, 0, 200, 100), 0, {}, QPoint(100, 50), QPoint(-1, -1) },
        { "the lower right", QRectF(120, 0, 80, 50), 0, {}, QPoint(160, 75), QPoint(60, 25) },
        { "turned", QRectF(0, 0, 200, 100), 20, {}, QPoint(100, 50), QPoint(1, 1) },
        { "half faded", QRectF(0, 0, 200, 100), 0, halfFaded, QPoint(-1, -1), QPoint(-1, -1) },
        { "half transparent at its own size", QRectF(0, 0, 200, 100), 0, {}, QPoint(-1, -1), QPoint(-1, -1), true },
    };
    for (const auto &c : cases) {
        const std::unique_ptr<QWidget> window(hostBelow({ 200, 100 }));
        QWidget &host = *window;
        KLClipPlayerView view(&host);
        view.setGeometry(host.rect());
        view.setPlayerRect(c.playerRect);
        view.setRotation(c.rotation);
        view.setTransition(c.transition);
        const QImage picture = markedPicture(c.playerRect.size().toSize());
        view.setStillImage(c.halfTransparent ? halfTransparent(picture) : picture);
        const QImage shown = shownInWindow(host);
        ASSERT_FALSE(shown.isNull()) << c.what;

        if (c.picturePixel.x() >= 0) {
            EXPECT_EQ(shown.pixel(c.picturePixel), kPicture) << c.what;
        }
        if (c.belowPixel.x() >= 0) {
            EXPECT_EQ(shown.pixel(c.belowPixel), kBelow) << c.what;
        }
        if (c.transition.alpha != 1.0 || c.halfTransparent) {
            const QColor blend = shown.pixelColor(100, 50);
            EXPECT_NEAR(blend.red(), (qRed(kBelow) + qRed(kPicture)) / 2, 3) << c.what;
            EXPECT_NEAR(blend.blue(), (qBlue(kBelow) + qBlue(kPicture)) / 2, 3) << c.what;
        }
        if (c.rotation == 0.0 && c.transition.isNone()) {
            // Pixel for pixel: the white column at the picture's left edge, the white row at its bottom
            // (opaque in a half-transparent picture, whose other pixels show blended, as checked above).
            const QRgb inside = c.halfTransparent ? shown.pixel(100, 50) : kPicture;
            const QRect placed(int(c.playerRect.x()), 100 - int(c.playerRect.bottom()), int(c.playerRect.width()),
                               int(c.playerRect.height()));
            EXPECT_EQ(shown.pixel(placed.left(), placed.center().y()), 0xffffffffu) << c.what;
            EXPECT_EQ(shown.pixel(placed.left() + 1, placed.center().y()), inside) << c.what;
            EXPECT_EQ(shown.pixel(placed.center().x(), placed.bottom()), 0xffffffffu) << c.what;
            EXPECT_EQ(shown.pixel(placed.center().x(), placed.bottom() - 1), inside) << c.what;
        }
    }
}

namespace {

// The area of each region a widget is asked to paint.
class PaintedAreas : public QObject
{
public:
    explicit PaintedAreas(QWidget &widget) { widget.installEventFilter(this); }
    QList<qint64> areas;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            qint64 area = 0;
            for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
                area += qint64(rect.width()) * rect.height();
            areas.append(area);
        }
        return false;
    }
};

} // namespace

// A square moves over a still background: each new picture is drawn again
// only where it differs from the one before, and the window still shows
// every picture whole, pixel for pixel.
TEST(KLClipPlayerView, APlayingClipIsDrawnAgainOnlyWhereItsPictureChanged)
{
    QTemporaryDir folder;
    testsupport::MovieClip clip;
    clip.size = { 160, 80 };
    clip.frameCount = 20;
    clip.paint = [](QImage &picture, int index) {
        picture.fill(QColor(40, 90, 160));
        QPainter(&picture).fillRect(QRect(10 + index * 4, 30, 16, 16), Qt::yellow);
    };
    const QString path = folder.filePath(QStringLiteral("Square.mp4"));
    ASSERT_EQ(testsupport::writeMovieClip(path, clip), QString());
    const auto asset = std::make_shared<platform::MediaAsset>(path);
    platform::Composition composition;
    composition.setNaturalSize(QSizeF(clip.size));
    ASSERT_TRUE(composition.insertTimeRange({ platform::MediaTime(0), asset->duration() }, asset, platform::MediaTime(0)));

    testsupport::ManualClock clock;
    platform::NullAudioOutput silence(QStringLiteral("a test without sound"));
    const std::unique_ptr<QWidget> window(hostBelow({ 200, 100 }));
    KLClipPlayerView view(window.get());
    view.setGeometry(window->rect());
    view.setPlayerRect(QRectF(30, 10, 160, 80));
    view.setPlayer(std::make_unique<platform::Player>(std::make_shared<platform::PlayerItem>(composition), clock, silence));
    ASSERT_FALSE(shownInWindow(*window).isNull());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !view.shownImage().isNull(); }));

    PaintedAreas painted(view);
    view.player()->play();
    for (int frame = 1; frame < 12; ++frame) {
        clock.advance(std::chrono::milliseconds(100));
        const platform::MediaTime time = view.player()->currentTime();
        ASSERT_TRUE(testsupport::processEventsUntil([&] {
            return view.player()->videoOutput(QSize(160, 80))->time() == time;
        })) << frame;
        QImage shown;
        const QImage picture = view.shownImage().convertToFormat(QImage::Format_RGB32);
        // The picture lies 30 from the left and, y growing upwards, 10 from the bottom.
        EXPECT_TRUE(testsupport::processEventsUntil([&] {
            shown = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
            return shown.copy(30, 10, 160, 80) == picture;
        })) << "frame "
            << frame << " shows whole";
    }
    ASSERT_FALSE(painted.areas.isEmpty());
    int small = 0;
    for (const qint64 area : painted.areas)
        small += area < 160 * 80 / 2 ? 1 : 0;
    EXPECT_GE(small, painted.areas.size() / 2) << "most pictures change only around the square";
}

namespace {

QImage plainPicture(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

qint64 paintedArea(const QList<qint64> &areas)
{
    return std::accumulate(areas.begin(), areas.end(), qint64(0));
}

} // namespace

// Two tracks as the preview stacks them: a whole picture below, a smaller
// one above it at the lower right. A new upper picture is not drawn over by
// the lower clip first, and a new lower one is drawn only around the upper;
// the window shows both in place as the upper one moves, slides, turns and fades.
TEST(KLClipPlayerView, AnOpaquePictureOnAHigherTrackHidesWhatLiesBelowIt)
{
    constexpr QRgb kLower = 0xff14dc14;
    constexpr QRgb kUpper = 0xffdcdc14;
    const std::unique_ptr<QWidget> window(hostBelow({ 200, 100 }));
    KLCustomTrackView lowerTrack(0, window.get());
    KLCustomTrackView upperTrack(1, window.get());
    KLClipPlayerView lower(&lowerTrack);
    KLClipPlayerView upper(&upperTrack);
    for (QWidget *view : std::initializer_list<QWidget *> { &lowerTrack, &upperTrack, &lower, &upper })
        view->setGeometry(window->rect());
    lower.setPlayerRect(QRectF(0, 0, 200, 100));
    lower.setStillImage(plainPicture({ 200, 100 }, kPicture));
    upper.setPlayerRect(QRectF(120, 0, 80, 50));
    upper.setStillImage(plainPicture({ 80, 50 }, kPicture));
    ASSERT_FALSE(shownInWindow(*window).isNull());

    const auto showsAt = [&](QPoint pixel, QRgb colour) {
        return testsupport::processEventsUntil(
            [&] { return window->screen()->grabWindow(window->winId()).toImage().pixel(pixel) == colour; });
    };
    PaintedAreas lowerPainted(lower);
    PaintedAreas upperPainted(upper);
    upper.setStillImage(plainPicture({ 80, 50 }, kUpper));
    ASSERT_TRUE(showsAt({ 160, 75 }, kUpper));
    EXPECT_EQ(paintedArea(lowerPainted.areas), 0) << "the lower clip is not drawn under the upper picture";
    EXPECT_EQ(paintedArea(upperPainted.areas), 80 * 50);
    upperPainted.areas.clear();
    lower.setStillImage(plainPicture({ 200, 100 }, kLower));
    ASSERT_TRUE(showsAt({ 20, 20 }, kLower));
    EXPECT_EQ(paintedArea(lowerPainted.areas), 200 * 100 - 80 * 50);
    EXPECT_EQ(paintedArea(upperPainted.areas), 0);

    KLPreviewTransition slid;
    slid.boundsOrigin = QPointF(40, 0);
    KLPreviewTransition halfFaded;
    halfFaded.alpha = 0.5;
    const PlacedPicture cases[] = {
        { "moved to the lower left", QRectF(0, 0, 80, 50), 0, {}, QPoint(40, 75), QPoint(160, 75) },
        { "slid half out to the left", QRectF(0, 0, 80, 50), 0, slid, QPoint(20, 75), QPoint(60, 75) },
        { "turned upright", QRectF(0, 0, 80, 50), 90, {}, QPoint(40, 40), QPoint(5, 75) },
        { "back at the lower right", QRectF(120, 0, 80, 50), 0, {}, QPoint(160, 75), QPoint(40, 75) },
        { "half faded", QRectF(120, 0, 80, 50), 0, halfFaded, QPoint(-1, -1), QPoint(100, 75) },
    };
    for (const auto &c : cases) {
        upper.setPlayerRect(c.playerRect);
        upper.setRotation(c.rotation);
        upper.setTransition(c.transition);
        EXPECT_TRUE(showsAt(c.belowPixel, kLower)) << c.what;
        if (c.picturePixel.x() >= 0) {
            EXPECT_TRUE(showsAt(c.picturePixel, kUpper)) << c.what;
        } else {
            QColor blend;
            EXPECT_TRUE(testsupport::processEventsUntil([&] {
                blend = window->screen()->grabWindow(window->winId()).toImage().pixelColor(160, 75);
                return std::abs(blend.red() - (qRed(kLower) + qRed(kUpper)) / 2) <= 3;
            })) << c.what;
            EXPECT_NEAR(blend.green(), (qGreen(kLower) + qGreen(kUpper)) / 2, 3) << c.what;
        }
    }
}
