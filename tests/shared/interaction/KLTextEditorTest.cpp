// In-place text editing through the session: the text tool's click-and-type
// and drag, editing an existing text by a double click, the end of editing.
#include "TextEditingTestSupport.h"

#include "shared/interaction/KLAnnotationSelectionHandler.h"
#include "shared/interaction/KLAnnotationShapeCreator.h"
#include "shared/interaction/KLTextCreator.h"
#include "shared/interaction/KLTextEditor.h"

#include "shared/annotations/KLShapeText.h"
#include "shared/annotations/KLTextKeys.h"
#include "shared/annotations/KLTextObject.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

// Fixture for the text tool. The view's fake text box stands between the two sides: a click or
// drag opens it, type() appends to its string, and ending the editing hands that string to the
// box's data source before the delegate hears of it.
class TextTool : public ::testing::Test
{
protected:
    std::shared_ptr<TestPanel> activateTextTool(QVariantMap properties = {})
    {
        // Insert replaces an existing key, so the font size is 20 whatever the caller passes; the
        // other properties go through as given.
        properties.insert(kFontSizeKey, 20.0);
        return session.fixture.activate(creator, properties, QStringLiteral("3001"));
    }
    SessionFixture &fixture() { return session.fixture; }
    EditingView &view() { return *session.view; }
    std::shared_ptr<KLTextObject> added() { return lastAdded<KLTextObject>(fixture()); }

    TextSession session;
    std::shared_ptr<KLTextCreator> creator = std::make_shared<KLTextCreator>();
};

// The text object exists from the first click as the data source of the box, but joins the
// container when the editing ends. Hence the container is empty while typing and holds one object
// after the second click.
TEST_F(TextTool, AClickOpensABoxThatGrowsAndTheTextIsAddedAsOneUndoStep)
{
    activateTextTool();
    fixture().click({ 100, 100 });
    ASSERT_TRUE(view().shown);
    EXPECT_EQ(view().box.resizing, KLTextbox::kGrowsHorizontally);
    const auto text = dynamic_cast<KLTextObject *>(view().box.dataSource);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->isClickAndTypeText());
    EXPECT_TRUE(fixture().container->annotations().isEmpty());

    view().type(QStringLiteral("Hello"));
    // A press elsewhere ends the editing and does nothing further: no new
    // text is started.
    fixture().click({ 300, 300 });
    EXPECT_EQ(view().finishes, 1);
    ASSERT_TRUE(added());
    EXPECT_EQ(added()->text(), QStringLiteral("Hello"));
    EXPECT_EQ(fixture().container->annotations().size(), 1);
    EXPECT_FALSE(creator->pendingObject());
    // The view's finishEditing empties the string but leaves both raw pointers alone, so the
    // editing handlers have to clear them. Left set, they would make the box call into an editor
    // and a text that may be gone.
    EXPECT_FALSE(view().box.boxDelegate);
    EXPECT_FALSE(view().box.dataSource);
    EXPECT_TRUE(std::dynamic_pointer_cast<KLAnnotationSelectionHandler>(fixture().current()));

    // The pass ends before the undo. One undo then empties the container and leaves nothing more
    // to undo, which shows that creating the text and typing into it make a single step.
    SessionFixture::endPass();
    fixture().undo->undo();
    EXPECT_TRUE(fixture().container->annotations().isEmpty());
    EXPECT_FALSE(fixture().undo->canUndo());
}

// Here no press ends the editing; popping the handler does. The view counts an ending when it
// finds the box open, and the typed text must still be added as after a press elsewhere.
TEST_F(TextTool, LeavingTheStackWhileTypingEndsTheEditingOnce)
{
    activateTextTool();
    fixture().click({ 100, 100 });
    view().type(QStringLiteral("kept"));
    ASSERT_TRUE(std::dynamic_pointer_cast<KLTextEditor>(fixture().current()));
    fixture().stack().popEventHandler();
    EXPECT_EQ(view().finishes, 1);
    ASSERT_TRUE(added());
    EXPECT_EQ(added()->text(), QStringLiteral("kept"));
    EXPECT_FALSE(std::dynamic_pointer_cast<KLTextEditor>(fixture().current()));
    EXPECT_TRUE(fixture().current()) << "only the editor left the stack";
}

// The image editor switches tools by ending selection mode and then the old
// tool: with text being typed, the editor, the selection handler and the
// text tool's creator all leave, and the typed text is kept.
TEST_F(TextTool, SwitchingToolsWhileTypingLeavesNothingOfTheTextToolOnTheStack)
{
    activateTextTool();
    fixture().click({ 100, 100 });
    view().type(QStringLiteral("kept"));
    ASSERT_TRUE(std::dynamic_pointer_cast<KLTextEditor>(fixture().current()));
    // Selection mode has to be on at this point, or the first clean-up below would have nothing to
    // leave.
    EXPECT_TRUE(fixture().session->isSelectionTriggeredMode());

    fixture().session->cleanupSelectionMode();
    fixture().session->cleanupActiveTool();
    EXPECT_TRUE(fixture().stack().isEmpty());
    EXPECT_FALSE(fixture().session->activeTool());
    EXPECT_EQ(view().finishes, 1);
    ASSERT_TRUE(added());
    EXPECT_EQ(added()->text(), QStringLiteral("kept"));
}

