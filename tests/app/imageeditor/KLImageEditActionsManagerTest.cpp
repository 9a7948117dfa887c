/*
 * Exercises the editing session: which handlers a tool puts on the event stack, which layer an
 * annotation is linked to, and how selection, keys, drags and deletion change the document. Tests
 * activate an action on the session, send input through the fixture's helpers, and read back the
 * stack, the selection and the annotations. Further tests cover the base layer's scaled copy of
 * the picture, which is made on a drawing queue and has to be waited for. The event manager is
 * shared, so a handler pushed by a test must be popped by it.
 */
#include "EditorTestSupport.h"

#include "app/imageeditor/KLEditBaseLayer.h"
#include "app/imageeditor/KLEditViewLayer.h"

#include "shared/annotations/KLBrushObject.h"
#include "shared/annotations/KLCanvasObject.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLTextObject.h"
#include "shared/interaction/KLAnnotationSelectionHandler.h"
#include "shared/interaction/KLBaseTool.h"
#include "shared/interaction/KLCanvasSelectAction.h"
#include "shared/interaction/KLEventActionToolCreator.h"
#include "shared/interaction/KLEventManager.h"
#include "shared/interaction/KLKeyCode.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/input/Event.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

using editortest::EditorFixture;
using namespace KLImageEditAction;

bool isSelectionHandler(const std::shared_ptr<KLBaseEventHandler> &handler)
{
    // A null handler or one of another class gives false.
    return bool(std::dynamic_pointer_cast<KLAnnotationSelectionHandler>(handler));
}

class ImageEditSessionTest : public EditorFixture
{
protected:
    std::shared_ptr<KLEditViewLayer> layer(qsizetype index) const { return session->editViewLayers().at(index); }
    qsizetype layerIndexOf(const KLAnnotationObject &annotation) const
    {
        // Gives the position in the session's list of layers, counted from the bottom, or -1 when
        // the annotation's layer is not in that list.
        return session->editViewLayers().indexOf(std::dynamic_pointer_cast<KLEditViewLayer>(annotation->layer()));
    }
};

TEST_F(ImageEditSessionTest, EveryToolOfTheTableActivatesWithItsCreatorUnderASelectionHandler)
{
    ASSERT_TRUE(session->hasActionTable());
    // The tools follow one another with no cleanup between them, so the check for two handlers
    // also proves that the pair of the tool before was taken off.
    for (const quint64 id : { 1001, 1003, 1005, 1006, 1007, 1008, 1010, 1011, 1012, 1013, 1014, 1015 }) {
        SCOPED_TRACE(id);
        session->didExecuteEditAction(id);
        EXPECT_EQ(session->activeEditAction(), id);
        ASSERT_TRUE(session->activeTool());
        EXPECT_EQ(session->activeTool()->actionID().toULongLong(), id);
        const auto handlers = stack();
        ASSERT_EQ(handlers.size(), 2u);
        // Index 0 is the bottom of the stack: the tool's creator lies there and the selection
        // handler lies over it.
        EXPECT_EQ(handlers.at(0), session->activeTool()->getCreator());
        EXPECT_TRUE(isSelectionHandler(handlers.at(1)));
    }
}

TEST_F(ImageEditSessionTest, NoToolIsIgnoredAndTheSelectToolHasOnlyASelectionHandler)
{
    session->acivateAction(kNoTool);
    EXPECT_EQ(session->activeEditAction(), kNoTool);
    EXPECT_TRUE(stack().empty());

    session->didExecuteEditAction(kSelectTool);
    ASSERT_EQ(stack().size(), 1u);
    EXPECT_TRUE(isSelectionHandler(stack().front()));
    // Being ignored means that the select tool stays active; asking for no tool does not switch
    // the current one off. That is what cleanupActiveTool does below.
    session->acivateAction(kNoTool);
    EXPECT_EQ(session->activeEditAction(), kSelectTool);

    session->cleanupActiveTool();
    EXPECT_EQ(session->activeEditAction(), kNoTool);
    EXPECT_TRUE(stack().empty());

    // An identifier the table does not know activates nothing.
    session->didExecuteEditAction(4242);
    // The unknown identifier is still recorded as the active action, so activeEditAction alone
    // does not tell whether there is a tool. Check activeTool for that.
    EXPECT_EQ(session->activeEditAction(), 4242u);
    EXPECT_FALSE(session->activeTool());
    EXPECT_TRUE(stack().empty());
}

