// The overlay's image, effect and mask views in the loaded editor, as the
// player makes them for its movie: a blur over the playing recording, a
// picture over it and its stacking among clips, the canvas mask after a
// crop undone and redone through the editor's menu, the copyright tool, and
// the overlay in full screen.
#include "OverlayTestSupport.h"

#include "app/timeline/KLTimelineViewController.h"
#include "app/videoeditor/KLImageLayerView.h"
#include "app/videoeditor/KLVideoCropCreator.h"
#include "app/videoeditor/KLVideoCropObject.h"
#include "app/videoeditor/KLVideoZoomAnimationPropertyHandler.h"
#include "app/videoeditor/KLZoomAnimationCreator.h"

#include "shared/interaction/KLAnnotateSelectAction.h"

#include "platform/av/Player.h"
#include "platform/ui/ActionItem.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QPainter>

#include <chrono>

namespace {
using namespace documenttests;

using OverlayViews = overlaytest::OverlayFixture;

class StripedOverlayViews : public OverlayViews
{
protected:
    StripedOverlayViews() { mPaint = overlaytest::stripes; }
};

// White inside a black frame 16 pixels wide.
class FramedOverlayViews : public OverlayViews
{
protected:
    FramedOverlayViews()
    {
        mPaint = [](QImage &picture, int) {
            picture.fill(Qt::black);
            QPainter(&picture).fillRect(picture.rect().adjusted(16, 16, -16, -16), Qt::white);
        };
    }
};

// White bars between bars of red in even seconds and of green in odd ones.
class ColouredBarsOverlayViews : public OverlayViews
{
protected:
    ColouredBarsOverlayViews()
    {
        mPaint = [](QImage &picture, int frame) {
            const bool even = (frame / overlaytest::kFramesPerSecond) % 2 == 0;
            QPainter painter(&picture);
            picture.fill(Qt::white);
            for (int x = 0; x < picture.width(); x += 8)
                painter.fillRect(QRect(x, 0, 4, picture.height()), even ? QColor(220, 20, 20) : QColor(20, 200, 20));
        };
    }
};

// Counts the paint events of each widget inside a window's widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget &window) : mWindow(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int of(const QWidget *widget) const { return mPaints.value(widget); }
    int total() const
    {
        int sum = 0;
        for (const int paints : mPaints)
            sum += paints;
        return sum;
    }
    void reset() { mPaints.clear(); }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(object);
        if (event->type() == QEvent::Paint && widget && (widget == &mWindow || mWindow.isAncestorOf(widget)))
            ++mPaints[widget];
        return false;
    }

private:
    QWidget &mWindow;
    QHash<const QWidget *, int> mPaints;
};

} // namespace

// The overlay's views lie transparent over the moving picture, so a view
// drawn again draws everything under it again. A tick of the playing movie
// that shows the annotations the last one showed draws nothing; one at a
// time where an annotation went draws its view; a blur follows the frames.
TEST_F(OverlayViews, ATickDrawsAnOverlayViewAgainOnlyWhenWhatItShowsChanged)
{
    const std::shared_ptr<KLMovieAnnotation> shape = shapeAt(5.0, 3.0);
    const std::shared_ptr<KLBlur> blur = overlaytest::blurOver(QRectF(120, 80, 120, 80));
    addAt(blur, 10.0, 2.0);
    seek(6.0);
    QWidget *shapeView = KLVideoOverlayLayerList::widgetOf(shape->annotation()->layer());
    QWidget *blurView = KLVideoOverlayLayerList::widgetOf(blur->layer());
    ASSERT_TRUE(shapeView && blurView);
    ASSERT_NE(shapeView, blurView);
    platform::Player &player = *mMovie->getMovie()->playback().player();
    PaintCounter paints(mHost);
    // What a seek brings (the clip players' new pictures) is drawn when the
    // decoders have it, on a loaded machine after any number of turns: half
    // a second without a paint.
    const auto untilNothingPaints = [&] {
        for (int round = 0; round < 60; ++round) {
            paints.reset();
            const auto quietUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
            testsupport::processEventsUntil([&] { return paints.total() > 0 || std::chrono::steady_clock::now() >= quietUntil; });
            if (paints.total() == 0)
                return true;
        }
        return false;
    };
    // The player's time moves on as it does while playing; once the seek's
    // pictures are drawn, only the overlay's own drawing can paint.
    const auto tickAt = [&](double seconds) {
        bool landed = false;
        player.seekToTime(platform::MediaTime::fromSeconds(seconds, 600), {}, {}, [&](bool) { landed = true; });
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return landed; })) << seconds;
        EXPECT_TRUE(untilNothingPaints()) << "the pictures of " << seconds << " s are drawn";
    };

    for (const double seconds : { 6.2, 6.5, 7.9 }) {
        tickAt(seconds);
        paints.reset();
        overlay()->didPlayAtTime();
        settle();
        EXPECT_EQ(paints.total(), 0) << "nothing came or went at " << seconds << " s";
    }

    tickAt(8.5);
    paints.reset();
    overlay()->didPlayAtTime();
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return paints.of(shapeView) > 0; })) << "the shape's span ended at 8 s";
    tickAt(9.0);
    paints.reset();
    overlay()->didPlayAtTime();
    settle();
    EXPECT_EQ(paints.total(), 0) << "nothing shows from 8 to 10 s";

    for (const double seconds : { 10.5, 10.7 }) {
        tickAt(seconds);
        paints.reset();
        overlay()->didPlayAtTime();
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return paints.of(blurView) > 0; })) << "the blur draws the frame of " << seconds << " s";
    }
}