// Spaces, tabs and line breaks alone count as no text, so the pending object is dropped when the
// editing ends.
TEST_F(TextTool, BlankTextAddsNothing)
{
    activateTextTool();
    fixture().click({ 100, 100 });
    view().type(QStringLiteral("  \n \t"));
    fixture().click({ 300, 300 });
    EXPECT_TRUE(fixture().container->annotations().isEmpty());
    // The recorder sees one didCreateDummyObject for the dropped text, and the undo stack gets no
    // step, not even an empty one.
    EXPECT_EQ(fixture().recorder->count(QStringLiteral("didCreateDummyObject")), 1);
    SessionFixture::endPass();
    EXPECT_FALSE(fixture().undo->canUndo());
}

// The drag from (100, 100) to (220, 160) gives 220 − 100 = 120 by 160 − 100 = 60. The location is
// the centre of the box, (100 + 60, 100 + 30) = (160, 130). A resizing mask of 0 means that the
// box keeps this size while text is typed.
TEST_F(TextTool, ADragOpensABoxOfTheDraggedSizeThatDoesNotGrow)
{
    activateTextTool();
    fixture().drag({ 100, 100 }, { 220, 160 });
    ASSERT_TRUE(view().shown);
    EXPECT_EQ(view().box.resizing, 0);
    const auto text = dynamic_cast<KLTextObject *>(view().box.dataSource);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), QSizeF(120, 60));
    EXPECT_EQ(text->location(), QPointF(160, 130));
    EXPECT_FALSE(text->isClickAndTypeText());
}

TEST_F(TextTool, CurvedTextRefusesClickAndTypeButTakesADrag)
{
    activateTextTool({ { kTextDisplayTypeKey, KLTextAttributes::kCurvedText } });
    fixture().click({ 100, 100 });
    EXPECT_FALSE(view().shown);
    EXPECT_FALSE(creator->pendingObject());
    EXPECT_TRUE(fixture().container->annotations().isEmpty());

    // The tool is not activated again: the refused click must leave the creator able to take the
    // next drag.
    fixture().drag({ 100, 100 }, { 220, 160 });
    EXPECT_TRUE(view().shown);
}

TEST_F(TextTool, ADoubleClickEditsAnExistingTextWhichUndoesAsOneStep)
{
    auto text = std::make_shared<KLTextObject>();
    text->initWithLayer(nullptr, nullptr);
    text->moveToLocation({ 200, 200 });
    text->setSize({ 160, 60 });
    text->setText(QStringLiteral("abc"));
    fixture().place(text);
    fixture().selectTool();
    // Drops whatever steps placing the text left behind, so that the undo at the end can reach
    // nothing but the edit.
    fixture().undo->removeAllActions();

    fixture().click({ 200, 200 });
    // The first click selects the text; this one, with a click count of 2, opens the editor on it.
    fixture().click({ 200, 200 }, 0, 2);
    ASSERT_TRUE(view().shown);
    EXPECT_EQ(view().box.text, QStringLiteral("abc"));
    EXPECT_TRUE(std::dynamic_pointer_cast<KLTextEditor>(fixture().current()));
    // Typing appends to the string that the box took from the text, so "abc" becomes "abcd".
    view().type(QStringLiteral("d"));
    fixture().click({ 600, 600 });
    EXPECT_EQ(text->text(), QStringLiteral("abcd"));
    EXPECT_FALSE(std::dynamic_pointer_cast<KLTextEditor>(fixture().current()));

    SessionFixture::endPass();
    fixture().undo->undo();
    EXPECT_EQ(text->text(), QStringLiteral("abc"));
}

