/*
 * Runs the editor's view controller through whole editing sessions and checks that zoom, text box,
 * property bar and context menu keep in step with the document. Each test calls startEditing
 * first, since the session it works on exists from then on. Edits go in through the session, the
 * numbered commands, the bar's buttons or mouse events sent to the view, and the results are read
 * back from the document and the widgets. Where undo steps matter, settle ends the pass before the
 * next edit, so that the two do not run together.
 */
#include "EditorTestSupport.h"

#include "app/imageeditor/KLEditorView.h"
#include "app/imageeditor/KLImageEditActionsManager.h"
#include "app/imageeditor/KLImageEditorCommands.h"
#include "app/imageeditor/KLImageEditorViewController.h"

#include "shared/annotations/KLCanvasObject.h"
#include "shared/annotations/KLKnob.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/textediting/KLTextEditorView.h"

#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using ViewControllerTest = editortest::ControllerFixture;

TEST_F(ViewControllerTest, ASmallCaptureOpensAtActualSizeAndTheZoomIsStoredAndAnnounced)
{
    std::vector<float> announced;
    // Observed before editing starts, because the opening zoom is announced from within
    // startEditing.
    const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
        kZoomValuesDidChange, [&announced](const platform::Notification &note) {
            announced.push_back(note.userInfo.value(kZoomFactorKey).toFloat());
        });
    controller.startEditing();
    ASSERT_TRUE(controller.session());
    // A ratio above 100 means that the capture is smaller than the room it has. Fitting would
    // enlarge it, yet it opens at 100 percent, which the document also gives as the factor 1.0.
    EXPECT_GT(controller.zoomToFitRatio(), 100);
    EXPECT_EQ(controller.imageScaleFactor(), 100);
    EXPECT_EQ(document->zoomRatioInPercentage(), 100);
    EXPECT_EQ(document->zoomFactor(), 1.0);
    ASSERT_FALSE(announced.empty());
    EXPECT_EQ(announced.back(), 100.0f);
    // The editor view fills the scroll view, and the canvas is at 1:1.
    EXPECT_EQ(controller.editorView()->transforms().nearZoomX, 1.0);

    // From 100 the step goes to the fitting ratio. One zoom in followed by one zoom out must then
    // land on that same ratio again, without drifting.
    controller.stepZoomIn();
    EXPECT_EQ(controller.imageScaleFactor(), controller.zoomToFitRatio());
    controller.zoomIn();
    controller.zoomOut();
    EXPECT_EQ(controller.imageScaleFactor(), controller.zoomToFitRatio());

    // Ends the session; the controller returns none from here on.
    controller.saveEditing();
    EXPECT_FALSE(controller.session());
}

TEST_F(ViewControllerTest, ThePalettesToolPicksReachTheSession)
{
    controller.startEditing();
    auto &center = platform::NotificationCenter::defaultCenter();
    // The pick travels as a notification with the tool's number in its user info, so the sender
    // needs no link to the controller. The session takes 1008 over as its active action, and the
    // later 3004 must leave that value alone.
    center.post(kKLToolDidExecuteNotification, nullptr, { { kKLToolActionIdKey, 1008 } });
    EXPECT_EQ(controller.session()->activeEditAction(), 1008u);
    // The engine's own actions are not the session's.
    center.post(kKLToolDidExecuteNotification, nullptr, { { kKLToolActionIdKey, 3004 } });
    EXPECT_EQ(controller.session()->activeEditAction(), 1008u);
}

TEST_F(ViewControllerTest, TheTextBoxSitsOverItsImageRectUntilTheEditingIsConcluded)
{
    controller.startEditing();
    KLEditorView &view = *controller.editorView();
    EXPECT_FALSE(controller.textBoxIsVisible());
    // The box follows the zoom and the canvas's place in the view.
    for (const double zoom : { 100.0, 200.0 }) {
        // Set before the box is opened, so the box is placed with the transform of this zoom.
        controller.setZoomRatio(zoom);
        ASSERT_TRUE(view.getTextBoxWithRect(QRectF(10, 20, 100, 40)));
        ASSERT_TRUE(controller.textBoxIsVisible());
        const KLTextEditorView &box = *view.textEditingHost().textBox();
        // As a child of the view the box has its frame in view coordinates, so it can be compared
        // with the document point translated into the view. The tolerance of 1 leaves room for
        // widgets sitting on whole pixels.
        EXPECT_EQ(box.parentWidget(), &view);
        const QPointF origin = view.translatePointFromDocument(QPointF(10, 20));
        EXPECT_NEAR(box.frame().x(), origin.x(), 1.0) << zoom;
        EXPECT_NEAR(box.frame().y(), origin.y(), 1.0) << zoom;
        EXPECT_NEAR(box.frame().width(), 100 * view.transforms().nearZoomX, 1.0) << zoom;
        // The box has to be gone before the next round changes the zoom and opens another.
        controller.concludePendingEditing();
        EXPECT_FALSE(controller.textBoxIsVisible());
    }
}

} // namespace