TEST_F(StripedOverlayViews, ABlurSmoothsItsRegionOfThePlayingRecordingAndNothingElseUntilRemoved)
{
    // Centred on the canvas' middle row, which reads the same with y up or down.
    const QRectF region(120, 80, 120, 80);
    const std::shared_ptr<KLBlur> blur = overlaytest::blurOver(region);
    addAt(blur, 1.0, 10.0);
    mEditor.moviePlayer()->play();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return mMovie->getMovie()->currentTime() > 2.0; }));
    ASSERT_TRUE(mEditor.moviePlayer()->isPlaying());
    const QImage picture = movieAreaPicture();
    mEditor.moviePlayer()->pause();
    const int row = onScreen(region.center()).y();
    const int inside = overlaytest::sharpSteps(picture, row, onScreen({ region.left() + 20, 0 }).x(), onScreen({ region.right() - 20, 0 }).x());
    const int beside = overlaytest::sharpSteps(picture, row, onScreen({ 10, 0 }).x(), onScreen({ region.left() - 10, 0 }).x());
    EXPECT_EQ(inside, 0) << "no sharp edge shows under the blur";
    EXPECT_GE(beside, 10) << "the stripes beside the blur stay sharp";
    const int mean = grayAt(picture, region.center());
    EXPECT_GT(mean, 40);
    EXPECT_LT(mean, 215) << "the blur shows the frame's average, not a plain colour";

    // Removed, the blur leaves the stripes as sharp as beside it.
    session().executeRemoveAnnotationAction(blur);
    settle();
    const QImage after = movieAreaPicture();
    EXPECT_GE(overlaytest::sharpSteps(after, row, onScreen({ region.left() + 20, 0 }).x(), onScreen({ region.right() - 20, 0 }).x()), 10);
}

// While the recording plays, the blurred region keeps its edges soft and
// takes the colour of each second's frame: the blur follows the picture.
TEST_F(ColouredBarsOverlayViews, ABlurOverThePlayingRecordingTakesEachSecondsColour)
{
    const QRectF region(120, 80, 120, 80);
    addAt(overlaytest::blurOver(region), 0.5, 10.0);
    mEditor.moviePlayer()->play();
    bool red = false;
    bool green = false;
    const bool both = testsupport::processEventsUntil(
        [&] {
            const QImage picture = movieAreaPicture();
            const int row = onScreen(region.center()).y();
            if (overlaytest::sharpSteps(picture, row, onScreen({ region.left() + 20, 0 }).x(), onScreen({ region.right() - 20, 0 }).x()) > 0)
                return false;
            const QRgb blurred = picture.pixel(onScreen(region.center()));
            red = red || qRed(blurred) > qGreen(blurred) + 60;
            green = green || qGreen(blurred) > qRed(blurred) + 60;
            return red && green;
        },
        std::chrono::seconds(8));
    mEditor.moviePlayer()->pause();
    EXPECT_TRUE(both) << "blurred red seen: " << red << ", blurred green seen: " << green;
}