// A resize during editing puts another handler above the editor for the length of the drag. The
// editor must neither end nor lose its box, and the font stays at 20, where the same drag outside
// editing would scale it to 20 × 150 / 100 = 30.
TEST_F(TextTool, ResizingTheTextBeingEditedKeepsItsFontAndTheBoxOpen)
{
    auto text = std::make_shared<KLTextObject>();
    text->initWithLayer(nullptr, nullptr);
    text->moveToLocation({ 200, 200 });
    text->setSize({ 100, 40 });
    text->textAttributes().setFontSize(20);
    text->setText(QStringLiteral("abc"));
    fixture().place(text);
    fixture().selectTool();
    fixture().click({ 200, 200 });
    fixture().click({ 200, 200 }, 0, 2);
    ASSERT_TRUE(view().shown);
    ASSERT_TRUE(text->selectionState());
    QPointF knob;
    // Handles are single bits from 1 to 128. The text is 100 wide and centred on x = 200, so the
    // knob wanted is the one at 200 + 50 = 250, halfway up the box.
    for (qint64 handle = 1; handle <= 128; handle *= 2)
        if (text->knobPoint(handle) == QPointF(250, 200))
            knob = text->knobPoint(handle);
    // Without a match the knob is still (0, 0), and the press below would miss the text.
    ASSERT_EQ(knob, QPointF(250, 200));

    // Opening the box may already have asked for the focus, so the count is compared with its
    // value before the drag.
    const int focusRequests = view().box.focusRequests;
    fixture().press(knob);
    fixture().dragTo({ 300, 200 });
    fixture().release({ 300, 200 });
    // The left edge stays at 150 while the right one moves to 300, which makes the width 150.
    EXPECT_DOUBLE_EQ(text->size().width(), 150);
    EXPECT_DOUBLE_EQ(text->fontSize(), 20);
    EXPECT_TRUE(std::dynamic_pointer_cast<KLTextEditor>(fixture().current())) << "the editor is on top again";
    EXPECT_TRUE(view().shown);
    EXPECT_EQ(view().box.focusRequests, focusRequests + 1) << "the box has the keys again";
}

// The same blank string has two outcomes: a text object without text is removed, while a shape is
// still worth keeping and stores the string as it is, blanks included.
TEST_F(TextTool, EmptiedTextObjectsGoUndoablyButShapesKeepAnEmptyText)
{
    auto text = std::make_shared<KLTextObject>();
    text->initWithLayer(nullptr, nullptr);
    text->moveToLocation({ 200, 200 });
    text->setSize({ 160, 60 });
    text->setText(QStringLiteral("gone"));
    auto shape = std::make_shared<KLShapeText>();
    KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin(), shape);
    shape->moveToLocation({ 500, 200 });
    shape->setSize({ 160, 100 });
    shape->setText(QStringLiteral("kept"));
    fixture().place(text);
    fixture().place(shape);
    fixture().selectTool();
    fixture().undo->removeAllActions();

    for (const QPointF &at : { QPointF(200, 200), QPointF(500, 200) }) {
        fixture().click(at);
        fixture().click(at, 0, 2);
        ASSERT_TRUE(view().shown);
        // Set directly, because type() would append to the old text and leave it in place.
        view().box.text = QStringLiteral(" \n ");
        fixture().click({ 800, 700 });
        SessionFixture::endPass();
    }
    // Compares with the shape itself, so it is the text object that went.
    EXPECT_EQ(fixture().container->annotations(), KLAnnotationObjects { shape });
    EXPECT_EQ(shape->text(), QStringLiteral(" \n "));
    // Two edits were made, each in its own pass, so two undos are needed to get behind the first
    // one, which removed the text object.
    fixture().undo->undo();
    fixture().undo->undo();
    EXPECT_EQ(fixture().container->annotations().size(), 2);
}

// Drawing a shape runs straight into editing: the drag adds the shape and opens the box on it
// without a double click. Unlike a new text, the shape is in the container before anything is
// typed.
TEST(ShapeWithTextTool, ADrawnShapeTakesItsTextAtOnce)
{
    TextSession session;
    SessionFixture &fixture = session.fixture;
    fixture.activate(std::make_shared<KLAnnotationShapeCreator>(), { { QStringLiteral("kShapeTypeKey"), 0 } });
    fixture.drag({ 100, 100 }, { 260, 180 });
    const auto shape = lastAdded<KLShapeText>(fixture);
    ASSERT_TRUE(shape);
    ASSERT_TRUE(session.view->shown);
    // The box holds a KLTextEditing pointer, so the shape is cast to that type before the two are
    // compared.
    EXPECT_EQ(session.view->box.dataSource, dynamic_cast<KLTextEditing *>(shape.get()));
    session.view->type(QStringLiteral("inside"));
    fixture.click({ 700, 600 });
    EXPECT_EQ(shape->text(), QStringLiteral("inside"));
    EXPECT_EQ(fixture.container->annotations().size(), 1);

    // A plain click makes no shape and opens no box.
    fixture.activate(std::make_shared<KLAnnotationShapeCreator>(), { { QStringLiteral("kShapeTypeKey"), 0 } });
    // The drag above has left its rectangle in the list; cleared, the list shows whether this
    // click opens a box.
    session.view->openedAt.clear();
    fixture.click({ 400, 400 });
    EXPECT_TRUE(session.view->openedAt.isEmpty());
    EXPECT_EQ(fixture.container->annotations().size(), 1);
}

} // namespace
