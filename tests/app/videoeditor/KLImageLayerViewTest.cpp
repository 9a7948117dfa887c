// An image annotation over the video as it shows: placed, mirrored, turned
// and faded as the annotation says, only while visible, the missing-media
// look for a file that cannot be shown; and the mask that dims what lies
// outside the canvas.
#include "MovieTestSupport.h"

#include "app/videoeditor/KLImageLayerView.h"
#include "app/videoeditor/KLVideoMaskView.h"

#include "shared/annotations/KLStyledImageObject.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movierender/KLMovieImageGenerationPool.h"
#include "shared/ui/KLInterfaceImages.h"

#include "testsupport/EventLoopWait.h"

#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// The limits leave room for smoothing at edges while telling the picture's halves, (230, 20, 20)
// and (20, 20, 230), from each other and from black or white. A half at 50% opacity over black,
// about 115, passes neither test.
bool reddish(QRgb c)
{
    return qRed(c) > 150 && qBlue(c) < 80;
}

bool bluish(QRgb c)
{
    return qBlue(c) > 150 && qRed(c) < 80;
}

// A white 200 × 100 window for a mask to lie over.
void makeWhiteHost(QWidget &host)
{
    host.resize(200, 100);
    host.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    host.setPalette(palette);
}

// An 80 x 40 picture centred at (200, 150) on a 400 x 300 canvas, with a view of the same size, so
// canvas units are view pixels. Red covers x 160 to 200 and blue 200 to 240. The annotation lasts
// from 1 to 5 seconds and the movie stands at 2. If an assertion in SetUp fails, gtest skips the
// test body, so no test meets a null mView.
class ImageLayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QImage picture(80, 40, QImage::Format_RGB32);
        picture.fill(QColor(20, 20, 230));
        QPainter(&picture).fillRect(QRect(0, 0, 40, 40), QColor(230, 20, 20));
        ASSERT_TRUE(picture.save(mFolder.filePath(QStringLiteral("pic.png"))));
        mImage = std::make_shared<KLStyledImageObject>();
        mImage->setPath(platform::BezierPath::withRect(KLDrawableObject::unitRectAtOrigin()));
        mImage->moveToLocation(QPointF(200, 150));
        mImage->setSize(QSizeF(80, 40));
        mImage->setImageOpacity(1.0);
        mImage->setImagePath(mFolder.path());
        ASSERT_TRUE(mImage->setImageName(QStringLiteral("pic.png")));
        auto annotation = std::make_shared<KLMovieAnnotation>();
        annotation->setAnnotation(mImage);
        annotation->setStart(1);
        annotation->setDuration(4);
        mMovie->manager().addTimelineObject(annotation);
        movietest::settle();
        mHost.resize(400, 300);
        mHost.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, Qt::black);
        mHost.setPalette(palette);
        mView = new KLImageLayerView(std::make_shared<KLMovieImageGenerationPool>(), &mHost);
        mView->setGeometry(mHost.rect());
        mView->setTimeManager(mMovie->timeManager());
        mView->annotations() = { mImage };
        mMovie->setMovieTime(2);
    }

    // The view's picture once the drawing of this update has arrived.
    QImage shown()
    {
        const int before = mView->drawingsArrived();
        mView->updateLayer();
        // EXPECT, because ASSERT returns without a value and so cannot be used in a function that
        // returns an image. After a timeout the grab goes on with whatever the view shows.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return mView->drawingsArrived() > before; }));
        return mHost.grab().toImage();
    }

    QTemporaryDir mFolder;
    std::shared_ptr<movietest::TestMovie> mMovie = movietest::TestMovie::make({ 400, 300 });
    std::shared_ptr<KLStyledImageObject> mImage;
    QWidget mHost;
    // Owned by mHost through the Qt parent. mHost is declared after the movie and the image, so it
    // is destroyed before them and takes the view with it while both still exist.
    KLImageLayerView *mView = nullptr;
};

} // namespace

