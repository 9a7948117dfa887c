// The in-place text box: typing, key commands, the clipboard, drops, input
// methods, Escape, growth and its drawing, over a real text object.
#include "TextboxTestSupport.h"

#include "platform/ui/ActionItem.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

using namespace textboxtest;

namespace {

// Sends a key press and release for each character, so the text goes through the box's key
// handling, which setString does not.
void type(QWidget &widget, const QString &text)
{
    QTest::keyClicks(&widget, text);
}

// Columns of the picture holding pixels unlike its top-right corner.
int inkedColumns(const QImage &picture, int fromX, int toX)
{
    // The corner pixel stands for the background, so nothing may be drawn there or the count is
    // meaningless.
    const QRgb background = picture.pixel(picture.width() - 1, 0);
    int columns = 0;
    for (int x = fromX; x < toX; ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (picture.pixel(x, y) != background) {
                // A column counts once however many of its pixels differ, hence the break. fromX
                // is included and toX is not, and both must lie within the picture.
                ++columns;
                break;
            }
    return columns;
}

} // namespace

TEST(KLTextEditorViewTest, TypingTabReturnAndARefusedCharacter)
{
    BoxFixture fixture;
    KLTextEditorView &box = fixture.box;
    type(box, QStringLiteral("ab"));
    QTest::keyClick(&box, Qt::Key_Tab);
    QTest::keyClick(&box, Qt::Key_Return);
    // Tab enters four spaces and Return a line feed.
    EXPECT_EQ(box.string(), QStringLiteral("ab    \n"));

    // Refused in mid-text: the text stays, the caret moves one right.
    fixture.delegate.refused = { QStringLiteral("x") };
    // A range is a start and a length, so this puts the caret between "a" and "b".
    box.setSelectedRange({ 1, 0 });
    type(box, QStringLiteral("x"));
    EXPECT_EQ(box.string(), QStringLiteral("ab    \n"));
    EXPECT_EQ(box.selectedRange(), (KLTextRange { 2, 0 }));

    // The caret stands behind the "b" after the refused character, so Backspace removes the "b"
    // and leaves the caret at 1.
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.string(), QStringLiteral("a    \n"));
    // The list is compared whole: the typing and the refusal before the Backspace left no call in
    // it.
    EXPECT_EQ(fixture.delegate.calls, QStringList { QStringLiteral("resetFontSize:a    \n") });
    QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
    // The selection grows from the caret at 1 over one space.
    EXPECT_EQ(box.selectedRange(), (KLTextRange { 1, 1 }));
}

TEST(KLTextEditorViewTest, CopyCutAndPastePlainTextThroughTheSystemClipboard)
{
    BoxFixture fixture;
    KLTextEditorView &box = fixture.box;
    box.setString(QStringLiteral("hello world"));
    // Five characters from position 6 are "world".
    box.setSelectedRange({ 6, 5 });
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("world"));
    QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(box.string(), QStringLiteral("hello "));
    // The caret is left where the cut text began, here the end of the text, so the paste below
    // appends.
    EXPECT_EQ(box.selectedRange(), (KLTextRange { 6, 0 }));
    // Cutting asks neither the validation nor the font.
    EXPECT_TRUE(fixture.delegate.calls.isEmpty());

    // What another program copied is pasted as plain text.
    QGuiApplication::clipboard()->setText(QStringLiteral("there"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.string(), QStringLiteral("hello there"));
    // Nothing to paste: nothing changes.
    QGuiApplication::clipboard()->clear();
    box.paste();
    EXPECT_EQ(box.string(), QStringLiteral("hello there"));
}

// Copy and cut want selected text, paste text on the clipboard; select all
// is always offered and nothing else is.
TEST(KLTextEditorViewTest, TheEditMenuFollowsTheSelectionAndTheClipboard)
{
    struct Case
    {
        KLTextRange selection;
        QString clipboard;
        const char *action;
        bool enabled;
    };
    // In "hello", { 2, 0 } is a bare caret and { 1, 2 } selects "el". The last row shows that
    // "delete:" stays off even with a selection and text on the clipboard.
    const Case cases[] {
        { { 2, 0 }, {}, "copy:", false },
        { { 1, 2 }, {}, "copy:", true },
        { { 2, 0 }, {}, "cut:", false },
        { { 1, 2 }, {}, "cut:", true },
        { { 1, 2 }, {}, "paste:", false },
        { { 2, 0 }, "x", "paste:", true },
        { { 2, 0 }, {}, "selectAll:", true },
        { { 1, 2 }, "x", "delete:", false },
    };
    BoxFixture fixture;
    KLTextEditorView &box = fixture.box;
    // The menus ask the box as the responder that performs the action.
    platform::Responder &responder = box;
    box.setString(QStringLiteral("hello"));
    for (const Case &each : cases) {
        // Both the selection and the clipboard are set for every row, since the box and the system
        // clipboard carry over from the row before.
        box.setSelectedRange(each.selection);
        if (each.clipboard.isEmpty())
            QGuiApplication::clipboard()->clear();
        else
            QGuiApplication::clipboard()->setText(each.clipboard);
        QAction item;
        platform::ActionItem::setAction(&item, QString::fromLatin1(each.action));
        EXPECT_EQ(responder.validateMenuItem(item), each.enabled)
            << each.action << " with " << each.selection.length << " selected";
    }
}

