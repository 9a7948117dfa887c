/*
 * Checks the two commands that change the canvas rectangle, one to a given size and one to the box
 * of the annotations. The fixture listens for size notifications while a test runs a command, then
 * the test compares the canvas rectangle, the sender of the notice and the state after undo. The
 * picture starts on a canvas of 400 by 300 at the origin.
 */
#include "EditorTestSupport.h"

#include "app/imageeditor/KLImageEditorViewController.h"
#include "app/imageeditor/KLResizeCanvasAction.h"
#include "app/imageeditor/KLResizeCanvasToFitAction.h"

#include "shared/annotations/KLCanvasObject.h"
#include "shared/annotations/KLCropShapeObject.h"

#include "platform/foundation/NotificationCenter.h"

namespace {

using editortest::EditorFixture;

class CanvasSizeTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        mToken = platform::NotificationCenter::defaultCenter().addObserver(
            kKLDocumentUpdateSizeNotification, [this](const platform::Notification &note) {
                // Keeps the sender as a bare address, which the tests compare with the address of
                // their command. A notice without the method key would read as 0.
                sizeNotices.append({ note.sender, note.userInfo.value(kKLDocumentUpdateSizeMethodKey).toInt() });
            });
    }

    std::shared_ptr<KLCanvasObject> canvas() const
    {
        return std::dynamic_pointer_cast<KLCanvasObject>(document->getCanvasObject());
    }
    QRectF canvasRect() const { return canvas()->getCanvasRect(); }
    void undo()
    {
        // The open undo group is closed first, so that undo takes back the finished command as one
        // step.
        closeUndoGroup();
        document->undoManager()->undo();
    }

    QList<std::pair<const void *, int>> sizeNotices;

private:
    // Declared after sizeNotices, so it is destroyed before the list its callback writes to.
    platform::ObserverToken mToken;
};

// The canvas keeps its centre; the picture does not move; one undo step restores it.
TEST_F(CanvasSizeTest, ResizingTheCanvasKeepsItsCentreAndUndoesInOneStep)
{
    ASSERT_EQ(canvasRect(), QRectF(0, 0, 400, 300));
    const QRectF picture = document->getbaseImage()->boundsWithoutSelection();
    // The centre is (200, 150). At 600 by 400 the origin is 200 - 300 = -100 and 150 - 200 = -50;
    // at 200 by 300 it is 200 - 100 = 100 and 150 - 150 = 0.
    const struct
    {
        QSizeF size;
        QRectF expected;
    } cases[] = {
        { QSizeF(600, 400), QRectF(-100, -50, 600, 400) },
        { QSizeF(200, 300), QRectF(100, 0, 200, 300) },
    };
    for (const auto &c : cases) {
        sizeNotices.clear();
        KLResizeCanvasAction resize;
        ASSERT_TRUE(KLResizeCanvasAction::shouldEnable());
        resize.resizeCanvasToSize(c.size);
        EXPECT_EQ(canvasRect(), c.expected) << c.size.width() << " x " << c.size.height();
        EXPECT_EQ(document->getbaseImage()->boundsWithoutSelection(), picture);
        ASSERT_EQ(sizeNotices.size(), 1);
        EXPECT_EQ(sizeNotices.first().first, &resize);
        EXPECT_EQ(sizeNotices.first().second, 0);
        undo();
        EXPECT_EQ(canvasRect(), QRectF(0, 0, 400, 300));
    }
}

// The box of the annotations, where a crop shape narrows what lies below it.
TEST_F(CanvasSizeTest, FittingTheCanvasTakesTheAnnotationsBoxNarrowedByACropShape)
{
    const QRectF picture = document->getbaseImage()->boundsWithoutSelection();
    // The expected box uses the bounds the objects report, not the rectangle passed in, so a
    // margin counts on both sides.
    const QRectF shape = addShape(QRectF(500, 400, 50, 50))->boundsWithoutSelection();
    KLResizeCanvasToFitAction fit;
    ASSERT_TRUE(KLResizeCanvasToFitAction::shouldEnable());
    fit.executeAction();
    EXPECT_EQ(canvasRect(), picture.united(shape));
    ASSERT_EQ(sizeNotices.size(), 1);
    EXPECT_EQ(sizeNotices.first().first, &fit);
    undo();
    EXPECT_EQ(canvasRect(), QRectF(0, 0, 400, 300));

    // A crop shape above the picture and the shape: the crop alone; a shape
    // above the crop widens the box again.
    const auto crop = std::make_shared<KLCropShapeObject>();
    crop->setSize(QSizeF(200, 200));
    crop->moveToLocation(QPointF(200, 200));
    session->addObject(crop);
    // Ends the step that added the crop, so the undo after the fit takes back the resize alone and
    // the crop stays for the last check.
    closeUndoGroup();
    const QRectF cropBox = crop->boundsWithoutSelection();
    fit.executeAction();
    EXPECT_EQ(canvasRect(), cropBox);
    undo();
    const QRectF above = addShape(QRectF(600, 600, 20, 20))->boundsWithoutSelection();
    fit.executeAction();
    EXPECT_EQ(canvasRect(), cropBox.united(above));
}

TEST_F(CanvasSizeTest, WithoutAnActiveImageDocumentTheCommandsAreOff)
{
    KLEngine::sharedEngine().setActiveDocument(nullptr);
    EXPECT_FALSE(KLResizeCanvasAction::shouldEnable());
    EXPECT_FALSE(KLResizeCanvasToFitAction::shouldEnable());
    // Run although it is disabled: it must return without a notice or a change of the canvas.
    KLResizeCanvasToFitAction().executeAction();
    EXPECT_TRUE(sizeNotices.isEmpty());
    EXPECT_EQ(canvasRect(), QRectF(0, 0, 400, 300));
}

} // namespace
