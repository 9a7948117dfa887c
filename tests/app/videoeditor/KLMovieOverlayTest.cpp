// The annotation overlay over a recording open in the video editor: tools
// picked as the palette picks them, annotations drawn with the mouse on the
// overlay view, living for their span of time on the track above the clip;
// undo and redo of additions, of batch removals and of the crop.
#include "DocumentTestSupport.h"
#include "MovieTestSupport.h"

#include "app/videoeditor/KLMovieOverlayerController.h"
#include "app/videoeditor/KLMoviePlayerController.h"
#include "app/videoeditor/KLVideoEditActionsManager.h"
#include "app/videoeditor/KLVideoEditorNotifications.h"
#include "app/videoeditor/KLVideoEditorViewController.h"

#include "shared/annotations/KLShapeObject.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/interaction/KLBaseTool.h"
#include "shared/interaction/KLImageObjectCreator.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/input/Event.h"
#include "platform/sound/NullAudioOutput.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/MovieClip.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace documenttests;

namespace {

constexpr int kRecordingSeconds = 16;
constexpr quint64 kMarkerTool = 820;

class VideoOverlay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::AudioOutput::setShared(std::make_unique<platform::NullAudioOutput>(QStringLiteral("a test without sound")));
        ASSERT_NO_FATAL_FAILURE(makeRecording());
        KLEngine::sharedEngine().setActiveDocument(mMovie);
        mHost.resize(900, 700);
        mEditor.addToContainerView(&mHost);
        mHost.show();
        mEditor.setDocument(mMovie);
        mEditor.prepareForEditing();
        mEditor.startEditing();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return overlay() && overlay()->view()->isVisible() && !mEditor.isPlaceholderShown(); }));
    }
    void TearDown() override
    {
        mEditor.saveEditing();
        KLEngine::sharedEngine().setActiveDocument(nullptr);
        KLDocumentSerializeService::sharedService()->unloadDocument(mMovie);
        platform::AudioOutput::setShared(nullptr);
    }

    void makeRecording()
    {
        const QString bundle = mOrganizer.videosPath() + QStringLiteral("/Grey.pixmosa");
        ASSERT_TRUE(QDir().mkpath(bundle + QStringLiteral("/Original")));
        testsupport::MovieClip clip;
        clip.size = { 320, 240 };
        clip.framesPerSecond = 5;
        clip.frameCount = 5 * kRecordingSeconds;
        clip.paint = [](QImage &picture, int) { picture.fill(QColor(128, 128, 128)); };
        ASSERT_EQ(testsupport::writeMovieClip(bundle + QStringLiteral("/Original/Grey.mov"), clip), QString());
        mMovie = std::make_shared<KLMovieDocument>();
        mMovie->readSummary(bundle);
        mMovie->setDocumentName(QStringLiteral("Grey"));
        mMovie->setDocumentMediaType(kMovieMediaType);
        mMovie->setMovieName(QStringLiteral("Grey.mov"));
        ASSERT_TRUE(isLibraryResultSuccess(mOrganizer.addDocument(mMovie)));
        ASSERT_TRUE(KLDocumentSerializeService::sharedService()->loadDocumentSynchronously(mMovie));
    }

    KLMovieOverlayerController *overlay() const { return mEditor.moviePlayer() ? mEditor.moviePlayer()->overlay() : nullptr; }
    KLVideoEditActionsManager &session() const { return *overlay()->session(); }
    KLMovieTimeManager &manager() const { return *mMovie->getMovie()->timeManager(); }
    void seek(double seconds)
    {
        mMovie->getMovie()->setMovieTime(seconds);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return std::abs(mMovie->getMovie()->currentTime() - seconds) < 0.01; }));
        settle();
    }
    // A press, drags and the release on the overlay view, at canvas points.
    void drag(const QPointF &from, const QPointF &to)
    {
        KLVideoEditorView &view = *overlay()->view();
        const auto send = [&](platform::EventType type, const QPointF &canvas) {
            const QPointF window = view.convertPointToWindow(view.translatePointFromDocument(canvas));
            const platform::Event event = platform::Event::mouseEvent(type, window, 0, 0.0, nullptr);
            if (type == platform::EventType::LeftMouseDown)
                view.mouseDown(event);
            else if (type == platform::EventType::LeftMouseDragged)
                view.mouseDragged(event);
            else
                view.mouseUp(event);
        };
        send(platform::EventType::LeftMouseDown, from);
        for (int step = 1; step <= 4; ++step)
            send(platform::EventType::LeftMouseDragged, from + (to - from) * step / 4);
        send(platform::EventType::LeftMouseUp, to);
        settle();
    }
    void pickTool(quint64 tool)
    {
        platform::NotificationCenter::defaultCenter().post(kKLToolDidExecuteNotification, nullptr,
                                                           { { kToolActionIdKey, qulonglong(tool) } });
    }
    // A rectangle on the timeline from `start` for `length` seconds.
    std::shared_ptr<KLMovieAnnotation> shapeAt(double start, double length)
    {
        seek(start);
        auto shape = std::make_shared<KLShapeObject>();
        shape->moveToLocation(QPointF(40, 40));
        shape->setSize(QSizeF(60, 40));
        const std::shared_ptr<KLMovieAnnotation> timed = session().addAnnotation(shape);
        timed->setStartTime(start, start + length);
        return timed;
    }
    // The pixels of the player's picture as dark as the marker's outline (the
    // recording is grey, the area around it dark grey).
    int markedPixels() const
    {
        settle();
        QWidget *content = mEditor.moviePlayer()->contentView();
        const QWidget *movieArea = overlay()->view()->parentWidget();
        const QPixmap whole = content->grab();
        const qreal scale = whole.devicePixelRatio();
        const QRect area(movieArea->mapTo(content, QPoint()) * scale, movieArea->size() * scale);
        const QImage picture = whole.toImage().copy(area);
        if (qEnvironmentVariableIsSet("OVERLAY_SHOTS"))
            picture.save(qEnvironmentVariable("OVERLAY_SHOTS") + QStringLiteral("/shot%1.png").arg(mEditor.moviePlayer()->movie()->currentTime()));
        int marked = 0;
        for (int y = 0; y < picture.height(); y += 2)
            for (int x = 0; x < picture.width(); x += 2) {
                marked += qGray(picture.pixel(x, y)) < 16 ? 1 : 0;
            }
        return marked;
    }
    bool isShown(const std::shared_ptr<KLMovieAnnotation> &annotation) const
    {
        return session().annotations().contains(annotation->annotation());
    }

    TestOrganizer mOrganizer;
    std::shared_ptr<KLMovieDocument> mMovie;
    QWidget mHost;
    KLVideoEditorViewController mEditor;
};

} // namespace

