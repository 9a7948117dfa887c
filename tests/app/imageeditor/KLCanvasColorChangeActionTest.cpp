/*
 * Drives the colour panel through an editor controller and checks where a picked colour ends up. A
 * request goes in as the controller's property action, the controller holds the resulting command,
 * and a colour set on the panel then reaches the canvas or the selected annotation. The panel
 * comes from a static accessor, so the tests share it and it has to be closed between them.
 */
#include "EditorTestSupport.h"

#include "app/imageeditor/KLCanvasColorChangeAction.h"

#include "shared/annotations/KLCanvasObject.h"
#include "shared/interaction/KLAnnotateSelectAction.h"

#include <QApplication>
#include <QColorDialog>

namespace {

class CanvasColorTest : public editortest::ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        // Editing has to be running before a test body starts, because addShape and select go
        // through controller.session().
        controller.startEditing();
    }
    void TearDown() override
    {
        // Closing the panel and then processing events lets a command still held by the controller
        // finish while the controller is there. Otherwise an open panel would carry over into the
        // next test.
        KLCanvasColorChangeAction::colorPanel().close();
        QApplication::processEvents();
        ControllerFixture::TearDown();
    }

    std::shared_ptr<KLShapeObject> addShape(const QRectF &rect)
    {
        const auto shape = documenttests::shapeAt(rect);
        // The shape gets the document's undo manager before it joins the session.
        shape->setCurrentUndoManager(document->undoManager());
        controller.session()->addObject(shape);
        documenttests::settle();
        return shape;
    }
    void select(const KLAnnotationObjects &annotations)
    {
        const auto session = controller.session();
        KLAnnotateSelectAction(session, session->annotationsSelectionContainer()).executeSelection(annotations);
    }
    // Sets the colour on the panel itself, so it reaches the document only if a command is
    // listening.
    void pick(const QColor &colour) { KLCanvasColorChangeAction::colorPanel().setCurrentColor(colour); }
    void openPanel() { controller.handleDocumentPropertyUpdareAction(KLImageEditorViewController::kCanvasColor); }
    std::optional<platform::Color> canvasColour() const { return document->bgColor(); }

    const platform::Color red = *platform::Color::fromQColor(Qt::red);
};

// With nothing selected the picked colour is the canvas's, one undo step each.
TEST_F(CanvasColorTest, APickedColourGoesToTheCanvasAndUndoes)
{
    const std::optional<platform::Color> before = canvasColour();
    openPanel();
    ASSERT_TRUE(controller.canvasColorAction());
    EXPECT_TRUE(KLCanvasColorChangeAction::colorPanel().isVisible());
    pick(Qt::red);
    EXPECT_EQ(canvasColour(), red);
    documenttests::settle();
    document->undoManager()->undo();
    EXPECT_EQ(canvasColour(), before);
}

// One selected annotation takes the colour instead; two take nothing.
TEST_F(CanvasColorTest, TheSelectionDecidesWhatTakesTheColour)
{
    const auto first = addShape(QRectF(10, 10, 50, 50));
    const auto second = addShape(QRectF(100, 100, 50, 50));
    const std::optional<platform::Color> canvasBefore = canvasColour();
    // Blue and green differ from the colours picked later: red must replace the blue of the first
    // shape, and the blue pick must leave red on the first and green on the second.
    first->setStrokeColor(platform::Color { 0, 0, 1, 1 });
    second->setStrokeColor(platform::Color { 0, 1, 0, 1 });
    // The panel opens before anything is selected, so the target has to be worked out at the pick
    // and not at the opening.
    openPanel();
    select({ first });
    pick(Qt::red);
    EXPECT_EQ(first->strokeColor(), red);
    EXPECT_EQ(canvasColour(), canvasBefore);

    const std::optional<platform::Color> secondBefore = second->strokeColor();
    select({ first, second });
    pick(Qt::blue);
    EXPECT_EQ(first->strokeColor(), red);
    EXPECT_EQ(second->strokeColor(), secondBefore);
    EXPECT_EQ(canvasColour(), canvasBefore);
}

// One panel at a time; closing it completes once and lets the command go,
// after which picks change nothing.
TEST_F(CanvasColorTest, ClosingThePanelEndsTheCommandOnce)
{
    openPanel();
    const KLCanvasColorChangeAction *first = controller.canvasColorAction();
    openPanel();
    // The same pointer shows that the second request kept the running command and made no new one.
    EXPECT_EQ(controller.canvasColorAction(), first);
    KLCanvasColorChangeAction::colorPanel().close();
    QApplication::processEvents();
    EXPECT_FALSE(controller.canvasColorAction());
    const std::optional<platform::Color> before = canvasColour();
    pick(Qt::green);
    EXPECT_EQ(canvasColour(), before);
}

// A request without an active image document is not kept, so later ones work.
TEST_F(CanvasColorTest, ARequestThatCannotRunDoesNotBlockTheNextOne)
{
    KLEngine::sharedEngine().setActiveDocument(nullptr);
    EXPECT_FALSE(KLCanvasColorChangeAction::shouldEnable());
    openPanel();
    EXPECT_FALSE(controller.canvasColorAction());
    KLEngine::sharedEngine().setActiveDocument(document);
    openPanel();
    EXPECT_TRUE(controller.canvasColorAction());
    pick(Qt::red);
    EXPECT_EQ(canvasColour(), red);
}

} // namespace