TEST_F(ImageEditSessionTest, PickingTheToolOfTheOneSelectedAnnotationKeepsItWithoutPilingHandlers)
{
    // The shape carries the tool identifier 1008, and picking the tool with that same identifier
    // is what keeps it selected.
    const auto arrow = addShape(QRectF(50, 50, 80, 40), QStringLiteral("1008"));
    session->didExecuteEditAction(kSelectTool);
    select({ arrow });

    session->didExecuteEditAction(1008);
    EXPECT_EQ(session->selectedAnnotations(), KLAnnotationObjects { arrow });
    // Two and not three: the selection handler of the select tool must go before the new pair is
    // put on.
    ASSERT_EQ(stack().size(), 2u);
    EXPECT_EQ(stack().at(0), session->activeTool()->getCreator());

    // Another tool with the arrow still selected clears the selection.
    session->didExecuteEditAction(1003);
    EXPECT_TRUE(session->selectedAnnotations().isEmpty());
    ASSERT_EQ(stack().size(), 2u);
    EXPECT_EQ(session->activeTool()->actionID(), QStringLiteral("1003"));

    // Two annotations of the picked tool are not kept either.
    const auto second = addShape(QRectF(200, 50, 80, 40), QStringLiteral("1008"));
    select({ arrow, second });
    session->didExecuteEditAction(1008);
    EXPECT_TRUE(session->selectedAnnotations().isEmpty());
    EXPECT_EQ(stack().size(), 2u);
}

TEST_F(ImageEditSessionTest, LinksCanvasBaseImageAndAnnotationsToTheirLayers)
{
    const KLAnnotationObject canvas = document->getCanvasObject();
    const KLAnnotationObject base = document->getbaseImage();
    const auto arrow = addShape(QRectF(50, 50, 80, 40), QStringLiteral("1008"));
    const KLAnnotationObject picture
        = document->createImageObjectWithImage(documenttests::testPicture(QSize(40, 30), 3), QStringLiteral("Pic"), QPointF(100, 100));
    session->addObject(picture);
    session->linkDocumentWithLayers(true);

    // From the bottom: the canvas at 0, the base picture at 1, annotations and added pictures at
    // 2, the spotlight overlay at 3 and the selection layer at 4.
    ASSERT_EQ(session->editViewLayers().size(), 5);
    EXPECT_EQ(layerIndexOf(canvas), 0);
    // The canvas has a second link besides its own layer, and that one leads to the view itself.
    ASSERT_EQ(canvas->linkedLayers().size(), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<KLEditViewLayer>(canvas->linkedLayers().first())->viewLayer(), &view);
    EXPECT_EQ(layerIndexOf(base), 1);
    EXPECT_EQ(layerIndexOf(arrow), 2);
    EXPECT_EQ(layerIndexOf(picture), 2);
    for (const KLAnnotationObject &annotation : annotations())
        EXPECT_EQ(annotation->selectionLayer(), layer(4));
    EXPECT_EQ(session->layerForKey(kImageLayer), layer(2));
    EXPECT_EQ(session->layerForKey(kSpotlightColorOverlayLayer), layer(3));

    session->endSession();
    // One copy supplies both begin and end below; two separate calls could give iterators into
    // different lists.
    const KLAnnotationObjects unlinked = annotations();
    EXPECT_TRUE(std::none_of(unlinked.begin(), unlinked.end(), [](const auto &annotation) {
        return annotation->layer() || annotation->selectionLayer();
    }));
    // Starts the session again, so the test leaves it running as it found it.
    session->beginSession();
}

TEST_F(ImageEditSessionTest, AnAnnotationBelowThePictureSendsItToTheAnnotationsLayerUntilItIsRemoved)
{
    const KLAnnotationObject base = document->getbaseImage();
    const auto shape = documenttests::shapeAt(QRectF(10, 10, 20, 20));
    // Index 1 puts the shape under the picture. Layer 1 lies below the layer of the annotations,
    // so the picture has to move up to layer 2 to keep covering the shape.
    document->annotationContainer()->insertObject(shape, 1);
    // Inserting straight into the container goes past the session, so the layers are linked by
    // hand. The removal below goes through the session and needs no such call.
    session->linkDocumentWithLayers(true);
    EXPECT_EQ(layerIndexOf(base), 2);

    session->executeRemoveAnnotationsAction({ shape });
    EXPECT_EQ(layerIndexOf(base), 1);
}