// The picture (red left half, blue right half) lies over (160, 130, 80, 40)
// of the canvas, which is the view here: rows 130 to 170 from the top.
TEST_F(ImageLayer, ShowsThePictureMirroredTurnedAndFadedAsTheAnnotationSays)
{
    const QImage plain = shown();
    // The two points lie 30 pixels either side of the centre, one in each half; x = 150 is 10
    // pixels outside the left edge.
    EXPECT_TRUE(reddish(plain.pixel(170, 150)));
    EXPECT_TRUE(bluish(plain.pixel(230, 150)));
    EXPECT_EQ(qRed(plain.pixel(150, 150)), 0) << "nothing beside the picture";

    // A negative width mirrors the picture within the same frame, so the same two points swap
    // colours.
    mImage->setSize(QSizeF(-80, 40));
    const QImage mirrored = shown();
    EXPECT_TRUE(bluish(mirrored.pixel(170, 150)));
    EXPECT_TRUE(reddish(mirrored.pixel(230, 150)));

    mImage->setSize(QSizeF(80, 40));
    // Turned by 90 degrees the frame is 40 x 80 and covers x 180 to 220 and y 110 to 190. The
    // points at y 120 and 180 are again 30 from the centre; the check accepts either direction of
    // turning.
    mImage->rotateByAngle(90);
    const QImage turned = shown();
    EXPECT_EQ(qRed(turned.pixel(170, 150)) + qBlue(turned.pixel(170, 150)), 0) << "turned upright, it no longer reaches x = 170";
    EXPECT_TRUE((reddish(turned.pixel(200, 180)) && bluish(turned.pixel(200, 120)))
                || (bluish(turned.pixel(200, 180)) && reddish(turned.pixel(200, 120))));

    // The angle replaces the earlier one and is not added to it: 0 brings the picture upright
    // again, without which x = 170 would still be black.
    mImage->rotateByAngle(0);
    mImage->setImageOpacity(0.5);
    const QImage faded = shown();
    // Half of the red 230 over the black host gives 115.
    EXPECT_NEAR(qRed(faded.pixel(170, 150)), 115, 12);
}

TEST_F(ImageLayer, AnAnnotationNotVisibleNowShowsNothingAndHoldsNoPicture)
{
    shown();
    ASSERT_TRUE(mView->isAnnotationDrawn());
    // The annotation ends at 1 + 4 = 5, so 6 is past it. The time change only makes needRefresh()
    // true; the picture is dropped by refreshIfNeeded().
    mMovie->setMovieTime(6);
    EXPECT_TRUE(mView->needRefresh());
    mView->refreshIfNeeded();
    EXPECT_FALSE(mView->isAnnotationDrawn());
    EXPECT_TRUE(mView->loadedImage().isNull());
    EXPECT_EQ(qRed(mHost.grab().toImage().pixel(170, 150)), 0);
    mMovie->setMovieTime(2);
    EXPECT_TRUE(reddish(shown().pixel(170, 150))) << "it loads again once visible";

    // Leaving the parent also ends mHost's ownership, so the test has to delete the view itself.
    // Nothing in the fixture uses mView afterwards.
    mView->setParent(nullptr);
    EXPECT_FALSE(mView->isAnnotationDrawn()) << "taken out of its superview";
    EXPECT_TRUE(mView->loadedImage().isNull());
    delete mView;
}

TEST_F(ImageLayer, FrameLineAndShadowFollowTheStyle)
{
    shown();
    EXPECT_EQ(mView->placement().borderWidth, 0.0) << "no stroke, no border";
    EXPECT_TRUE(mView->placement().shadowPath.isNull());
    mImage->setStrokeCheck(true);
    mImage->setStrokeWidth(4);
    mImage->setStrokeColor(platform::Color { 0, 1, 0, 1 });
    mImage->setShadowCheck(true);
    const QImage framed = shown();
    EXPECT_EQ(mView->placement().borderWidth, 4.0);
    // Measured from the picture's centre: half of 80 x 40 plus the stroke of 4 gives 44 and 24,
    // and the full size is 80 + 8 by 40 + 8.
    EXPECT_EQ(mView->placement().shadowPath, QRectF(-44, -24, 88, 48)) << "the picture and the stroke around it";
    // The stroke lies outside the picture, from x = 156 to its edge at 160, so 158 is in the
    // middle of the line.
    EXPECT_GT(qGreen(framed.pixel(158, 150)), 150) << "the frame line just outside the picture";
}