namespace {

// The bar's canvas buttons: fitting the canvas to an annotation beyond the
// picture, and the canvas-selection tool.
TEST_F(ViewControllerTest, ThePropertyBarsCanvasButtonsFitAndSelectTheCanvas)
{
    controller.startEditing();
    QToolButton *fit = controller.propertyBarButton(3055);
    QToolButton *canvas = controller.propertyBarButton(3056);
    ASSERT_TRUE(fit && canvas);
    // The canvas is 400 by 300 at the origin, so a shape at (500, 400) lies wholly outside it and
    // fitting has to grow the canvas both to the right and downwards.
    const auto shape = documenttests::shapeAt(QRectF(500, 400, 50, 50));
    shape->setCurrentUndoManager(document->undoManager());
    controller.session()->addObject(shape);
    documenttests::settle();
    ASSERT_TRUE(fit->isEnabled());
    const auto canvasObject = std::dynamic_pointer_cast<KLCanvasObject>(document->getCanvasObject());
    ASSERT_TRUE(canvasObject);
    // Taken before the click, which changes the rectangle. The expected result is the union with
    // the old canvas, so fitting never cuts away any of it.
    const QRectF before = canvasObject->getCanvasRect();
    fit->click();
    EXPECT_EQ(canvasObject->getCanvasRect(), before.united(shape->boundsWithoutSelection()));

    ASSERT_TRUE(canvas->isEnabled());
    canvas->click();
    EXPECT_TRUE(canvasObject->selectionState());
}

TEST_F(ViewControllerTest, ThePropertyBarFollowsTheSelectionAndTheUndoHistory)
{
    controller.startEditing();
    const auto session = controller.session();
    QToolButton *flip = controller.propertyBarButton(3015);
    QToolButton *lock = controller.propertyBarButton(3010);
    QToolButton *undo = controller.propertyBarButton(3051);
    ASSERT_TRUE(flip && lock && undo);
    // Nothing is selected and nothing has been edited. That undo is off as well shows that
    // starting to edit leaves no undo step behind.
    EXPECT_FALSE(flip->isEnabled());
    EXPECT_FALSE(lock->isEnabled());
    EXPECT_FALSE(undo->isEnabled());

    const auto shape = documenttests::shapeAt(QRectF(10, 10, 40, 30));
    shape->setCurrentUndoManager(document->undoManager());
    session->addObject(shape);
    documenttests::settle();
    EXPECT_TRUE(undo->isEnabled());
    // No selecting is needed here: adding the shape also selects it, and the bar has followed by
    // the end of the pass.
    EXPECT_TRUE(flip->isEnabled());
    EXPECT_TRUE(lock->isEnabled());

    // Locking through the numbered command turns the button into unlock.
    controller.commands().handleAnnotationAction(KLImageEditorCommands::kLock);
    EXPECT_TRUE(shape->isLocked());
    // One button serves both directions, and its tag says what the next click will do: 3011 while
    // the shape is locked, 3010 once it is free. The click below therefore unlocks. Flipping is
    // off in between because the shape is locked.
    EXPECT_EQ(lock->property("tag").toInt(), 3011);
    EXPECT_FALSE(flip->isEnabled());
    lock->click();
    EXPECT_FALSE(shape->isLocked());
    EXPECT_EQ(lock->property("tag").toInt(), 3010);

    // Clearing removes the shape; content edits go through the session.
    ASSERT_TRUE(controller.commands().shouldEnableDocumentContentEditAction(KLImageEditorCommands::kClearAnnotations));
    controller.commands().handleDocumentContentEditAction(KLImageEditorCommands::kClearAnnotations);
    // The two left are those the document holds before anything is drawn; clearing does not touch
    // them.
    EXPECT_EQ(document->annotations().size(), 2);
}

// Every event of a gesture in a pass of the event loop of its own, as the
// window system delivers them.
void gestureByPasses(KLEditorView &view, KLImageEditActionsManager &session, const QPointF &from, const QPointF &to)
{
    using platform::EventType;
    editortest::send(view, session, EventType::LeftMouseDown, from);
    // Four equal steps: from (80, 70) to (140, 110) the drags go to (95, 80), (110, 90), (125,
    // 100) and (140, 110). The last one already reaches the end point, so releasing the button
    // adds no movement.
    for (int step = 1; step <= 4; ++step) {
        QCoreApplication::processEvents();
        editortest::send(view, session, EventType::LeftMouseDragged, from + (to - from) * step / 4);
    }
    QCoreApplication::processEvents();
    editortest::send(view, session, EventType::LeftMouseUp, to);
    documenttests::settle();
}

TEST_F(ViewControllerTest, TheUndoButtonAndEditUndoAgreeAfterEveryGesture)
{
    controller.startEditing();
    const auto session = controller.session();
    KLEditorView &view = *controller.editorView();
    QToolButton *undo = controller.propertyBarButton(3051);
    ASSERT_TRUE(undo);
    const auto shape = documenttests::shapeAt(QRectF(40, 40, 80, 60));
    shape->setCurrentUndoManager(document->undoManager());
    session->addObject(shape);
    // Makes the shape's creation a step of its own, so that it does not merge with the first
    // gesture.
    documenttests::settle();

    // The lambdas hold references to the locals above and are run in this order, the second on
    // what the first has left.
    const std::vector<std::pair<const char *, std::function<void()>>> gestures {
        { "a drag of the shape",
          [&] {
              // The tool is picked first, since the active action decides what a drag does. The
              // drag starts at (80, 70), the centre of the shape.
              session->didExecuteEditAction(KLImageEditAction::kSelectTool);
              gestureByPasses(view, *session, { 80, 70 }, { 140, 110 });
          } },
        { "a new rectangle",
          [&] {
              // The earlier drag by (60, 40) puts the shape between (100, 80) and (180, 140), so a
              // drag from (200, 200) starts on empty canvas.
              session->didExecuteEditAction(1001);
              gestureByPasses(view, *session, { 200, 200 }, { 260, 250 });
          } },
    };
    for (const auto &[name, gesture] : gestures) {
        SCOPED_TRACE(name);
        gesture();
        EXPECT_TRUE(controller.shouldEnableUndo());
        // Compared with the controller's own answer and not with a fixed value, because the button
        // and the command must agree whatever the history holds.
        EXPECT_EQ(undo->isEnabled(), controller.shouldEnableUndo());
    }
    controller.performUndo();
    EXPECT_EQ(undo->isEnabled(), controller.shouldEnableUndo());
}

TEST_F(ViewControllerTest, ACancelledRevertGivesBackTheToolThatWasActive)
{
    controller.startEditing();
    const auto session = controller.session();
    session->didExecuteEditAction(1003);
    // Starts empty, so the check below also fails if no notification arrives at all.
    QString reactivated;
    const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
        kActivateToolActionNotification, [&reactivated](const platform::Notification &note) {
            reactivated = note.userInfo.value(kActivateToolActionType).toString();
        });
    // The alert answers Cancel as soon as it shows.
    QTimer::singleShot(0, [] {
        // Runs inside the alert's own event loop while the command below is waiting for an answer,
        // which is why the timer is set before the command is called. With no message box active
        // the cast gives null and nothing happens.
        if (auto *alert = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            alert->reject();
    });
    controller.commands().handleDocumentContentEditAction(KLImageEditorCommands::kRevertToOriginal);
    EXPECT_EQ(reactivated, QStringLiteral("1003"));
    EXPECT_EQ(document->annotations().size(), 2);
}

} // namespace

