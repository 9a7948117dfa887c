// The live preview's rules that need no pictures: the clip player's time at
// the main player's, the length of a preview frame, the hit test of an
// empty preview, and the stack of track views and overlay views.
#include "MovieTestSupport.h"

#include "app/videoeditor/KLCustomTrackView.h"
#include "app/videoeditor/KLPlayerViewStack.h"
#include "app/videoeditor/KLVideoPlayerComposer.h"

#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"

#include "platform/av/Composition.h"
#include "platform/av/MediaAsset.h"
#include "platform/sound/NullAudioOutput.h"
#include "testsupport/ManualClock.h"

#include <QWidget>
#include <gtest/gtest.h>

using platform::MediaTime;

// Every time maps exactly, also below 0.6 s at the model's time scale of 600.
TEST(KLVideoPlayerComposer, TheClipTimeIsTheProjectTimeLessTheClipsOffsetAtEveryTime)
{
    const struct
    {
        double project;
        double offset;
        MediaTime clip;
    } cases[] = {
        { 0.0, 0.0, MediaTime(0, 600) },
        { 0.3, 0.0, MediaTime(180, 600) },
        { 0.6, 0.0, MediaTime(360, 600) },
        { 0.0, 2.0, MediaTime(-1200, 600) },
        { 0.3, 2.0, MediaTime(-1020, 600) },
        { 0.6, 0.25, MediaTime(210, 600) },
        { 5.5, 2.0, MediaTime(2100, 600) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLVideoPlayerComposer::clipTime(MediaTime::fromSeconds(c.project, 1000), c.offset), c.clip)
            << c.project << " − " << c.offset;
}

// 29.97 frames a second last 1001/30000 s each, not 1/29 s; a track that
// tells no frame takes the composition's default.
TEST(KLVideoPlayerComposer, APreviewFrameLastsAsLongAsAFrameOfTheClipsVideo)
{
    const auto compositionWith = [](MediaTime frame, double rate) {
        platform::MediaTrack source;
        source.kind = platform::MediaKind::Video;
        source.duration = MediaTime(10, 1);
        source.minFrameDuration = frame;
        source.nominalFrameRate = rate;
        source.naturalSize = QSize(64, 48);
        platform::Composition composition;
        const int track = composition.addTrack(platform::MediaKind::Video);
        composition.track(track)->insertTimeRange({ MediaTime(0), MediaTime(10, 1) },
                                                  std::make_shared<const platform::MediaAsset>(QStringLiteral("/nowhere.mov")), source,
                                                  MediaTime(0));
        return composition;
    };
    EXPECT_EQ(KLVideoPlayerComposer::previewFrameDuration(compositionWith(MediaTime(1001, 30000), 29.97)), MediaTime(1001, 30000));
    EXPECT_EQ(KLVideoPlayerComposer::previewFrameDuration(compositionWith(MediaTime(0), 0.0)),
              platform::VideoComposition::fromProperties(compositionWith(MediaTime(0), 0.0)).frameDuration);
    EXPECT_EQ(KLVideoPlayerComposer::previewFrameDuration(platform::Composition()), MediaTime(1, 30));
}

TEST(KLVideoPlayerComposer, AnEmptyPreviewIsHitNowhereAndStillHasATrackViewPerTrack)
{
    const std::shared_ptr<movietest::TestMovie> movie = movietest::TestMovie::make();
    movie->manager().addTimelineObject(std::static_pointer_cast<KLTimelineObject>(movietest::annotationOf(0, 5, 1)));
    testsupport::ManualClock clock;
    platform::NullAudioOutput output(QStringLiteral("a test without sound"));
    KLVideoPlayerComposer composer(clock, output);
    composer.setTimeManager(movie->timeManager());
    composer.initializePlayerLayer(nullptr, QRectF(0, 0, 400, 300));
    ASSERT_EQ(composer.playerViews().size(), 2);
    EXPECT_EQ(composer.playerViews().at(1)->trackIndex(), 1);
    for (const QPointF point : { QPointF(200, 150), QPointF(0, 0), QPointF(-10, 500) })
        EXPECT_FALSE(composer.hitTest(point)) << point.x() << ", " << point.y();
}

namespace {

class TestOverlay : public KLMovieOverlayLayers
{
public:
    QList<KLOverlayLayerView> viewLayers() const override { return layers; }
    QWidget *maskView() const override { return mask; }
    QWidget *selectionView() const override { return selection; }
    void didUpdateZoomFactor() override { ++zoomUpdates; }
    void didUpdateOverlayFrames() override { ++frameUpdates; }

    QList<KLOverlayLayerView> layers;
    QWidget *mask = nullptr;
    QWidget *selection = nullptr;
    int zoomUpdates = 0;
    int frameUpdates = 0;
};

QStringList stackOf(const QWidget &container)
{
    QStringList names;
    for (QObject *child : container.children())
        if (auto *widget = qobject_cast<QWidget *>(child); widget && !widget->objectName().isEmpty())
            names.append(widget->objectName());
    return names;
}

} // namespace

// Players of tracks 0 and 2 with overlay layers on tracks 0 to 3: each
// track's layers right above its player, those of a track without one
// between the neighbours, the effect view above every track, then the mask
// and the selection.
TEST(KLPlayerViewStack, TrackViewsAndOverlayViewsStackInTrackOrder)
{
    QWidget container;
    container.resize(1000, 600);
    const auto named = [&](const QString &name) {
        auto *view = new QWidget;
        view->setObjectName(name);
        return view;
    };
    KLCustomTrackView player0(0), player2(2);
    player0.setObjectName(QStringLiteral("player 0"));
    player2.setObjectName(QStringLiteral("player 2"));
    TestOverlay overlay;
    for (qint64 track : { 3, 1, 0, 2 })
        overlay.layers.append({ named(QStringLiteral("layers %1").arg(track)), track, false });
    overlay.layers.append({ named(QStringLiteral("blur")), 0, true });
    overlay.mask = named(QStringLiteral("mask"));
    overlay.selection = named(QStringLiteral("selection"));

    QRectF laidOut;
    double zoom = 0;
    KLPlayerViewStack::Sources sources;
    sources.playerViews = [&] { return QList<KLCustomTrackView *> { &player0, &player2 }; };
    sources.didLayOut = [&](const QRectF &bounds) { laidOut = bounds; };
    sources.overlay = &overlay;
    sources.movieDimension = [] { return QSizeF(1920, 1080); };
    sources.canvasRect = [] { return QRectF(0, 0, 1920, 1080); };
    sources.setZoomFactor = [&](double factor) { zoom = factor; };
    testsupport::ManualClock clock;
    KLPlayerViewStack stack(std::move(sources), clock);
    stack.addOverlayToContainerView(&container, false);
    EXPECT_EQ(stackOf(container), (QStringList { "player 0", "layers 0", "layers 1", "player 2", "layers 2", "layers 3", "blur", "mask", "selection" }));
    EXPECT_EQ(player2.geometry(), container.rect());
    EXPECT_EQ(laidOut, QRectF(0, 0, 1000, 600));
    EXPECT_EQ(overlay.zoomUpdates, 1);

    // Built again, views already in place keep it, and player views come to the front.
    stack.addOverlayToContainerView(&container, false);
    EXPECT_EQ(stackOf(container).mid(0, 4), (QStringList { "layers 0", "layers 1", "layers 2", "layers 3" }));
    stack.setContainerView(&container);
    stack.rearrangeViewLayers();
    EXPECT_EQ(stackOf(container).first(), QStringLiteral("player 0"));

    // 980 points of canvas (the margin off both sides) for 1920: the zoom factor.
    EXPECT_NEAR(zoom, 980.0 / 1920.0 * container.devicePixelRatioF(), 1e-9);
    for (QWidget *view : { overlay.mask, overlay.selection })
        delete view;
    for (const KLOverlayLayerView &layer : overlay.layers)
        delete layer.view.data();
}

// A resize keeps the layout; the stack is built once, 0.3 s after the last resize.
TEST(KLPlayerViewStack, AStreamOfResizesRebuildsOnce300msAfterTheLast)
{
    QWidget container;
    KLCustomTrackView player(0);
    TestOverlay overlay;
    KLPlayerViewStack::Sources sources;
    sources.playerViews = [&] { return QList<KLCustomTrackView *> { &player }; };
    sources.didLayOut = [](const QRectF &) {};
    sources.overlay = &overlay;
    testsupport::ManualClock clock;
    KLPlayerViewStack stack(std::move(sources), clock);
    stack.setContainerView(&container);
    container.resize(300, 300);
    container.show();
    EXPECT_EQ(overlay.frameUpdates, 1) << "shown for the first time, laid out at once";
    EXPECT_EQ(player.geometry(), QRect(0, 0, 300, 300));
    for (int step = 0; step < 5; ++step) {
        container.resize(400 + 10 * step, 300);
        clock.advance(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(overlay.frameUpdates, 1);
    clock.advance(std::chrono::milliseconds(200));
    EXPECT_EQ(overlay.frameUpdates, 2);
    EXPECT_EQ(player.geometry(), QRect(0, 0, 440, 300));
    player.setParent(nullptr);
}

// In full screen the movie area is the movie letterboxed into the screen:
// 16:9 on 4:3 is the full width and three quarters of the height, centred.
TEST(KLPlayerViewStack, FullScreenLetterboxesTheMovie)
{
    KLPlayerViewStack::Sources sources;
    sources.movieDimension = [] { return QSizeF(1600, 900); };
    testsupport::ManualClock clock;
    const KLPlayerViewStack stack(std::move(sources), clock);
    EXPECT_EQ(stack.movieArea(QRectF(0, 0, 1024, 768), true), QRectF(0, 96, 1024, 576));
    EXPECT_EQ(stack.movieArea(QRectF(0, 0, 1024, 768), false), QRectF(0, 0, 1024, 768));
    EXPECT_DOUBLE_EQ(KLPlayerViewStack::zoomFactor(QRectF(0, 0, 1920, 1080), QRectF(0, 0, 980, 1000), 2.0), 2.0 * 960 / 1920);
}