TEST_F(VideoOverlay, AMarkerDrawnAtTwoSecondsLivesTenSecondsAboveTheClipAndUndoes)
{
    seek(2.0);
    pickTool(kMarkerTool);
    ASSERT_EQ(session().activeEditAction(), kMarkerTool);
    ASSERT_TRUE(session().activeTool() && session().activeTool()->getCreator()) << "the marker tool's creator";
    const QRectF canvas = manager().finalProjectBounds();
    drag(canvas.center() - QPointF(60, 30), canvas.center() + QPointF(60, 30));

    const KLMovieAnnotationList annotations = manager().queries().timeEditableAnnotations();
    ASSERT_EQ(annotations.size(), 1);
    const std::shared_ptr<KLMovieAnnotation> marker = annotations.first();
    EXPECT_EQ(marker->type(), 2u);
    EXPECT_DOUBLE_EQ(marker->start(), 2.0);
    EXPECT_DOUBLE_EQ(marker->end(), 12.0);
    EXPECT_EQ(marker->trackIndex(), manager().queries().movieClips().first()->trackIndex() + 1);
    EXPECT_EQ(marker->annotation()->toolId(), QString::number(kMarkerTool));

    for (const auto &[time, shown] : { std::pair { 3.0, true }, { 11.0, true }, { 1.0, false }, { 13.0, false } }) {
        seek(time);
        EXPECT_EQ(isShown(marker), shown) << time;
        EXPECT_EQ(markedPixels() > 20, shown) << "drawn over the video at " << time;
    }

    mEditor.undoManager()->undo();
    EXPECT_TRUE(manager().queries().timeEditableAnnotations().isEmpty()) << "undo removes it";
    mEditor.undoManager()->redo();
    ASSERT_EQ(manager().queries().timeEditableAnnotations().size(), 1) << "redo brings it back";
    EXPECT_EQ(manager().queries().timeEditableAnnotations().first(), marker);
    EXPECT_DOUBLE_EQ(marker->start(), 2.0);
}

// Two of the three are not shown at the time of the removal; each comes back.
TEST_F(VideoOverlay, UndoingABatchRemovalBringsBackEveryAnnotationShownOrNot)
{
    const std::shared_ptr<KLMovieAnnotation> early = shapeAt(1.0, 2.0);
    const std::shared_ptr<KLMovieAnnotation> late = shapeAt(10.0, 2.0);
    const std::shared_ptr<KLMovieAnnotation> now = shapeAt(6.0, 2.0);
    settle();
    ASSERT_TRUE(isShown(now));
    ASSERT_FALSE(isShown(early));
    ASSERT_FALSE(isShown(late));

    session().removal().removeMovieAnnotations({ early, late, now });
    settle();
    EXPECT_TRUE(manager().queries().timeEditableAnnotations().isEmpty());
    mEditor.undoManager()->undo();
    const KLMovieAnnotationList back = manager().queries().timeEditableAnnotations();
    EXPECT_EQ(back.size(), 3);
    for (const auto &annotation : { early, late, now })
        EXPECT_TRUE(back.contains(annotation));
    mEditor.undoManager()->redo();
    EXPECT_TRUE(manager().queries().timeEditableAnnotations().isEmpty()) << "redo removes all three again";
}