TEST_F(ImageEditSessionTest, SelectingAnAnnotationDeselectsTheCanvasAndEscapeAsksForTheSelectTool)
{
    const auto arrow = addShape(QRectF(50, 50, 80, 40), QStringLiteral("1008"));
    session->didExecuteEditAction(kSelectTool);
    session->executeEditAction(kCanvasSelection);
    const KLAnnotationObject canvas = document->getCanvasObject();
    // The canvas's selection is read from its own state; the list of selected annotations is
    // checked only after the arrow is added.
    EXPECT_TRUE(canvas->selectionState());
    session->addToSelection(arrow);
    EXPECT_FALSE(canvas->selectionState());
    EXPECT_EQ(session->selectedAnnotations(), KLAnnotationObjects { arrow });

    int requests = 0;
    // Listens only to notifications sent by this session. The counter is declared before the
    // token, so it outlives it.
    const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
        kActivateSelectToolActionNotification, session.get(), [&requests](const platform::Notification &) { ++requests; });
    // The event carries the escape character, 27, as its text as well as the key code.
    session->keyDown(platform::Event::keyEvent(platform::EventType::KeyDown, {}, 0, 0, nullptr, QString(QChar(27)),
                                               QString(QChar(27)), false, KLKeyCode::kEscape));
    EXPECT_EQ(requests, 1);
}

// The keyboard's way to draw: Return places the tool's object over the
// middle of the canvas's visible part, chosen, and the arrow keys move it.
TEST_F(ImageEditSessionTest, ReturnPlacesTheToolsObjectAndTheArrowKeysMoveIt)
{
    const KLAnnotationObjects before = annotations();
    session->didExecuteEditAction(1001);
    pressKey(KLKeyCode::kReturn);
    closeUndoGroup();
    ASSERT_EQ(annotations().size(), before.size() + 1) << "Return places a rectangle";
    KLAnnotationObject shape;
    // Finds the new annotation as the one missing from the earlier list; for those already known,
    // the ternary keeps what was found so far.
    for (const KLAnnotationObject &annotation : annotations())
        shape = before.contains(annotation) ? shape : annotation;
    ASSERT_TRUE(std::dynamic_pointer_cast<KLShapeObject>(shape));
    const QRectF placed = shape->bounds();
    // A third of the view's 900 × 700 points over the middle of the 400 × 300 picture.
    EXPECT_NEAR(placed.center().x(), 200, 2);
    EXPECT_NEAR(placed.center().y(), 150, 2);
    // A third of 900 is 300 points, so a width above 250 tells the placed shape from one that
    // merely has some small size.
    EXPECT_GT(placed.width(), 250);

    // The placed object is the chosen one: the arrow keys move it.
    EXPECT_EQ(session->selectedAnnotations(), KLAnnotationObjects { shape });
    pressKey(KLKeyCode::kRightArrow);
    pressKey(KLKeyCode::kRightArrow);
    // Two presses of one point each make the offset of 2.
    EXPECT_EQ(shape->bounds(), placed.translated(2, 0)) << "the right arrow key moves it a point at a time";

    pressKey(KLKeyCode::kReturn);
    closeUndoGroup();
    EXPECT_EQ(annotations().size(), before.size() + 2) << "each Return places one more";
    EXPECT_EQ(shape->bounds(), placed.translated(2, 0)) << "the one placed before stays where it was";
    // The second shape is the selected one, so this removes it and leaves the first: the count is
    // back to one more than at the start, which the last check relies on.
    session->executeRemoveAnnotationsAction(session->selectedAnnotations());

    session->didExecuteEditAction(kSelectTool);

    pressKey(KLKeyCode::kReturn);
    closeUndoGroup();
    EXPECT_EQ(annotations().size(), before.size() + 1) << "the select tool places nothing";
}

