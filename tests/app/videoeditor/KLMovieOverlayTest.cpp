// The annotation overlay over a recording open in the video editor: tools
// picked as the palette picks them, annotations drawn with the mouse on the
// overlay view, living for their span of time on the track above the clip;
// undo and redo of additions, of batch removals and of the crop; pictures
// and movies dropped on it, and files refused with the reason; its selection
// shared with the timeline's.
#include "OverlayTestSupport.h"

#include "app/timeline/KLTimelineTracksView.h"
#include "app/timeline/KLTimelineViewController.h"
#include "app/timeline/markmode/KLTimelineMarkMode.h"
#include "app/timeline/markmode/KLVideoMarkModeAction.h"

#include "shared/annotations/KLStraightArrow.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/timeline/KLTimelineEditing.h"

#include "shared/textediting/KLTextEditorView.h"

#include "platform/ui/DraggingInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTest>
#include <QToolTip>
#include <QUrl>

namespace {
using VideoOverlay = overlaytest::OverlayFixture;
using overlaytest::kMarkerTool;
using namespace documenttests;
} // namespace

// One drag makes the marker, and the rest of the test moves the play head in and out of its span
// before taking the addition back and forth through the undo manager.
TEST_F(VideoOverlay, AMarkerDrawnAtTwoSecondsLivesTenSecondsAboveTheClipAndUndoes)
{
    seek(2.0);
    pickTool(kMarkerTool);
    ASSERT_EQ(session().activeEditAction(), kMarkerTool);
    ASSERT_TRUE(session().activeTool() && session().activeTool()->getCreator()) << "the marker tool's creator";
    const QRectF canvas = manager().finalProjectBounds();
    drag(canvas.center() - QPointF(60, 30), canvas.center() + QPointF(60, 30));

    // The marker starts at the play head and gets its length by default: drawn at 2 s, it must end
    // at 12 s. The ASSERT on the count guards first(), which needs a list that is not empty.
    const KLMovieAnnotationList annotations = manager().queries().timeEditableAnnotations();
    ASSERT_EQ(annotations.size(), 1);
    const std::shared_ptr<KLMovieAnnotation> marker = annotations.first();
    EXPECT_EQ(marker->type(), 2u);
    EXPECT_DOUBLE_EQ(marker->start(), 2.0);
    EXPECT_DOUBLE_EQ(marker->end(), 12.0);
    // Track indexes grow upwards, so one more than the clip's index is the track directly above
    // it.
    EXPECT_EQ(marker->trackIndex(), manager().queries().movieClips().first()->trackIndex() + 1);
    EXPECT_EQ(marker->annotation()->toolId(), QString::number(kMarkerTool));

    // 3 and 11 lie within the span of 2 to 12, 1 and 13 outside it. Each time is checked twice, by
    // what the overlay reports and by the pixels drawn, so that neither can be right alone. More
    // than 20 marked pixels count as drawn.
    for (const auto &[time, shown] : { std::pair { 3.0, true }, { 11.0, true }, { 1.0, false }, { 13.0, false } }) {
        seek(time);
        EXPECT_EQ(isShown(marker), shown) << time;
        EXPECT_EQ(markedPixels() > 20, shown) << "drawn over the video at " << time;
    }

    mEditor.undoManager()->undo();
    EXPECT_TRUE(manager().queries().timeEditableAnnotations().isEmpty()) << "undo removes it";
    mEditor.undoManager()->redo();
    ASSERT_EQ(manager().queries().timeEditableAnnotations().size(), 1) << "redo brings it back";
    // Redo has to put back the very object that was removed, not a copy of it: the pointers are
    // compared, and the start time is then read through the one held since the drawing.
    EXPECT_EQ(manager().queries().timeEditableAnnotations().first(), marker);
    EXPECT_DOUBLE_EQ(marker->start(), 2.0);
}