TEST_F(ImageLayer, ASecondUpdateCancelsTheQueuedDrawing)
{
    shown();
    const int before = mView->drawingsArrived();
    mView->updateLayer();
    mView->updateLayer();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return mView->drawingsArrived() > before; }));
    // The wait above ends with the first arrival. Settling gives a second drawing the chance to
    // come in too, which would make the count before + 2.
    movietest::settle();
    EXPECT_EQ(mView->drawingsArrived(), before + 1);
}

// The picture's file gone, or holding no picture: the missing-media look
// fills the annotation's frame.
TEST_F(ImageLayer, AFileThatIsGoneOrNoPictureShowsTheMissingMediaLook)
{
    // This file exists and has a picture's suffix but only text inside, so it fails at decoding,
    // whereas gone.png fails at opening.
    QFile text(mFolder.filePath(QStringLiteral("notes.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture");
    text.close();
    // Taken at the view's own pixel ratio, since images of different sizes never compare equal.
    const QImage missing = KLInterfaceImages::imageNamed(QStringLiteral("MediaFileMissing")).bitmap(mView->devicePixelRatioF());
    ASSERT_FALSE(missing.isNull());
    for (const QString &name : { QStringLiteral("gone.png"), QStringLiteral("notes.png") }) {
        // True is returned for the absent file as well, so success here says nothing about whether
        // the picture can be loaded.
        ASSERT_TRUE(mImage->setImageName(name));
        // Clears what the round before loaded; otherwise the second name could pass on the
        // missing-media picture left by the first.
        mView->cleanUpLayers();
        const QImage picture = shown();
        EXPECT_TRUE(mView->showsImage()) << qPrintable(name);
        EXPECT_EQ(mView->loadedImage(), missing) << qPrintable(name);
        int lit = 0;
        // Samples the middle row across the frame, x 160 to 240. The host is black, so any grey
        // above 0 was drawn by the view.
        for (int x = 162; x < 238; x += 4)
            lit += qGray(picture.pixel(x, 150)) > 0 ? 1 : 0;
        EXPECT_GT(lit, 0) << qPrintable(name) << ": the frame is not left empty";
    }
}

TEST(KLVideoMaskView, DimsOutsideTheCanvasToHalfAndNothingWithoutACanvas)
{
    QWidget host;
    makeWhiteHost(host);
    QPainterPath canvas;
    // The mask asks the function for the path, which refers to the local canvas, so a change to it
    // shows at the next painting. The mask is declared after its parent so that it is destroyed
    // first and leaves the host's children; the other way round, the host would delete an object
    // on the stack.
    KLVideoMaskView mask([&] { return canvas; }, &host);
    mask.setGeometry(host.rect());
    EXPECT_EQ(qRed(host.grab().toImage().pixel(10, 10)), 255) << "an empty path dims nothing";
    canvas.addRect(QRectF(50, 25, 100, 50));
    mask.update();
    const QImage dimmed = host.grab().toImage();
    // White dimmed to half: 255 / 2 is about 127.
    EXPECT_NEAR(qRed(dimmed.pixel(10, 10)), 127, 2);
    EXPECT_EQ(qRed(dimmed.pixel(100, 50)), 255) << "the canvas stays clear";
}

// Drawing part of the view, as when the video beneath changes: the part
// outside the canvas is dimmed, the canvas and what lies outside the part
// keep what was there.
TEST(KLVideoMaskView, DrawsOnlyOutsideTheCanvasWithinThePartDrawn)
{
    // The canvas covers x 50 to 150 and y 25 to 75. The dimmed point lies in the part and outside
    // the canvas, and x -1 means there is none; the kept point lies in the canvas, in the last
    // case outside the part as well.
    const struct
    {
        const char *what;
        QRect part;
        QPoint dimmed;
        QPoint kept;
    } cases[] = {
        { "a part across the canvas's edge", QRect(0, 0, 100, 50), QPoint(10, 10), QPoint(75, 40) },
        { "a part inside the canvas", QRect(60, 30, 80, 40), QPoint(-1, -1), QPoint(100, 50) },
        { "a part beside the canvas", QRect(160, 0, 40, 100), QPoint(180, 50), QPoint(140, 50) },
    };
    KLVideoMaskView mask([] {
        QPainterPath canvas;
        canvas.addRect(QRectF(50, 25, 100, 50));
        return canvas;
    });
    mask.resize(200, 100);
    for (const auto &c : cases) {
        QImage picture(200, 100, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        // The offset puts the part at its own place in the image; without it the part would land
        // at the top left and the points would not match. DrawChildren alone leaves out the window
        // background, which would otherwise paint over the white.
        mask.render(&picture, c.part.topLeft(), QRegion(c.part), QWidget::DrawChildren);
        if (c.dimmed.x() >= 0) {
            EXPECT_NEAR(qRed(picture.pixel(c.dimmed)), 127, 2) << c.what;
        }
        EXPECT_EQ(picture.pixel(c.kept), qRgb(255, 255, 255)) << c.what;
        // A grid over the canvas starting one pixel inside its edges. ASSERT stops at the first
        // wrong pixel, so one mistake does not report the whole grid.
        for (int y = 26; y < 74; y += 6)
            for (int x = 51; x < 149; x += 6)
                ASSERT_EQ(picture.pixel(x, y), qRgb(255, 255, 255)) << c.what << " at " << x << ", " << y;
    }
}

namespace {

// Counts the paint events a widget is sent.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget &widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        // False passes the event on, so the widget still paints; true would swallow it and change
        // what the test watches.
        return false;
    }
};

} // namespace

// In a shown window, what is drawn again inside the canvas (the playing
// pictures) gives the mask no paint event; when the canvas shrinks, the
// mask drawn again dims the part the canvas no longer covers.
TEST(KLVideoMaskView, IsLeftOutOfRepaintsInsideTheCanvasAndFollowsItsChanges)
{
    QWidget host;
    makeWhiteHost(host);
    QRectF canvas(50, 25, 100, 50);
    KLVideoMaskView mask(
        [&] {
            QPainterPath path;
            path.addRect(canvas);
            return path;
        },
        &host);
    mask.setGeometry(host.rect());
    const PaintCount hostPaints(host);
    const PaintCount maskPaints(mask);
    host.show();
    // The first painting of the shown window must be over before the counts below are taken, or it
    // would be added to the first case.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return maskPaints.count > 0; }));

    const struct
    {
        const char *what;
        QRect part;
        int maskPaints;
    } repaints[] = {
        { "inside the canvas", QRect(60, 30, 80, 40), 0 },
        { "across the canvas's edge", QRect(0, 0, 100, 50), 1 },
    };
    for (const auto &r : repaints) {
        const int hostBefore = hostPaints.count;
        const int maskBefore = maskPaints.count;
        host.update(r.part);
        // Waits for the host, which paints in both cases; waiting for the mask would time out in
        // the case where it rightly gets no event.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return hostPaints.count > hostBefore; })) << r.what;
        EXPECT_EQ(maskPaints.count - maskBefore, r.maskPaints) << r.what;
    }

    // The canvas shrinks from x 50 to 150 down to 70 to 130, so the pixel at (60, 50) goes from
    // clear to dimmed while (100, 50) stays inside.
    canvas = QRectF(70, 35, 60, 30);
    mask.update();
    QImage shown;
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        shown = host.screen()->grabWindow(host.winId()).toImage();
        // The size is compared first, so that no pixel is read from an empty grab. Grabbing is
        // repeated because the screen may show the new painting later than the widget draws it.
        return shown.size() == host.size() && std::abs(qRed(shown.pixel(60, 50)) - 127) <= 2;
    })) << "the part the canvas left is dimmed";
    EXPECT_EQ(qRed(shown.pixel(100, 50)), 255) << "the canvas stays clear";
}