// A blur drawn with its tool at 5 s (a green second) blurs the frame under
// it at every other time: red at 10 s, green at 11 s, and both while playing.
TEST_F(ColouredBarsOverlayViews, ABlurDrawnWithItsToolBlursTheFrameOfEveryTime)
{
    constexpr quint64 kBlurTool = 1234;
    const QRectF region(120, 80, 120, 80);
    seek(5.0);
    pickTool(kBlurTool);
    drag(region.topLeft(), region.bottomRight());
    const KLMovieAnnotationList drawn = manager().queries().timeEditableAnnotations();
    ASSERT_EQ(drawn.size(), 1);
    ASSERT_TRUE(std::dynamic_pointer_cast<KLBlur>(drawn.first()->annotation()));
    const auto blurred = [&] { return movieAreaPicture().pixel(onScreen(region.center())); };
    const auto isRed = [](QRgb colour) { return qRed(colour) > qGreen(colour) + 60; };
    const auto isGreen = [](QRgb colour) { return qGreen(colour) > qRed(colour) + 60; };
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return isGreen(blurred()); })) << "at 5 s";

    for (const auto &[seconds, redSecond] : { std::pair { 10.5, true }, std::pair { 11.5, false }, std::pair { 14.5, true } }) {
        seek(seconds);
        const bool expectRed = redSecond;
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return expectRed ? isRed(blurred()) : isGreen(blurred()); }))
            << seconds << " s: " << std::hex << blurred();
    }

    seek(10.0);
    mEditor.moviePlayer()->play();
    bool red = false;
    bool green = false;
    testsupport::processEventsUntil(
        [&] {
            red = red || isRed(blurred());
            green = green || isGreen(blurred());
            return red && green;
        },
        std::chrono::seconds(5));
    mEditor.moviePlayer()->pause();
    EXPECT_TRUE(red && green) << "while playing from 10 s, blurred red: " << red << ", green: " << green;
}

// The blur drawn while the recording plays follows the frames on.
TEST_F(ColouredBarsOverlayViews, ABlurDrawnWhilePlayingFollowsTheFramesOn)
{
    constexpr quint64 kBlurTool = 1234;
    const QRectF region(120, 80, 120, 80);
    seek(4.5);
    pickTool(kBlurTool);
    mEditor.moviePlayer()->play();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return mMovie->getMovie()->currentTime() > 5.0; }));
    drag(region.topLeft(), region.bottomRight());
    ASSERT_EQ(manager().queries().timeEditableAnnotations().size(), 1);
    mEditor.moviePlayer()->play();
    const auto blurred = [&] { return movieAreaPicture().pixel(onScreen(region.center())); };
    bool red = false;
    bool green = false;
    testsupport::processEventsUntil(
        [&] {
            if (mMovie->getMovie()->currentTime() < 6.0)
                return false;
            const QRgb colour = blurred();
            red = red || qRed(colour) > qGreen(colour) + 60;
            green = green || qGreen(colour) > qRed(colour) + 60;
            return red && green;
        },
        std::chrono::seconds(6));
    mEditor.moviePlayer()->pause();
    EXPECT_TRUE(red && green) << "blurred red: " << red << ", green: " << green << " at " << mMovie->getMovie()->currentTime()
                              << " s, " << std::hex << blurred();
}

// A zoom in to 125 % from 2 s to 3 s: the player shows it as the export
// does, the frame's black border pushed out of the picture once it has run.
TEST_F(FramedOverlayViews, AZoomAnimationShowsInThePlayer)
{
    const QPointF nearTheEdge(6, 120);
    seek(1.0);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return qGray(colourAt(nearTheEdge).rgb()) < 60; })) << "the border before the zoom";
    seek(2.0);
    KLZoomAnimationCreator creator(mEditor.timelineViewController()->editing(), mMovie->getMovie());
    ASSERT_EQ(creator.addZoomAnimationEffectAtTime(2.0, 1.25, KLVideoZoomAnimationPropertyHandler::kZoomIn).size(), 1);
    settle();
    seek(4.0);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return qGray(colourAt(nearTheEdge).rgb()) > 200; }))
        << "zoomed in at 4 s: " << colourAt(nearTheEdge).name().toStdString();
    seek(1.0);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return qGray(colourAt(nearTheEdge).rgb()) < 60; })) << "and not before it";

    mEditor.moviePlayer()->play();
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return mMovie->getMovie()->currentTime() > 3.2 && qGray(colourAt(nearTheEdge).rgb()) > 200; }))
        << "zoomed in while playing";
    mEditor.moviePlayer()->pause();
}