// Two of the three are not shown at the time of the removal; each comes back.
TEST_F(VideoOverlay, UndoingABatchRemovalBringsBackEveryAnnotationShownOrNot)
{
    // The arguments are a start and a length, so the spans are 1 to 3, 10 to 12 and 6 to 8 s and
    // no two of them overlap: at most one shape can be shown at a time.
    const std::shared_ptr<KLMovieAnnotation> early = shapeAt(1.0, 2.0);
    const std::shared_ptr<KLMovieAnnotation> late = shapeAt(10.0, 2.0);
    const std::shared_ptr<KLMovieAnnotation> now = shapeAt(6.0, 2.0);
    settle();
    // These three checks secure the mix the test is about. If all three shapes were shown, a
    // removal that handled only the shown ones would pass unnoticed.
    ASSERT_TRUE(isShown(now));
    ASSERT_FALSE(isShown(early));
    ASSERT_FALSE(isShown(late));

    // All three go in one call, which must make a single step of undo: the one undo below brings
    // back three, and the one redo removes three.
    session().removal().removeMovieAnnotations({ early, late, now });
    settle();
    EXPECT_TRUE(manager().queries().timeEditableAnnotations().isEmpty());
    mEditor.undoManager()->undo();
    const KLMovieAnnotationList back = manager().queries().timeEditableAnnotations();
    EXPECT_EQ(back.size(), 3);
    // The same objects have to come back; the order they come back in is left open.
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
    // The shape ends at 8 s, so at 9 s the session no longer lists it, while the annotation's own
    // selection state stays set.
    seek(9.0);
    EXPECT_TRUE(session().selectedAnnotations().isEmpty());
    EXPECT_TRUE(shape->annotation()->selectionState()) << "still selected underneath";
    // Nothing selects the shape again here. That it is listed at 6 s can only come from the state
    // it kept while it was out of its time.
    seek(6.0);
    EXPECT_EQ(session().selectedAnnotations(), KLAnnotationObjects { shape->annotation() });
}

// Each side shows what the other selects and deselects, and answers the
// change without handing it back: the overlay posts each change once and
// the palette hears of it once.
TEST_F(VideoOverlay, TheOverlayAndTheTimelineShareTheirSelectionWithoutEchoes)
{
    // Both shapes span 5 to 8 s, so they are shown together and can be selected together.
    const std::shared_ptr<KLMovieAnnotation> first = shapeAt(5.0, 3.0);
    const std::shared_ptr<KLMovieAnnotation> second = shapeAt(5.0, 3.0);
    KLTimelineViewController &timeline = *mEditor.timelineViewController();
    // The timeline makes its cells while events are processed, so wait until both annotations have
    // one before selecting anything.
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        return timeline.tracksView()->cellRepresenting(*first) && timeline.tracksView()->cellRepresenting(*second);
    }));
    // A reference, not a copy: every later check through it reads the timeline's selection as it
    // is at that moment.
    const KLTimelineSelection &onTimeline = timeline.editing().selection();
    const auto overlaySelects = [&] { return KLAnnotateSelectAction(overlay()->session(), overlay()->session()); };

    int overlayPosts = 0;
    QList<platform::Notification> toPalette;
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    // Both observers write to the locals above by reference. The counters are declared before the
    // tokens and so outlive them.
    const platform::ObserverToken posts = center.addObserver(kAnnotationSelectionChangedNotification, [&](const auto &) { ++overlayPosts; });
    const platform::ObserverToken palette
        = center.addObserver(kKLMovieTimeManagerDidUpdatSelectionNotification, [&](const platform::Notification &note) { toPalette.append(note); });
    // Checks one step and then clears both counts, so it has to follow each step; otherwise the
    // next step would find two posts. Anything read from toPalette has to be read before the call,
    // because the call empties it.
    const auto expectOnePostEach = [&](const char *step) {
        EXPECT_EQ(overlayPosts, 1) << step;
        EXPECT_EQ(toPalette.size(), 1) << step;
        overlayPosts = 0;
        toPalette.clear();
    };

    overlaySelects().executeAddSelection({ first->annotation() }, true);
    EXPECT_EQ(onTimeline.objects(), KLTimelineObjectList { first });
    ASSERT_EQ(toPalette.size(), 1);
    // The sender tells the palette whose selection changed: here it is the overlay session's
    // container, even though the timeline's selection changed along with it.
    EXPECT_EQ(toPalette.first().sender, overlay()->session()->annotationsSelectionContainer().get());
    EXPECT_EQ(toPalette.first().userInfo.value(kSelectActionType).toInt(), 0);
    EXPECT_EQ(toPalette.first().userInfo.value(kSelectedObjs).value<KLTimelineObjectList>(), KLTimelineObjectList { first });
    expectOnePostEach("the overlay selects one");

    overlaySelects().executeAddSelection({ second->annotation() }, true);
    EXPECT_EQ(onTimeline.objects(), (KLTimelineObjectList { first, second }));
    expectOnePostEach("the overlay adds another");

    // Only the first shape is taken out. The second has to stay selected on both sides, which a
    // deselection that cleared everything would fail.
    overlaySelects().executeDeselection({ first->annotation() });
    EXPECT_EQ(onTimeline.objects(), KLTimelineObjectList { second });
    EXPECT_EQ(session().selectedAnnotations(), KLAnnotationObjects { second->annotation() });
    expectOnePostEach("the overlay deselects one");

    // The timeline's own choice reaches the overlay, whose posts are not handed back.
    timeline.editing().selection().replace({ first });
    // No events are processed between the change and these checks, so the overlay must have
    // followed within replace() itself.
    EXPECT_EQ(session().selectedAnnotations(), KLAnnotationObjects { first->annotation() });
    EXPECT_EQ(onTimeline.objects(), KLTimelineObjectList { first });
    // From here on only the palette's posts are looked at; overlayPosts is neither read nor reset
    // again.
    EXPECT_EQ(toPalette.size(), 1) << "the timeline's change is told once";
    toPalette.clear();

    // A click on the recording beside the shapes, as the user makes one,
    // selects the clip's bounds over the player instead: the shape it took
    // out of the overlay's selection leaves the timeline's too.
    const QPointF beside = second->annotation()->location() + QPointF(100, 0);
    // A drag that ends where it began is a click. The point lies 100 to the right of the second
    // shape's location.
    drag(beside, beside);
    ASSERT_FALSE(session().selectedAnnotations().contains(first->annotation()));
    EXPECT_TRUE(onTimeline.isEmpty());
    // Selects the first shape again, so that mark mode is entered with something selected on the
    // timeline.
    timeline.editing().selection().replace({ first });
    toPalette.clear();

    // In mark mode an overlay selection ends mark mode and leaves the timeline's alone.
    KLVideoMarkModeAction().enterMarkMode();
    ASSERT_TRUE(timeline.markMode().isMarkMode());
    // Noted after mark mode has begun, so that whatever entering it does to the selection is not
    // blamed on the overlay's selection that follows.
    const KLTimelineObjectList marked = onTimeline.objects();
    overlaySelects().executeAddSelection({ second->annotation() }, true);
    EXPECT_FALSE(timeline.markMode().isMarkMode());
    EXPECT_EQ(onTimeline.objects(), marked);
}

