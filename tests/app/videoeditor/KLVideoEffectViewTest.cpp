// The blur over the playing video: when a track's effect drawing draws
// again, and what it draws over the frames of a real clip.
#include "MovieTestSupport.h"

#include "app/videoeditor/KLAnimationUtility.h"
#include "app/videoeditor/KLEffectDataSource.h"
#include "app/videoeditor/KLEffectLayer.h"
#include "app/videoeditor/KLLegacyEffectLayer.h"
#include "app/videoeditor/KLOverlayFrameSource.h"
#include "app/videoeditor/KLOverlayViews.h"
#include "app/videoeditor/KLVideoEffectView.h"
#include "app/videoeditor/KLVideoMaskView.h"

#include "shared/annotations/KLBlur.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movierender/KLMovieImageGenerationPool.h"

#include "platform/av/PlayerItem.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/sound/NullAudioOutput.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/MovieClip.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The blur starts as a unit square at the origin and gets its place from the centre and its size
// separately. QRectF(100, 60, 120, 120) becomes a blur centred on (160, 120) with a size of 120 ×
// 120.
std::shared_ptr<KLBlur> blurOver(const QRectF &rect)
{
    const std::shared_ptr<KLBlur> blur = KLBlur::withRect(KLDrawableObject::unitRectAtOrigin());
    blur->moveToLocation(rect.center());
    blur->setSize(rect.size());
    return blur;
}

// A data source whose answers are plain fields, so a test can change one condition between two
// draws and see what the layer makes of it. The default null frame stands for a player that has
// delivered no picture yet, and calls keeps the order of the brackets around a draw.
class FakeSource : public KLEffectDataSource
{
public:
    QImage frame;
    QList<std::shared_ptr<KLBlur>> blurs;
    bool dirty = false;
    int frameCalls = 0;
    QStringList calls;

    QImage currentFrame(qint64) override
    {
        // Counted even when the frame is null, so a count of 0 proves that the layer did not ask
        // at all.
        ++frameCalls;
        return frame;
    }
    bool needsUpdateEffect() const override { return dirty; }
    void willUpdateEffect() override { calls << QStringLiteral("will"); }
    void didUpdateEffect() override { calls << QStringLiteral("did"); }
    QList<std::shared_ptr<KLBlur>> blurObjects(qint64) const override { return blurs; }
    QRectF cropRect() const override { return QRectF(0, 0, 320, 240); }
};

// What the layer shows over the bounds.
QImage rendered(KLEffectLayer &layer, const QRectF &bounds)
{
    QImage image(bounds.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size has undefined pixels. The tests read alpha 0 as "nothing drawn
    // here", so the picture has to start transparent.
    image.fill(Qt::transparent);
    platform::GraphicsContext context(&image);
    // display() takes no context argument; the layer's drawing reaches the image through this
    // scope, which must stay open during the call.
    platform::GraphicsContext::Scope scope(context);
    layer.display(bounds, 1.0);
    return image;
}

QImage stripes(const QColor &colour)
{
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    // Bars 2 pixels wide with 2 black pixels between them, from x = 100 to the last bar at 216, in
    // rows 60 to 179. They lie within the 120 × 120 region that the tests blur.
    for (int x = 100; x < 220; x += 4)
        painter.fillRect(QRect(x, 60, 2, 120), colour);
    return picture;
}

} // namespace