TEST_F(OverlayViews, APictureShowsThroughItsImageLayerViewInItsSpan)
{
    const std::shared_ptr<KLStyledImageObject> image = redPicture();
    addAt(image, 3.0, 4.0);
    seek(4.0);
    auto *view = dynamic_cast<KLImageLayerView *>(KLVideoOverlayLayerList::trackViewOf(image->layer()));
    ASSERT_TRUE(view) << "the picture has an image layer view of its own";
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return view->showsImage(); }));
    const QRgb shown = movieAreaPicture().pixel(onScreen(QPointF(160, 120)));
    EXPECT_GT(qRed(shown), 200);
    EXPECT_LT(qGreen(shown), 60);
    seek(9.0);
    EXPECT_FALSE(view->isAnnotationDrawn()) << "the picture's span ended at 7 s";
    // On a loaded machine the player's frame of 9 s may come a little later.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return std::abs(qGray(movieAreaPicture().pixel(onScreen(QPointF(160, 120)))) - 128) <= 2; }))
        << qGray(movieAreaPicture().pixel(onScreen(QPointF(160, 120))));
}

// Added while the player is paused, the picture shows without waiting for
// the play head to move; restyled, as the image panel does, it changes on
// screen at once.
TEST_F(OverlayViews, APictureShowsAtOnceWhilePausedAndFollowsItsStyle)
{
    seek(4.0);
    const std::shared_ptr<KLStyledImageObject> image = redPicture();
    session().addAnnotation(image);
    auto *view = dynamic_cast<KLImageLayerView *>(KLVideoOverlayLayerList::trackViewOf(image->layer()));
    ASSERT_TRUE(view);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return view->showsImage(); })) << "shown while paused";
    const QPointF centre(160, 120);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return qRed(movieAreaPicture().pixel(onScreen(centre))) > 200; }));

    image->setImageOpacity(0.3);
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        const QRgb shown = movieAreaPicture().pixel(onScreen(centre));
        return qRed(shown) < 180 && qGreen(shown) > 70;
    })) << "faded over the grey recording";
    image->setStrokeCheck(true);
    image->setStrokeWidth(6);
    image->setStrokeColor(platform::Color { 0, 0, 1, 1 });
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return view->placement().borderWidth > 0; })) << "the frame line reaches the layer";
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return qBlue(movieAreaPicture().pixel(onScreen(QPointF(160, 120 + 20 + 1)))) > 150; }));
}

// A blue movie dropped on the recording lies on track 1, a picture added
// over it on track 2, a green movie dropped next on track 3: once the play
// head has moved, the picture shows over the blue movie and under the
// green one.
TEST_F(OverlayViews, APictureOnTrackTwoShowsOverTrackOnesClipAndUnderTrackThrees)
{
    const QPointF centre(160, 120);
    const QPointF beside(40, 40);
    const QColor blue(20, 20, 220);
    const QColor green(20, 200, 20);
    const QColor red(230, 20, 20);
    seek(1.0);
    overlay()->didTriggerDragAndDropOfImages({ plainMovie(QStringLiteral("Blue.mov"), blue) }, centre);
    settle();
    ASSERT_EQ(manager().queries().movieClips().size(), 2);
    seek(2.0);
    session().hitObject(centre);
    const std::shared_ptr<KLStyledImageObject> image = redPicture();
    const std::shared_ptr<KLMovieAnnotation> placed = session().addAnnotation(image);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->trackIndex(), 2) << "above the blue movie's track";
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return isNear(colourAt(centre), red) && isNear(colourAt(beside), blue); }))
        << "over the blue movie: " << qPrintable(colourAt(centre).name()) << " " << qPrintable(colourAt(beside).name());

    overlay()->didTriggerDragAndDropOfImages({ plainMovie(QStringLiteral("Green.mov"), green) }, beside);
    settle();
    ASSERT_EQ(manager().queries().movieClips().size(), 3);
    seek(3.0);
    EXPECT_EQ(manager().queries().movieClips().last()->trackIndex(), 3);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return isNear(colourAt(centre), green) && isNear(colourAt(beside), green); }))
        << "under the green movie: " << qPrintable(colourAt(centre).name());
}

// Dropped while the player stands still, a movie shows at once where it
// starts, at the play head, over the recording; the play head stays.
TEST_F(OverlayViews, AMovieDroppedWhilePausedShowsAtOnce)
{
    const QColor blue(20, 20, 220);
    seek(2.0);
    ASSERT_FALSE(mEditor.moviePlayer()->isPlaying());
    overlay()->didTriggerDragAndDropOfImages({ plainMovie(QStringLiteral("Blue.mov"), blue) }, QPointF(160, 120));
    ASSERT_EQ(manager().queries().movieClips().size(), 2);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return isNear(colourAt(QPointF(160, 120)), blue); }))
        << "shown: " << qPrintable(colourAt(QPointF(160, 120)).name());
    EXPECT_NEAR(mMovie->getMovie()->currentTime(), 2.0, 0.01);
}