// A seek hides the views that show nothing then, never the overlay's own;
// the next tick shows them all again.
TEST_F(VideoOverlay, ASeekHidesTheViewsWithNothingToShow)
{
    const std::shared_ptr<KLMovieAnnotation> shape = shapeAt(5.0, 3.0);
    settle();
    QWidget *view = KLVideoOverlayLayerList::widgetOf(shape->annotation()->layer());
    ASSERT_TRUE(view);
    // The overlay's own view is never hidden by a seek. Were the shape drawn there, the visibility
    // checks below would say nothing about the shape.
    ASSERT_NE(view, overlay()->view()) << "the annotation has its track's view";
    // The overlay is told of the seek directly, and the movie itself is not moved. The span of 5
    // to 8 s includes its end, so 8.0 keeps the view and 9.0 hides it.
    overlay()->willSeekAtTime(8.0);
    EXPECT_TRUE(view->isVisible()) << "it ends at 8 s to the millisecond";
    overlay()->willSeekAtTime(9.0);
    EXPECT_FALSE(view->isVisible());
    EXPECT_TRUE(overlay()->view()->isVisible());
    // The last time announced was 9 s, outside the shape's span, and still its view returns: the
    // tick shows the views without asking whether they have something to draw.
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
    // The undo itself has to leave a step for redo. If it only set the old bounds back, the bounds
    // would be right above and there would be nothing to redo here.
    ASSERT_TRUE(mEditor.undoManager()->canRedo());
    mEditor.undoManager()->redo();
    EXPECT_EQ(manager().finalProjectBounds(), cropped);
}

TEST_F(VideoOverlay, ReturnAndKeypadEnterAreClaimedInCropModeOnly)
{
    // A key press told apart by its key code alone, with no characters and no modifiers: 36 is
    // Return and 76 the keypad's Enter.
    const auto key = [](int code) {
        return platform::Event::keyEvent(platform::EventType::KeyDown, {}, 0, 0, nullptr, QString(), QString(), false, code);
    };
    // The same Return that is claimed in crop mode is left alone before it, so the claim depends
    // on the mode and not just on the key.
    EXPECT_FALSE(overlay()->commands().doesHandlesKeyDownEvent(key(36)));
    session().acivateAction(KLVideoEditAction::kCrop);
    EXPECT_TRUE(overlay()->commands().doesHandlesKeyDownEvent(key(36)));
    EXPECT_TRUE(overlay()->commands().doesHandlesKeyDownEvent(key(76)));
    // Crop mode does not take every key: one that is neither Return nor Enter still passes.
    EXPECT_FALSE(overlay()->commands().doesHandlesKeyDownEvent(key(49)));
}