TEST_F(ImageEditSessionTest, TheBaseImageAndCanvasAreNotSelectableWithADrawingTool)
{
    const KLAnnotationObject base = document->getbaseImage();
    const KLAnnotationObject canvas = document->getCanvasObject();
    const auto arrow = addShape(QRectF(50, 50, 80, 40), QStringLiteral("1008"));
    session->didExecuteEditAction(kSelectTool);
    EXPECT_TRUE(session->shouldSelectAnnotation(base));
    EXPECT_TRUE(session->shouldSelectAnnotation(canvas));
    session->didExecuteEditAction(1001);
    EXPECT_FALSE(session->shouldSelectAnnotation(base));
    EXPECT_FALSE(session->shouldSelectAnnotation(canvas));
    // The arrow belongs to tool 1008 while 1001 is active, so a drawing tool does not limit
    // selection to its own annotations.
    EXPECT_TRUE(session->shouldSelectAnnotation(arrow));
}

// What the tools leave: annotations, eraser strokes on the picture and an
// area or crop outline of their own.
qsizetype marksOf(const KLImageDocument &document, const KLImageEditActionsManager &session)
{
    // The eraser adds a path to the picture and no annotation, so its paths have to be counted as
    // well.
    qsizetype marks = document.annotations().size() + document.getbaseImage()->eraserPaths().size();
    const std::shared_ptr<KLBaseTool> &tool = session.activeTool();
    // Without an active tool, or with a creator of another class, the cast gives null and nothing
    // is added.
    if (const auto own = std::dynamic_pointer_cast<KLEventActionToolCreator>(tool ? tool->getCreator() : nullptr))
        marks += own->toolObjects().size();
    return marks;
}

// A rectangle, a text box and a pencil stroke, as drawn with their tools.
KLAnnotationObjects earlierAnnotations()
{
    // Builds new objects at every call, because the test removes them from the document at the end
    // of a round.
    auto rectangle = documenttests::shapeAt(QRectF(40, 160, 120, 80));
    auto text = std::make_shared<KLTextObject>();
    text->initWithLayer(nullptr, nullptr);
    text->moveToLocation({ 300, 220 });
    text->setSize({ 120, 40 });
    text->setToolId(QStringLiteral("1009"));
    auto stroke = std::make_shared<KLBrushObject>();
    stroke->initWithLayer(nullptr, nullptr);
    stroke->setProperties({ { QStringLiteral("kStrokeWidthKey"), 10.0 },
                            { QStringLiteral("kSolidColorKey"), QStringLiteral("0 0 1 1") } });
    stroke->moveToInitialPoint({ 60, 60 });
    // The stroke starts at x 60, passes 80, 100 and so on up to 180, and ends at 200, all at y 60.
    // The point (130, 60) therefore lies on it.
    for (int x = 80; x < 200; x += 20)
        stroke->moveToCurrentPoint({ qreal(x), 60 });
    stroke->endBrushPathAtPoint({ 200, 60 });
    stroke->setToolId(QStringLiteral("1006"));
    // The order must match the enum Earlier in the test below, which uses its values as indexes
    // into this list.
    return { rectangle, text, stroke };
}

