/*
 * Runs the crop and area-selection tools in a shown editor window and compares grabbed window
 * pixels before, during and after mouse drags. Document points are mapped to window pixels through
 * the view's current transform, so the same point can be followed across a crop and its undo.
 * Pixel checks are paired with checks of the document's canvas, annotations and masks, since a
 * right picture alone would not prove the right state.
 */
#include "EditorTestSupport.h"

#include "shared/annotations/KLImageObject.h"
#include "shared/interaction/KLKeyCode.h"

#include <QtMath>

namespace {

using namespace editortest;

constexpr int kReturnKey = 36;
// The rectangle the crop keeps, within the 400 × 300 picture (y up).
const QRectF kKept(100, 80, 200, 140);

// The crop and area-selection tools in a shown editor, seen in the window's
// pixels where they tell: the crop's shade, its cut and undo, the area's
// outline.
class EventActionTool : public ControllerFixture
{
protected:
    // The base fixture only prepares the controller. The shape joins the document before editing
    // starts, and the view and session are fetched from the controller afterwards.
    void SetUp() override
    {
        ControllerFixture::SetUp();
        shape = documenttests::shapeAt(QRectF(150, 100, 60, 40));
        document->addAnnotation(shape);
        controller.startEditing();
        view = controller.editorView();
        session = controller.session();
        ASSERT_TRUE(view && session);
    }

    QImage shot() { return window.grab().toImage(); }

    // The window pixel that shows a document point.
    QPoint pixelOf(const QPointF &documentPoint) const
    {
        // The transform gives view coordinates with y up, while widgets count y down from the top,
        // hence the subtraction from the height. In a view 600 high, an in-view y of 180.5 becomes
        // 419.5 and floors to pixel row 419. The last step moves from the view to the window,
        // which is what shot() grabs.
        const QPointF inView = view->transforms().viewTransform().map(documentPoint);
        return view->mapTo(&window, QPoint(qFloor(inView.x()), qFloor(view->height() - inView.y())));
    }

    static int brightness(const QImage &shot, const QPoint &pixel) { return qGray(shot.pixel(pixel)); }

    std::shared_ptr<KLShapeObject> shape;
    KLEditorView *view = nullptr;
    std::shared_ptr<KLImageEditActionsManager> session;
};

TEST_F(EventActionTool, WhileTheCropOutlineIsDraggedWhatItLeavesOutIsShaded)
{
    session->didExecuteEditAction(KLImageEditAction::kCrop);
    const QPointF outside(50, 40);
    const QPointF inside(200, 180);
    const QImage before = shot();
    // press() leaves the button down, so the next shot catches the outline in mid-drag. QRectF
    // takes y + height as its bottom, so the drag runs from (100, 220) to (300, 80), which is
    // upper left to lower right with y up.
    press(*view, *session, kKept.bottomLeft(), kKept.topRight());
    const QImage during = shot();
    EXPECT_NEAR(brightness(during, pixelOf(outside)), brightness(before, pixelOf(outside)) / 2, 12)
        << "the picture outside the outline is darkened by half";
    EXPECT_EQ(during.pixel(pixelOf(inside)), before.pixel(pixelOf(inside))) << "inside it stays as it is";
}

TEST_F(EventActionTool, TheCropKeepsTheChosenRectangleWithEverythingInItsPlaceAndUndoes)
{
    session->didExecuteEditAction(KLImageEditAction::kCrop);
    const QRectF canvas = document->getCanvasRect();
    const QRectF picture = document->getbaseImage()->boundsWithoutSelection();
    const QRectF annotation = shape->boundsWithoutSelection();
    const QPointF sample(200, 180);
    const QRgb shown = shot().pixel(pixelOf(sample));
    drag(*view, *session, kKept.bottomLeft(), kKept.topRight());
    pressKey(*session, kReturnKey);
    documenttests::settle();

    // The canvas takes the kept rectangle with its origin at (100, 80) rather than starting again
    // at zero. That is why the picture and the shape can keep their bounds unchanged.
    EXPECT_EQ(document->getCanvasRect(), kKept);
    EXPECT_EQ(document->getbaseImage()->boundsWithoutSelection(), picture);
    EXPECT_EQ(shape->boundsWithoutSelection(), annotation);
    const QImage cut = shot();
    EXPECT_EQ(cut.pixel(pixelOf(sample)), shown) << "the picture shows where it was";
    EXPECT_NE(cut.pixel(pixelOf(QPointF(50, 40))), shown) << "what lies outside is gone";

    ASSERT_TRUE(controller.shouldEnableUndo());
    controller.performUndo();
    documenttests::settle();
    EXPECT_EQ(document->getCanvasRect(), canvas);
    EXPECT_EQ(shot().pixel(pixelOf(sample)), shown);
}

// The area shows as marching ants; a drag inside it lifts a copy of its
// pixels, a drag outside it chooses another area.
TEST_F(EventActionTool, TheAreaSelectionShowsItsOutlineAndASecondDragOutsideItChoosesAnother)
{
    session->didExecuteEditAction(KLImageEditAction::kMarquee);
    const QImage before = shot();
    drag(*view, *session, { 40, 40 }, { 140, 120 });
    const QImage selected = shot();
    int changed = 0;
    // Takes 20 samples along y = 120, the upper edge as y points up. More than five must differ,
    // not all, because parts of a dashed outline may match the picture beneath.
    for (int x = 50; x < 130; x += 4)
        changed += selected.pixel(pixelOf(QPointF(x, 120))) != before.pixel(pixelOf(QPointF(x, 120)));
    EXPECT_GT(changed, 5) << "the area's upper edge shows";
    EXPECT_EQ(selected.pixel(pixelOf({ 90, 80 })), before.pixel(pixelOf({ 90, 80 }))) << "inside, the picture";

    const qsizetype annotations = document->annotations().size();
    // Starts at (250, 200), outside the first area, which ends at (140, 120), so it draws a new
    // area and adds no annotation.
    drag(*view, *session, { 250, 200 }, { 350, 260 });
    EXPECT_EQ(document->annotations().size(), annotations) << "nothing was lifted";
    ASSERT_TRUE(session->shouldEnableCopy());
    const QImage second = shot();
    EXPECT_EQ(second.pixel(pixelOf({ 90, 120 })), before.pixel(pixelOf({ 90, 120 }))) << "the first area is gone";

    // Starts at (300, 230), inside the second area of 250 to 350 by 200 to 260, so this drag lifts
    // a copy and the annotation count grows by one.
    drag(*view, *session, { 300, 230 }, { 320, 100 });
    EXPECT_EQ(document->annotations().size(), annotations + 1) << "a copy of the area's pixels";
    EXPECT_TRUE(document->getbaseImage()->maskPaths().isEmpty()) << "the picture keeps its own";
}

} // namespace