TEST_F(VideoOverlay, AMovieDroppedBecomesAClipOnANewTopTrackFromThePlayHead)
{
    const QString dropped = mOrganizer.videosPath() + QStringLiteral("/Dropped.mov");
    testsupport::MovieClip clip;
    // writeMovieClip answers with an error text, which is empty when the clip was written; a
    // failure prints the reason.
    ASSERT_EQ(testsupport::writeMovieClip(dropped, clip), QString());
    seek(3.0);
    // Counted before the drop. Track indexes start at 0, so the old count is the index a new top
    // track gets: with one track, the new one is index 1.
    const qint64 tracks = manager().compositions().numberOfTracks();
    movietest::NotificationCounter added({ kKLTimelineActionExecutionNotification });
    overlay()->didTriggerDragAndDropOfImages({ dropped }, QPointF(10, 10));
    settle();
    const KLClipList clips = manager().queries().movieClips();
    ASSERT_EQ(clips.size(), 2);
    // The recording's clip lies on track 0, so the clip on any other track is the dropped one.
    const auto made = std::find_if(clips.begin(), clips.end(), [](const auto &each) { return each->trackIndex() != 0; });
    ASSERT_NE(made, clips.end());
    EXPECT_EQ((*made)->trackIndex(), tracks);
    EXPECT_DOUBLE_EQ((*made)->start(), 3.0);
    EXPECT_EQ(added.count(kKLTimelineActionExecutionNotification), 1);
    mEditor.undoManager()->undo();
    EXPECT_EQ(manager().queries().movieClips().size(), 1) << "one step of undo";
}

// A picture at its own size, or fitted into half the canvas (320 x 240) when larger.
TEST_F(VideoOverlay, APictureDroppedBecomesAnImageAnnotationAtThePlayHead)
{
    // Half of the 320 x 240 canvas is 160 x 120. The first picture, 60 x 30, fits and keeps its
    // size. The second, 400 x 100, is scaled by the smaller of 160/400 and 120/100, which is 0.4,
    // and becomes 160 x 40.
    const struct
    {
        QSize pixels;
        QSizeF placed;
    } pictures[] = { { { 60, 30 }, { 60, 30 } }, { { 400, 100 }, { 160, 40 } } };
    for (const auto &each : pictures) {
        SCOPED_TRACE(each.pixels.width());
        // The width is part of the name, so the two rounds use different files.
        const QString dropped = mFolder.filePath(QStringLiteral("Dropped%1.png").arg(each.pixels.width()));
        QImage picture(each.pixels, QImage::Format_RGB32);
        picture.fill(QColor(20, 200, 20));
        ASSERT_TRUE(picture.save(dropped));
        seek(3.0);
        overlay()->didTriggerDragAndDropOfImages({ dropped }, QPointF(100, 80));
        // The annotation may come some time after the drop, so wait for it. The count of exactly 1
        // relies on the undo at the end of the previous round.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return manager().queries().timeEditableAnnotations().size() == 1; }))
            << "the picture becomes an annotation";
        const std::shared_ptr<KLMovieAnnotation> timed = manager().queries().timeEditableAnnotations().first();
        const auto image = std::dynamic_pointer_cast<KLStyledImageObject>(timed->annotation());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->toolId(), QStringLiteral("827"));
        EXPECT_DOUBLE_EQ(timed->start(), 3.0);
        EXPECT_EQ(image->size(), each.placed);
        // The drop point becomes the middle of the picture, whatever size it was fitted to.
        EXPECT_EQ(image->bounds().center(), QPointF(100, 80));
        EXPECT_EQ(image->imagePath(), QFileInfo(dropped).absoluteFilePath());
        auto *view = dynamic_cast<KLImageLayerViewInterface *>(KLVideoOverlayLayerList::trackViewOf(image->layer()));
        ASSERT_TRUE(view) << "on an image layer of its own";
        // The layer exists before its picture has to be there, so the picture is waited for
        // separately.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return view->showsImage(); }));
        mEditor.undoManager()->undo();
        EXPECT_TRUE(manager().queries().timeEditableAnnotations().isEmpty()) << "one step of undo";
    }
}