// With a drawing tool a press on or near an annotation drawn before draws
// anew and leaves that annotation as it was.
TEST_F(ImageEditSessionTest, ADrawingToolDrawsWhereverItIsPressedAndMovesNothing)
{
    // kNone is -1 so that the next values start at 0 and can index the list from
    // earlierAnnotations.
    enum Earlier { kNone = -1,
                   kRectangle,
                   kText,
                   kStroke };
    struct Place
    {
        const char *name;
        Earlier pressed;
        QPointF point;
    };
    // The rectangle spans (40, 160) to (160, 240), so (163, 243) lies 3 points outside its corner
    // on both axes and still has to count as a hit.
    const Place places[] = {
        { "on empty canvas", kNone, { 300, 100 } },
        { "inside the rectangle", kRectangle, { 100, 200 } },
        { "just outside the rectangle's corner", kRectangle, { 163, 243 } },
        { "on the text box", kText, { 300, 220 } },
        { "on the stroke", kStroke, { 130, 60 } },
    };
    // Taken before anything is placed, so whatever is not in this list can be removed after a
    // round.
    const KLAnnotationObjects backdrop = annotations();
    // Number, pencil, eraser, blur and the other tools that draw by a drag.
    for (const quint64 tool : { 1016, 1006, 1007, 1010, 1001, 1003, 1015, 2379, 1011, 1014, 1013, 1012 }) {
        // Twelve tools at five places make 60 rounds, and each has to start from the same
        // document.
        for (const Place &where : places) {
            SCOPED_TRACE(testing::Message() << "tool " << tool << ", " << where.name);
            const KLAnnotationObjects earlier = earlierAnnotations();
            for (const KLAnnotationObject &annotation : earlier)
                place(annotation);
            const KLAnnotationObject pressed = where.pressed == kNone ? nullptr : earlier.at(where.pressed);
            if (pressed) {
                // Makes sure that the point really hits the earlier annotation; without a hit the
                // round would prove nothing about pressing on it.
                ASSERT_NE(pressed->hitTest(where.point), 0);
            }
            session->didExecuteEditAction(tool);
            // Counted only once the tool is active, because marksOf includes the objects of the
            // active tool's creator and would otherwise count those of another tool.
            const qsizetype marks = marksOf(*document, *session);
            const QRectF pressedBounds = pressed ? pressed->bounds() : QRectF();
            drag(where.point, where.point + QPointF(50, -30));
            // Has to be checked before the switch to the select tool, after which an outline held
            // by the drawing tool's creator would no longer be counted.
            EXPECT_GT(marksOf(*document, *session), marks) << "the tool drew nothing";
            if (pressed) {
                EXPECT_EQ(pressed->bounds(), pressedBounds) << "the annotation pressed on changed";
                EXPECT_FALSE(pressed->selectionState());
            }
            session->didExecuteEditAction(kSelectTool);
            KLAnnotationObjects drawn;
            for (const KLAnnotationObject &annotation : annotations()) {
                if (!backdrop.contains(annotation))
                    drawn.append(annotation);
            }
            // The list holds the three earlier annotations as well as the new one, since none of
            // them is in the backdrop.
            session->executeRemoveAnnotationsAction(drawn);
            closeUndoGroup();
        }
    }
}

// The capture itself stays in its document whatever is selected.
TEST_F(ImageEditSessionTest, AClickOnThePictureAndDeleteKeepTheScreenshot)
{
    const KLAnnotationObject base = document->getbaseImage();
    // The same deletion by three routes: a key event, and two direct calls on the session.
    const std::vector<std::pair<const char *, std::function<void()>>> deletions {
        { "the Delete key", [this] { pressKey(KLKeyCode::kDelete); } },
        { "Edit > Delete", [this] { session->deleteItems(); } },
        { "Edit > Cut", [this] { session->cutItems(); } },
    };
    for (const auto &[name, deletion] : deletions) {
        SCOPED_TRACE(name);
        // Activated again in every round, so that the click selects and does not draw. The point
        // (200, 150) is the middle of the 400 by 300 picture.
        session->didExecuteEditAction(kSelectTool);
        click({ 200, 150 });
        deletion();
        closeUndoGroup();
        EXPECT_TRUE(annotations().contains(base));
        EXPECT_EQ(document->getbaseImage(), base);
    }
    // Even with everything selected, delete and cut stay off, since neither the canvas nor the
    // picture may be removed.
    session->selectAllItems();
    EXPECT_FALSE(session->shouldEnableDelete()) << "only the canvas and the picture are there";
    EXPECT_FALSE(session->shouldEnableCut());
}

TEST_F(ImageEditSessionTest, DraggingTheBasePictureHoldsTheBaseLayersDrawing)
{
    const KLAnnotationObject base = document->getbaseImage();
    // The base picture must be selected first, because the drag is announced without naming an
    // annotation.
    select({ base });
    // Layer 1 is the base layer. The cast gives null if the order of the layers changes, and the
    // assertion then stops the test before the pointer is used.
    auto *baseLayer = dynamic_cast<KLEditBaseLayer *>(layer(1)->viewLayer());
    ASSERT_TRUE(baseLayer);
    const platform::Event drag = platform::Event::mouseEvent(platform::EventType::LeftMouseDragged, {}, 0, 0, nullptr);
    session->didStartAnnotationActionDragOnEvent(drag);
    EXPECT_TRUE(baseLayer->isLayerDrawingOptimizationEnabled());
    session->didEndAnnotationActionDragOnEvent(drag);
    EXPECT_FALSE(baseLayer->isLayerDrawingOptimizationEnabled());
}