TEST_F(VideoOverlay, ASelectionOutsideItsTimeStaysUnderneathAndShowsAgain)
{
    const std::shared_ptr<KLMovieAnnotation> shape = shapeAt(5.0, 3.0);
    KLAnnotateSelectAction(overlay()->session(), overlay()->session()).executeSelection({ shape->annotation() });
    EXPECT_EQ(session().selectedAnnotations(), KLAnnotationObjects { shape->annotation() });
    seek(9.0);
    EXPECT_TRUE(session().selectedAnnotations().isEmpty());
    EXPECT_TRUE(shape->annotation()->selectionState()) << "still selected underneath";
    seek(6.0);
    EXPECT_EQ(session().selectedAnnotations(), KLAnnotationObjects { shape->annotation() });
}

// A seek hides the views that show nothing then, never the overlay's own;
// the next tick shows them all again.
TEST_F(VideoOverlay, ASeekHidesTheViewsWithNothingToShow)
{
    const std::shared_ptr<KLMovieAnnotation> shape = shapeAt(5.0, 3.0);
    settle();
    QWidget *view = KLVideoOverlayLayerList::widgetOf(shape->annotation()->layer());
    ASSERT_TRUE(view);
    ASSERT_NE(view, overlay()->view()) << "the annotation has its track's view";
    overlay()->willSeekAtTime(8.0);
    EXPECT_TRUE(view->isVisible()) << "it ends at 8 s to the millisecond";
    overlay()->willSeekAtTime(9.0);
    EXPECT_FALSE(view->isVisible());
    EXPECT_TRUE(overlay()->view()->isVisible());
    overlay()->didPlayAtTime();
    EXPECT_TRUE(view->isVisible());
}

TEST_F(VideoOverlay, ACropUndoneCanBeRedone)
{
    const QRectF full = manager().finalProjectBounds();
    const QRectF cropped(10, 10, 200, 150);
    overlay()->commands().applyCrop(true, cropped);
    EXPECT_EQ(manager().finalProjectBounds(), cropped);
    mEditor.undoManager()->undo();
    EXPECT_EQ(manager().finalProjectBounds(), full);
    ASSERT_TRUE(mEditor.undoManager()->canRedo());
    mEditor.undoManager()->redo();
    EXPECT_EQ(manager().finalProjectBounds(), cropped);
}

TEST_F(VideoOverlay, ReturnAndKeypadEnterAreClaimedInCropModeOnly)
{
    const auto key = [](int code) {
        return platform::Event::keyEvent(platform::EventType::KeyDown, {}, 0, 0, nullptr, QString(), QString(), false, code);
    };
    EXPECT_FALSE(overlay()->commands().doesHandlesKeyDownEvent(key(36)));
    session().acivateAction(KLVideoEditAction::kCrop);
    EXPECT_TRUE(overlay()->commands().doesHandlesKeyDownEvent(key(36)));
    EXPECT_TRUE(overlay()->commands().doesHandlesKeyDownEvent(key(76)));
    EXPECT_FALSE(overlay()->commands().doesHandlesKeyDownEvent(key(49)));
}

TEST_F(VideoOverlay, AMovieDroppedBecomesAClipOnANewTopTrackFromThePlayHead)
{
    const QString dropped = mOrganizer.videosPath() + QStringLiteral("/Dropped.mov");
    testsupport::MovieClip clip;
    ASSERT_EQ(testsupport::writeMovieClip(dropped, clip), QString());
    seek(3.0);
    const qint64 tracks = manager().compositions().numberOfTracks();
    movietest::NotificationCounter added({ kKLTimelineActionExecutionNotification });
    overlay()->didTriggerDragAndDropOfImages({ dropped }, QPointF(10, 10));
    settle();
    const KLClipList clips = manager().queries().movieClips();
    ASSERT_EQ(clips.size(), 2);
    const auto made = std::find_if(clips.begin(), clips.end(), [](const auto &each) { return each->trackIndex() != 0; });
    ASSERT_NE(made, clips.end());
    EXPECT_EQ((*made)->trackIndex(), tracks);
    EXPECT_DOUBLE_EQ((*made)->start(), 3.0);
    EXPECT_EQ(added.count(kKLTimelineActionExecutionNotification), 1);
    mEditor.undoManager()->undo();
    EXPECT_EQ(manager().queries().movieClips().size(), 1) << "one step of undo";
}