// Neither picture nor movie: the drag is refused and the reason shows by the pointer.
TEST_F(VideoOverlay, ARefusedFileIsNamedWithTheReasonBesideThePointer)
{
    const QString text = mFolder.filePath(QStringLiteral("Notes.txt"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("notes");
    file.close();
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(text) });
    KLVideoEditorView &view = *overlay()->view();
    QDragEnterEvent enter(view.rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &enter);
    EXPECT_EQ(enter.dropAction(), Qt::IgnoreAction);
    ASSERT_TRUE(testsupport::processEventsUntil([] { return QToolTip::isVisible(); }));
    // The tooltip is compared with the view's own wording, and the file's name is then looked for
    // on its own, so that a reason without the name would not pass.
    EXPECT_EQ(QToolTip::text(), KLVideoEditorView::refusalOfFile(text));
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Notes.txt")));
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(&view, &leave);
    EXPECT_TRUE(testsupport::processEventsUntil([] { return !QToolTip::isVisible(); })) << "gone with the drag";

    // Dropped all the same, it adds nothing and says why.
    QDropEvent drop(view.rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The drag's tooltip has gone by now, so the one awaited next can only come from this drop.
    EXPECT_FALSE(view.performDragOperation(platform::DraggingInfo(drop, view)));
    EXPECT_TRUE(testsupport::processEventsUntil([] { return QToolTip::isVisible(); }));
    // Gives an annotation added late the time to appear before the list is found empty.
    settle();
    EXPECT_TRUE(manager().queries().timeEditableAnnotations().isEmpty());
    view.draggingExited();
}

// A click with the text tool opens the box over the video; the typed text
// becomes a text annotation of the current time when the box closes.
TEST_F(VideoOverlay, ATextTypedInPlaceBecomesATimedAnnotation)
{
    seek(4.0);
    pickTool(825);
    const QPointF point = manager().finalProjectBounds().center();
    // Press and release at one point: the click that opens the text box.
    drag(point, point);
    KLTextEditingHost &host = overlay()->view()->textEditingHost();
    ASSERT_TRUE(host.isEditing()) << "the box is shown over the video";
    ASSERT_TRUE(host.textBox());
    QTest::keyClicks(host.textBox(), QStringLiteral("Hello"));
    // Closing the box is what makes the annotation; the settle after it lets that finish before
    // the list is read.
    overlay()->commands().removeTextBox();
    settle();
    EXPECT_FALSE(host.isEditing());
    const KLMovieAnnotationList annotations = manager().queries().timeEditableAnnotations();
    ASSERT_EQ(annotations.size(), 1);
    EXPECT_DOUBLE_EQ(annotations.first()->start(), 4.0);
    EXPECT_EQ(annotations.first()->annotation()->toolId(), QStringLiteral("825"));
}

// A turned arrow taken away and put back by undo and redo, again and again,
// comes back turned as it was, in its place.
TEST_F(VideoOverlay, AnArrowRemovedAndPutBackKeepsItsTurn)
{
    const std::shared_ptr<KLStraightArrow> arrow = movietest::arrowOf({ 60, 60 }, { 200, 150 }, 2.51);
    addAt(arrow, 2.0, 3.0);
    const QPointF location = arrow->location();
    // Forgets the steps that added the arrow, so that the removal is the only step in the history.
    mEditor.undoManager()->removeAllActions();

    session().executeRemoveAnnotationAction(arrow);
    settle();
    ASSERT_TRUE(manager().queries().timeEditableAnnotations().isEmpty());
    // The second round catches what one alone could miss: a turn or a shift that builds up with
    // every removal and return, or a redo that leaves nothing to undo.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(mEditor.shouldEnableUndo()) << round;
        mEditor.undoManager()->undo();
        settle();
        const KLMovieAnnotationList back = manager().queries().timeEditableAnnotations();
        ASSERT_EQ(back.size(), 1) << round;
        EXPECT_NEAR(back.first()->annotation()->angle(), 2.51, 1e-6) << round;
        EXPECT_EQ(back.first()->annotation()->location(), location) << round;
        ASSERT_TRUE(mEditor.shouldEnableRedo()) << round;
        mEditor.undoManager()->redo();
        settle();
        EXPECT_TRUE(manager().queries().timeEditableAnnotations().isEmpty()) << round;
    }
}