TEST_F(ImageEditSessionTest, BelowActualSizeTheBaseLayerShowsAPictureScaledOnTheDrawingQueue)
{
    auto *baseLayer = dynamic_cast<KLEditBaseLayer *>(layer(1)->viewLayer());
    ASSERT_TRUE(baseLayer);
    // At a view scale of 0.5 and one device pixel a point, an image pixel covers half a device
    // pixel, so a smaller copy is enough.
    document->setZoomFactor(0.5);
    view.setBackingScaleFactorOverride(1);
    view.setScaleValue(0.5);
    view.grab();
    // Painting only queues the scaling, so right after the first grab there is no scaled copy yet;
    // it counts once the queue has been waited for.
    EXPECT_FALSE(baseLayer->hasScaledSnapshot());
    KLEditBaseLayer::waitForDrawingQueue();
    EXPECT_TRUE(baseLayer->hasScaledSnapshot());

    // A change of the base picture makes a new snapshot, and the old scaled
    // picture no longer counts.
    document->getbaseImage()->updateDirtyRect();
    view.grab();
    EXPECT_FALSE(baseLayer->hasScaledSnapshot());
    KLEditBaseLayer::waitForDrawingQueue();
    EXPECT_TRUE(baseLayer->hasScaledSnapshot());
}

// On a screen of two device pixels a point, 120 percent is less than one
// point an image pixel but more than one device pixel: the picture is shown
// whole, not from a copy scaled down to points.
TEST_F(ImageEditSessionTest, AtScaleTwoAPictureAboveActualSizeInDevicePixelsIsShownWhole)
{
    auto *baseLayer = dynamic_cast<KLEditBaseLayer *>(layer(1)->viewLayer());
    ASSERT_TRUE(baseLayer);
    document->setZoomFactor(1.2);
    view.setBackingScaleFactorOverride(2);
    // 0.6 points an image pixel times 2 device pixels a point gives 1.2 device pixels, which is
    // above 1. A test on points alone would see 0.6 and scale the picture down.
    view.setScaleValue(0.6);
    view.grab();
    // Waiting between the two grabs gives a wrongly queued copy the time to arrive, so the last
    // check cannot pass merely by being early.
    KLEditBaseLayer::waitForDrawingQueue();
    view.grab();
    EXPECT_FALSE(baseLayer->hasScaledSnapshot());
}

// The modifier keys each flags change reports to the handler on top.
class FlagsRecorder : public KLBaseEventHandler
{
public:
    void flagsChanged(const platform::Event &event) override { flags.append(event.modifierFlags()); }
    QList<quint64> flags;
};

// A key held while the window loses the keyboard is released elsewhere: the
// handlers hear of a change to no modifier keys at all.
TEST_F(ImageEditSessionTest, TheWindowLosingTheKeyboardReleasesTheModifierKeys)
{
    const auto recorder = std::make_shared<FlagsRecorder>();
    KLEventManager::sharedEventManager()->pushEventHandler(recorder);
    QEvent deactivated(QEvent::ActivationChange);
    // sendEvent delivers before it returns, so the recorder can be read on the next line.
    QCoreApplication::sendEvent(&view, &deactivated);
    // Exactly one report, with no modifier set; a second report would fail as well.
    EXPECT_EQ(recorder->flags, QList<quint64> { 0 });
    // Takes the recorder off the shared manager again, or it would go on receiving events after
    // this test.
    KLEventManager::sharedEventManager()->popEventHandler();
}

TEST_F(ImageEditSessionTest, UndoAfterTheSessionEndedChangesNothing)
{
    addShape(QRectF(50, 50, 80, 40));
    const qsizetype count = annotations().size();
    // The session ends with the added shape still in the document, so the count would drop if
    // performUndo still reached it.
    session->endSession();
    session->performUndo();
    EXPECT_EQ(annotations().size(), count);
    session->beginSession();
}

} // namespace