// One layer goes through all the steps, and each expectation depends on what the draws before it
// left cached, so the steps can't be reordered or split.
TEST(KLEffectLayer, DrawsAgainOnlyForANewFrameADirtyBlurOrNewBounds)
{
    // Declared before the layer, which is given its address, so the source is destroyed after it.
    FakeSource source;
    KLEffectLayer layer;
    layer.setDataSource(&source);
    const QRectF bounds(0, 0, 320, 240);

    // No blur: no frame is asked for, and the drawing lets its context go.
    EXPECT_FALSE(layer.canDraw(bounds));
    EXPECT_EQ(source.frameCalls, 0);
    layer.draw(bounds, 1.0);
    EXPECT_FALSE(layer.hasRenderingContext());
    EXPECT_TRUE(source.calls.isEmpty());

    // A blur without a frame yet: the draw is still bracketed.
    source.blurs = { blurOver(QRectF(100, 60, 120, 120)) };
    layer.draw(bounds, 1.0);
    EXPECT_EQ(source.calls, QStringList({ "will", "did" }));
    EXPECT_TRUE(layer.contents().isEmpty());
    // Changed bounds alone are no reason to draw: with no frame cached there is nothing to draw
    // again.
    EXPECT_FALSE(layer.canDraw(QRectF(0, 0, 200, 100))) << "new bounds without a frame cached";

    source.frame = stripes(Qt::white);
    EXPECT_TRUE(layer.canDraw(bounds)) << "a new frame";
    // This draw makes the frame and the bounds the current ones. The checks below then change one
    // condition at a time against them.
    layer.draw(bounds, 1.0);
    EXPECT_TRUE(layer.hasRenderingContext());
    EXPECT_EQ(layer.contents().size(), 1);
    EXPECT_FALSE(layer.canDraw(bounds)) << "the same frame, nothing dirty";
    source.dirty = true;
    EXPECT_TRUE(layer.canDraw(bounds)) << "a dirty blur";
    source.dirty = false;
    // The last draw was for 320 × 240, so 400 × 300 counts as new although the frame is the same
    // and no blur is dirty.
    EXPECT_TRUE(layer.canDraw(QRectF(0, 0, 400, 300))) << "new bounds with a frame cached";

    // The blurs go: the context and the picture with them.
    source.blurs.clear();
    layer.draw(bounds, 1.0);
    EXPECT_FALSE(layer.hasRenderingContext());
    EXPECT_TRUE(layer.contents().isEmpty());
}

TEST(KLEffectLayer, ANewFrameOfAnyOverlayAsksEveryLayerForDisplay)
{
    KLEffectLayer first;
    KLEffectLayer second;
    int asked = 0;
    first.setNeedsDisplayHandler([&] { ++asked; });
    second.setNeedsDisplayHandler([&] { ++asked; });
    // Only the address is used, as a sender that neither layer knows. Both handlers run all the
    // same, so the layers don't filter by sender, and they run inside post(), as no event loop
    // turns before the count is read.
    const int someOverlay = 0;
    platform::NotificationCenter::defaultCenter().post(kPlayerOutputMediaChangedNotification, &someOverlay);
    EXPECT_EQ(asked, 2);
}

TEST(KLLegacyEffectLayer, BlursEveryDisplayAndBracketsADrawWithoutAFrame)
{
    FakeSource source;
    source.blurs = { blurOver(QRectF(100, 60, 120, 120)) };
    KLLegacyEffectLayer layer;
    layer.setDataSource(&source);
    QImage picture(320, 240, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The inner block ends the scope and the context before the pixels are read below.
        platform::GraphicsContext context(&picture);
        platform::GraphicsContext::Scope scope(context);
        layer.display(QRectF(0, 0, 320, 240), 1.0);
        EXPECT_EQ(source.calls, QStringList({ "will", "did" }));
        // The brackets were checked for the display without a frame; from here the second display
        // has a picture to blur. Both displays paint into the same image.
        source.frame = stripes(Qt::white);
        layer.display(QRectF(0, 0, 320, 240), 1.0);
    }
    // x = 50 lies left of the region, which spans 100 to 220, and stays transparent. x = 150 lies
    // inside and is opaque.
    EXPECT_EQ(qAlpha(picture.pixel(50, 120)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(150, 120)), 255);
}