namespace {

TEST_F(ViewControllerTest, TheContextMenuFollowsHowManyAnnotationsAreSelected)
{
    controller.startEditing();
    const auto session = controller.session();
    const auto first = documenttests::shapeAt(QRectF(10, 10, 40, 30));
    const auto second = documenttests::shapeAt(QRectF(100, 10, 40, 30));
    session->addObject(first);
    session->addObject(second);
    // Adding a shape selects it, so the selection is cleared to get the menu for the picture as a
    // whole.
    session->removeAllSelections();
    // Lists the entries without separators and marks the disabled ones, so a single string checks
    // both title and state: a disabled Delete reads "Delete (off)".
    const auto titles = [](QMenu *menu) {
        QStringList shown;
        for (QAction *item : menu->actions()) {
            if (!item->isSeparator())
                shown.append(item->text() + (item->isEnabled() ? QString() : QStringLiteral(" (off)")));
        }
        return shown;
    };
    QMenu *workbench = controller.menuForEvent();
    ASSERT_TRUE(workbench);
    EXPECT_TRUE(titles(workbench).contains(QStringLiteral("Clear Annotations")));

    session->addToSelection(first);
    // The canvas is selected along with one shape, and the menu is still the one for a single
    // annotation: the canvas does not count.
    session->addToSelection(document->getCanvasObject());
    QMenu *single = controller.menuForEvent();
    ASSERT_TRUE(single);
    EXPECT_NE(single, workbench);
    first->setLockState(true);
    // Asked for again after locking, because titles and states are brought up to date when the
    // menu is requested.
    single = controller.menuForEvent();
    EXPECT_TRUE(titles(single).contains(QStringLiteral("Unlock")));
    EXPECT_TRUE(titles(single).contains(QStringLiteral("Delete (off)")));

    session->addToSelection(second);
    // With two shapes selected a third menu is returned. The three are told apart by their
    // pointers, not by their titles.
    QMenu *multiple = controller.menuForEvent();
    EXPECT_NE(multiple, single);
    EXPECT_NE(multiple, workbench);
}

} // namespace