TEST_F(OverlayViews, TheMaskDimsOutsideACropUndoneAndRedoneFromTheMenu)
{
    const QRectF full = manager().finalProjectBounds();
    const QRectF left(0, 0, 160, 240);
    session().acivateAction(KLVideoEditAction::kCrop);
    const auto crop = std::dynamic_pointer_cast<KLVideoCropCreator>(session().activeTool()->getCreator());
    ASSERT_TRUE(crop && crop->cropAreaObject());
    const std::shared_ptr<KLVideoCropObject> rectangle = crop->cropAreaObject();
    rectangle->setSize(left.size());
    rectangle->moveToLocation(left.center());
    settle();
    // While cropping, the menu's undo and redo are the rectangle's own.
    ASSERT_TRUE(mEditor.shouldEnableUndo());
    mEditor.performUndo();
    EXPECT_EQ(rectangle->cropRect(), full);
    ASSERT_TRUE(mEditor.shouldEnableRedo());
    mEditor.performRedo();
    EXPECT_EQ(rectangle->cropRect(), left);
    crop->applyCrop();
    session().didExecuteEditAction(KLVideoEditAction::kNoTool);
    EXPECT_EQ(manager().finalProjectBounds(), left);
    // Then the crop is one step of the movie's.
    mEditor.performUndo();
    EXPECT_EQ(manager().finalProjectBounds(), full);
    mEditor.performRedo();
    EXPECT_EQ(manager().finalProjectBounds(), left);
    // A picture across the canvas' right edge: the part outside shows at half.
    const std::shared_ptr<KLStyledImageObject> image = redPicture();
    addAt(image, 3.0, 4.0);
    auto *view = dynamic_cast<KLImageLayerView *>(KLVideoOverlayLayerList::trackViewOf(image->layer()));
    ASSERT_TRUE(view);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return view->showsImage(); }));
    settle();
    const QImage picture = movieAreaPicture();
    EXPECT_GT(qRed(picture.pixel(onScreen({ 140, 120 }))), 200);
    EXPECT_NEAR(qRed(picture.pixel(onScreen({ 180, 120 }))), 115, 6);
}

TEST_F(OverlayViews, TheCopyrightToolAddsItsNoticeOnceWhileTheMovieHasNone)
{
    const auto notices = [&] { return manager().queries().copyrightAnnotationObjects().size(); };
    pickTool(KLVideoEditAction::kCopyright);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return notices() == 1; }));
    pickTool(overlaytest::kMarkerTool);
    pickTool(KLVideoEditAction::kCopyright);
    settle();
    EXPECT_EQ(notices(), 1);
}

TEST_F(OverlayViews, InFullScreenTheOverlaysKeysGoToThePlayer)
{
    const auto space = platform::Event::keyEvent(platform::EventType::KeyDown, {}, 0, 0, nullptr, QStringLiteral(" "),
                                                 QStringLiteral(" "), false, 49);
    mEditor.moviePlayer()->enterMoviePlayerIntoFullScreen();
    EXPECT_FALSE(overlay()->commands().isUserInteractionEnabled());
    overlay()->view()->keyDown(space);
    EXPECT_TRUE(mEditor.moviePlayer()->isPlaying()) << "space plays";
    mEditor.moviePlayer()->exitPlayerFromFullScreen();
    EXPECT_TRUE(overlay()->commands().isUserInteractionEnabled());
    mEditor.moviePlayer()->pause();
}

TEST_F(OverlayViews, TheMenusLockAndUnlockTheSelectedAnnotation)
{
    const std::shared_ptr<KLMovieAnnotation> shape = shapeAt(5.0, 3.0);
    QAction item;
    platform::ActionItem::setAction(&item, QStringLiteral("updateLockState:"));
    EXPECT_FALSE(mEditor.validateMenuItem(item)) << "nothing is selected";
    KLAnnotateSelectAction(overlay()->session(), overlay()->session()).executeSelection({ shape->annotation() });
    ASSERT_TRUE(mEditor.validateMenuItem(item));
    mEditor.performAction(QStringLiteral("updateLockState:"), &item);
    EXPECT_TRUE(shape->annotation()->isLocked());
    platform::ActionItem::setTag(&item, 3011);
    mEditor.performAction(QStringLiteral("updateLockState:"), &item);
    EXPECT_FALSE(shape->annotation()->isLocked()) << "the item's unlock tag unlocks";
}