// A 320 × 240 clip whose bar code (white or coloured bars on black) takes
// the colour of each second; a blur over the bar code at 0–2 s.
class LiveBlur : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::MovieClip clip;
        clip.size = { 320, 240 };
        clip.frameCount = 20;
        // Frames 0 to 9 get red bars and 10 to 19 green ones, so a sample from each half tells
        // which frame was blurred. The assignment replaces the given picture, hence stripes() must
        // match the clip's size.
        clip.paint = [](QImage &picture, int index) {
            picture = stripes(index < 10 ? QColor(230, 30, 30) : QColor(30, 230, 30));
        };
        const QString path = mFolder.filePath(QStringLiteral("bars.mp4"));
        ASSERT_EQ(testsupport::writeMovieClip(path, clip), QString());
        const auto movieClip = KLMovieClip::movieClipWithAsset(std::make_shared<KLAsset>(path, KLAsset::kVideoAsset));
        manager().addTimelineObject(movieClip);
        auto annotation = std::make_shared<KLMovieAnnotation>();
        annotation->setAnnotation(blurOver(QRectF(100, 60, 120, 120)));
        annotation->setStart(0);
        annotation->setDuration(2);
        manager().addTimelineObject(annotation);
        movietest::settle();
        // The clip and the annotation are on the timeline and settled before the source gets the
        // time manager and builds its outputs. The view comes last, when there is something to
        // show.
        mSource.setTimeManager(mMovie->timeManager());
        mSource.updatePlayerOutput();
        mView.resize(320, 240);
        mView.setDataSource(&mSource);
    }

    KLMovieTimeManager &manager() const { return mMovie->manager(); }

    // The effect picture once the frame of the time has come.
    QImage blurredAt(double seconds)
    {
        // The model's time, the composition for that time and the player item are moved one after
        // the other; the picture depends on all three standing at the same second.
        mMovie->setMovieTime(seconds);
        manager().refresh().updateComposition(seconds);
        mSource.playerItem()->seekToTime(platform::MediaTime::fromSeconds(seconds, 1000));
        KLEffectLayer &layer = mView.effectLayer();
        // After a seek the layer may still hold the picture of the earlier time. Only a higher
        // draw count shows that the contents belong to a new draw.
        const int before = layer.drawCount();
        QImage shown;
        EXPECT_TRUE(testsupport::processEventsUntil([&] {
            // Rendering is part of the polling, since displaying the layer is what makes it draw
            // once a frame has arrived. On a time-out the last rendering is returned and the
            // expectation fails.
            shown = rendered(layer, mView.bounds());
            return layer.drawCount() > before && !layer.contents().isEmpty();
        }));
        return shown;
    }

    QTemporaryDir mFolder;
    std::shared_ptr<movietest::TestMovie> mMovie = movietest::TestMovie::make({ 320, 240 });
    // Members are destroyed in reverse order: the view goes before the source it points to, and
    // the source before the output it was built with.
    platform::NullAudioOutput mOutput { QStringLiteral("a test without sound") };
    KLOverlayFrameSource mSource { platform::Clock::steady(), mOutput };
    KLVideoEffectView mView;
};

TEST_F(LiveBlur, TheBlurCoversExactlyItsRegionAndFollowsTheFrame)
{
    const QImage red = blurredAt(0.5);
    ASSERT_FALSE(red.isNull());
    // Nothing outside the region; inside it no sharp bar edges are left.
    for (const QPoint outside : { QPoint(98, 120), QPoint(222, 120), QPoint(150, 57), QPoint(150, 182) })
        EXPECT_EQ(qAlpha(red.pixel(outside)), 0) << outside.x() << "," << outside.y();
    int lowest = 255, highest = 0;
    // The samples keep 30 pixels away from the region's left and right edges, so only the blurred
    // bars count. Sharp bars would swing between black and a red of about 230, far beyond the 40
    // allowed.
    for (int x = 130; x < 190; ++x) {
        EXPECT_EQ(qAlpha(red.pixel(x, 120)), 255);
        lowest = std::min(lowest, qRed(red.pixel(x, 120)));
        highest = std::max(highest, qRed(red.pixel(x, 120)));
    }
    EXPECT_LT(highest - lowest, 40) << "the bars are blurred";
    EXPECT_GT(qRed(red.pixel(160, 120)), qGreen(red.pixel(160, 120)) + 50);
    EXPECT_TRUE(mSource.updateDelay().has_value()) << "the first draw measures its time";

    // 1.5 s is still within the annotation's 2 s but in the green half of the clip, so a picture
    // kept from the first call would fail here.
    const QImage green = blurredAt(1.5);
    EXPECT_GT(qGreen(green.pixel(160, 120)), qRed(green.pixel(160, 120)) + 50) << "the blur follows the frame";
}