TEST(KLTextEditorViewTest, DroppedTextGoesToTheSelectionNotTheDropPoint)
{
    BoxFixture fixture;
    KLTextEditorView &box = fixture.box;
    box.setString(QStringLiteral("abcdef"));
    // Selects "bc", which the dropped "XY" replaces: "abcdef" becomes "aXYdef".
    box.setSelectedRange({ 1, 2 });
    QMimeData mime;
    mime.setText(QStringLiteral("XY"));
    // Qt offers a drop only to a widget that accepted the drag on entering. sendEvent bypasses
    // that, so the acceptance is checked by itself.
    QDragEnterEvent enter(QPoint(250, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(250, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &drop);
    EXPECT_EQ(box.string(), QStringLiteral("aXYdef"));
}

TEST(KLTextEditorViewTest, AnInputMethodComposesThenCommits)
{
    BoxFixture fixture;
    KLTextEditorView &box = fixture.box;
    box.setString(QStringLiteral("Caf"));
    // The composed text is an "e" and a combining accent, two UTF-16 units, and the cursor
    // attribute puts the caret behind both.
    QInputMethodEvent compose(QStringLiteral("e\u0301"), { { QInputMethodEvent::Cursor, 2, 1, {} } });
    QCoreApplication::sendEvent(&box, &compose);
    EXPECT_EQ(box.string(), QStringLiteral("Cafe\u0301"));
    EXPECT_TRUE(box.hasMarkedText());
    // The text still being composed already counts as part of the surrounding text.
    EXPECT_EQ(box.inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("Cafe\u0301"));

    QInputMethodEvent commit;
    // The committed string takes the place of the marked text: five units become four, so the
    // caret ends at 4.
    commit.setCommitString(QStringLiteral("é"));
    QCoreApplication::sendEvent(&box, &commit);
    EXPECT_EQ(box.string(), QStringLiteral("Café"));
    EXPECT_FALSE(box.hasMarkedText());
    EXPECT_EQ(box.inputMethodQuery(Qt::ImCursorPosition).toInt(), 4);

    // The input method places its window at the caret, inside the box.
    box.grab();
    const QRectF caret = box.inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    EXPECT_GT(caret.height(), 10.0);
    EXPECT_TRUE(QRectF(box.rect()).contains(caret.center())) << caret.x() << ", " << caret.y();
}

TEST(KLTextEditorViewTest, EscapeEndsTheEditingAndUndoesNothing)
{
    BoxFixture fixture;
    type(fixture.box, QStringLiteral("kept"));
    QTest::keyClick(&fixture.box, Qt::Key_Escape);
    // Comparing the whole list shows that Escape makes this one call and that typing made none.
    EXPECT_EQ(fixture.delegate.calls, QStringList { QStringLiteral("concludeTextEditing") });
    EXPECT_EQ(fixture.box.string(), QStringLiteral("kept"));
}

TEST(KLTextEditorViewTest, ANewBoxDrawsASolidCaretAtTheStart)
{
    BoxFixture fixture;
    const QImage picture = fixture.box.grab().toImage();
    // The caret must show in the first 20 columns and nothing from column 40 on; the columns
    // between are not judged.
    EXPECT_GT(inkedColumns(picture, 0, 20), 0);
    EXPECT_EQ(inkedColumns(picture, 40, picture.width()), 0);
    // After typing, the text is drawn.
    type(fixture.box, QStringLiteral("MMMM"));
    // Counts from column 20, where the caret at the start does not reach far, and wants ink in
    // more than 20 of 60 columns.
    EXPECT_GT(inkedColumns(fixture.box.grab().toImage(), 20, 80), 20);
}

TEST(KLTextEditorViewTest, ABoxThatGrowsSidewaysAsksForOneLineWhenEmpty)
{
    BoxFixture fixture;
    fixture.box.setResizable(KLTextbox::kGrowsHorizontally);
    fixture.box.showText();
    // Must stop the test here, because last() may not be called on an empty list.
    ASSERT_FALSE(fixture.text->askedFrames.isEmpty());
    const QSizeF knob = fixture.text->selectionKnobSize();
    // One line is 1.25 * 24 = 30, so an empty box asks for a width of 15 plus 2.4 knob widths and
    // a height of 40 plus the knob's height.
    const qreal line = 1.25 * 24.0;
    const QSizeF asked = fixture.text->askedFrames.last().size();
    // The factor is a float widened to qreal. A plain 2.4 differs from it by more than
    // EXPECT_DOUBLE_EQ allows once the knob has a width.
    EXPECT_DOUBLE_EQ(asked.width(), 0.5 * line + qreal(2.4f) * knob.width());
    EXPECT_DOUBLE_EQ(asked.height(), line + knob.height() + 10.0);

    // Typing widens it, never beyond the maximum bounds.
    type(fixture.box, QStringLiteral("wide text that runs on and on and on and on"));
    // last() is now the frame asked for after the typing, while asked still holds the size for the
    // empty box.
    EXPECT_GT(fixture.text->askedFrames.last().width(), asked.width());
    EXPECT_LE(fixture.text->askedFrames.last().width(), 400.0);
}