TEST_F(LiveBlur, OnlyANewPreviewItemBuildsTheTrackOutputsAgain)
{
    KLTrackFrameOutput *output = mSource.trackOutput(0);
    ASSERT_NE(output, nullptr);
    // The player item is the same as in SetUp, so the output must be the same object, which the
    // pointer comparison shows. The single clip gives one track, hence no output at index 1.
    mSource.updatePlayerOutput();
    EXPECT_EQ(mSource.trackOutput(0), output);
    EXPECT_EQ(mSource.trackOutput(1), nullptr);
}

TEST(KLAnimationUtility, ReturnsOnlyOnceTheViewHasMovedTheWholeWay)
{
    QWidget view;
    QElapsedTimer elapsed;
    elapsed.start();
    KLAnimationUtility::moveView(&view, QRect(0, 0, 10, 10), QRect(100, 0, 10, 10), 0.1, 30);
    // The timer starts before the call and 0.1 s is 100 ms, so a call that returned while the view
    // was still moving would fail here.
    EXPECT_GE(elapsed.elapsed(), 100);
    EXPECT_EQ(view.geometry(), QRect(100, 0, 10, 10));
}

TEST(KLOverlayViews, MakesTheOverlaysViewsAndTheBlurBeingDrawnShowsOnEveryTrack)
{
    const std::shared_ptr<movietest::TestMovie> movie = movietest::TestMovie::make();
    platform::NullAudioOutput output(QStringLiteral("a test without sound"));
    KLOverlayViews views(movie->timeManager(), platform::Clock::steady(), output, std::make_shared<KLMovieImageGenerationPool>());
    // This blur is never added to the timeline; the callback given to the effect view is the only
    // way it can reach the frame source.
    const std::shared_ptr<KLBlur> pending = blurOver(QRectF(10, 10, 50, 50));
    // The test owns the returned views. They are declared after the factory and so are deleted
    // before it.
    const std::unique_ptr<QWidget> effect(views.effectView([&] { return KLAnnotationObject(pending); }));
    const std::unique_ptr<QWidget> image(views.imageAnnotationView(nullptr));
    const std::unique_ptr<QWidget> mask(views.maskView([] { return QPainterPath(); }));
    ASSERT_TRUE(dynamic_cast<KLOverlayTrackView *>(effect.get()));
    EXPECT_EQ(dynamic_cast<KLOverlayTrackView *>(effect.get())->overlayKind(), KLOverlayTrackView::Kind::Effect);
    ASSERT_TRUE(dynamic_cast<KLOverlayTrackView *>(image.get()));
    EXPECT_EQ(dynamic_cast<KLOverlayTrackView *>(image.get())->overlayKind(), KLOverlayTrackView::Kind::Image);
    EXPECT_TRUE(dynamic_cast<KLVideoMaskView *>(mask.get()));
    EXPECT_EQ(views.frameSource().blurObjects(0), QList<std::shared_ptr<KLBlur>>({ pending }));
    EXPECT_EQ(views.frameSource().blurObjects(4), QList<std::shared_ptr<KLBlur>>({ pending }));
}
