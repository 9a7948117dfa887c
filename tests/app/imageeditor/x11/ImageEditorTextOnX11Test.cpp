/*
 * Types into the editor with real pointer and key events and checks the text in the box, on screen
 * and in the document. Each run chooses a tool, clicks or drags to open the text box, types, and
 * presses Escape to finish the annotation. Input travels through the X server and is handled
 * later, so each stage waits for its visible result before the next begins. One test also saves
 * and reopens the document, and the other lays the finished text out again to look for missing
 * characters.
 */
#include "ImageEditorOnX11.h"

#include "testsupport/XKeysyms.h"

#include "app/imageeditor/KLImageEditActionsManager.h"

#include "shared/annotations/KLTextObject.h"
#include "shared/annotations/KLTextRenderer.h"
#include "shared/textediting/KLTextEditorView.h"

namespace {

// Tool numbers as the session's didExecuteEditAction takes them; they also become part of the
// photographs' names.
constexpr quint64 kTextTool = 1009;
constexpr quint64 kCalloutTool = 2379;

// Pixels of the rectangle that differ clearly between two photographs.
int changedPixels(const QImage &before, const QImage &after, const QRect &rect)
{
    // Clearly means more than 10 apart in red, green or blue, the limit set by near(), so faint
    // smoothing differences are not counted.
    int changed = 0;
    // Clipping keeps pixelColor inside both images. A rectangle wholly outside them counts as 0,
    // the same as an unchanged one.
    const QRect inside = rect & before.rect() & after.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            changed += !near(before.pixelColor(x, y), after.pixelColor(x, y));
    return changed;
}

// Lays the text out again in its own bounds, as it is drawn once edited:
// whether every character got a glyph inside them.
::testing::AssertionResult holdsEveryCharacter(KLTextEditing &text, bool verticallyCentred)
{
    // This is the annotation's own renderer, and it keeps the bounds, string and editing state set
    // here, so other checks on the text should come first.
    KLTextRenderer &renderer = *text.textRenderer();
    // Taken before the new layout, as the last check compares the lines with these fractional
    // bounds and not with the rectangle rounded outwards for the renderer.
    const QRectF bounds = text.textBounds();
    renderer.setBounds(bounds.toAlignedRect());
    renderer.setMaxBounds(bounds.toAlignedRect());
    renderer.setString(text.text());
    renderer.setEditing(true);
    if (verticallyCentred)
        renderer.renderVerticalCenterText();
    else
        renderer.render();
    const qsizetype drawn = std::count_if(renderer.glyphDetails().cbegin(), renderer.glyphDetails().cend(),
                                          [](const KLGlyphInfo &glyph) { return !glyph.glyphRect().isEmpty(); });
    // Spaces need no glyph: "Several words typed one after another" has 37 characters, 5 of them
    // spaces, so 32 are expected. Line breaks would still be counted, so the texts have none.
    const qsizetype expected = text.text().size() - text.text().count(u' ');
    // More glyphs than expected is fine, since a space may have a rectangle too.
    if (drawn < expected)
        return ::testing::AssertionFailure() << drawn << " of " << expected << " characters drawn";
    if (!bounds.adjusted(-0.5, -0.5, 0.5, 0.5).contains(renderer.textBounds()))
        return ::testing::AssertionFailure() << "lines reach below or beside the bounds";
    return ::testing::AssertionSuccess();
}

std::shared_ptr<KLTextObject> textObjectIn(const KLImageDocument &document)
{
    // The first text in the list wins, so the caller relies on the document holding no other one;
    // null when there is none.
    for (const auto &annotation : document.annotations())
        if (auto text = std::dynamic_pointer_cast<KLTextObject>(annotation))
            return text;
    return nullptr;
}

// The editor with the program's factory defaults, as the application starts
// it: the text tool's panel gives new text its font, size and colour.
class ImageEditorTextOnX11 : public ImageEditorOnX11
{
    // Goes away after TearDown has saved the editing, but before the base class's controller and
    // window.
    FactoryToolSettings factorySettings;
};

TEST_F(ImageEditorTextOnX11, TypedTextIsDrawnWhereClickedAndReopensWithTheSamePixels)
{
    // XTest keys go to whichever window has the focus, so the editor's window must be active
    // before typing.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    controller.session()->didExecuteEditAction(kTextTool);
    ASSERT_EQ(controller.session()->activeEditAction(), kTextTool);

    // A click on the blue half, two real key presses and Escape.
    const QPointF clicked(900, 500);
    // Taken before the click, at the zoom and scroll position the later photograph also has, so
    // that the two can be compared pixel by pixel.
    const QImage before = photograph(QStringLiteral("editor-text-before"));
    const std::optional<QPoint> place = onScreen(clicked);
    ASSERT_TRUE(place);
    ASSERT_TRUE(desktop.isConnected());
    desktop.click(onServer(*place));
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.textBoxIsVisible(); }, 5000));
    KLTextEditorView *box = controller.editorView()->textEditingHost().textBox();
    // A visible box may not have the focus yet, and a key sent too early would miss it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 5000));
    desktop.pressKey(kXkUpperH, { kXkShiftL });
    desktop.pressKey(kXkI);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->string() == QStringLiteral("Hi"); }, 5000))
        << qPrintable(box->string());
    // The box sits over the click in the editor view.
    EXPECT_EQ(box->parentWidget(), controller.editorView());
    EXPECT_TRUE(inPhotograph(*box).contains(*place));
    // Escape ends the typing but keeps the text, as the checks below show.
    desktop.pressKey(kXkEscape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.textBoxIsVisible(); }, 5000));

    const std::shared_ptr<KLTextObject> text = textObjectIn(*document);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), QStringLiteral("Hi"));
    EXPECT_GE(text->textAttributes().fontSize(), 9);
    // The letters show inside the text's frame on screen, and nothing changed
    // on the other half.
    const QImage after = photograph(QStringLiteral("editor-text-after"));
    const QRectF frame = text->bounds();
    const std::optional<QPoint> corner = onScreen(frame.topLeft());
    const std::optional<QPoint> opposite = onScreen(frame.bottomRight());
    ASSERT_TRUE(corner && opposite);
    // Document y grows upwards, so the frame's topLeft shows below its bottomRight on screen;
    // normalized() puts the corners in order.
    EXPECT_GT(changedPixels(before, after, QRect(*corner, *opposite).normalized()), 20);
    const QPoint far = *onScreen(QPointF(300, 500));
    EXPECT_EQ(changedPixels(before, after, QRect(far - QPoint(60, 60), QSize(120, 120))), 0);

    // Drawn from the live document before saving, as the reference for the reopened one.
    const QImage drawn = document->documentImageOfType(KLImageDocument::kOutputDrawing);
    document->documentDidBecomeDirty();
    ASSERT_TRUE(document->saveDocument());
    documenttests::settle();
    const std::shared_ptr<KLImageDocument> reopened = documenttests::openBundle(document->documentPath());
    const std::shared_ptr<KLTextObject> reread = textObjectIn(*reopened);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->text(), QStringLiteral("Hi"));
    // QImage compares exactly here, without the tolerance near() gives, so font, size, colour and
    // position must all survive the saving.
    EXPECT_EQ(reopened->documentImageOfType(KLImageDocument::kOutputDrawing), drawn);
}

// Words typed with real keys into a text made by a click and into a
// callout's bubble: the box shows every line while typing, and the finished
// annotation draws every character inside its frame.
TEST_F(ImageEditorTextOnX11, SeveralWordsAndALongWordTypedIntoATextAndACalloutShowWhole)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const struct
    {
        const char *what;
        quint64 tool;
        // One point is a click; several are a drag from the first to the last.
        QList<QPointF> pressed;
        QString typed;
    } cases[] = {
        { "text, several words", kTextTool, { { 250, 750 } }, QStringLiteral("Several words typed one after another") },
        { "text, a long word", kTextTool, { { 250, 450 } }, QStringLiteral("Pneumonoultramicroscopicsilicovolcanoconiosis") },
        { "callout, several words", kCalloutTool, { { 900, 850 }, { 1050, 780 }, { 1180, 700 } }, QStringLiteral("Look here and read every word") },
    };
    for (const auto &one : cases) {
        SCOPED_TRACE(one.what);
        // The cases share one document and each adds an annotation, so the count is taken afresh.
        const qsizetype before = document->annotations().size();
        controller.session()->didExecuteEditAction(one.tool);
        if (one.pressed.size() == 1)
            desktop.click(onServer(*onScreen(one.pressed.first())));
        else
            dragThrough(one.pressed);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller.textBoxIsVisible(); }, 5000));
        KLTextEditorView *box = controller.editorView()->textEditingHost().textBox();
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 5000));
        // For these letters and spaces the X key symbol equals the character's code. Shift is
        // added for capitals only, so a sign that needs Shift would not be typed properly.
        for (const QChar character : one.typed) {
            if (character.isUpper())
                desktop.pressKey(character.unicode(), { kXkShiftL });
            else
                desktop.pressKey(character.unicode());
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->string() == one.typed; }, 5000)) << qPrintable(box->string());
        photograph(QStringLiteral("editor-typed-%1").arg(one.tool));
        KLTextEditing *text = box->textBoxDataSource();
        ASSERT_TRUE(text);
        // While typing: the lines laid out in the box lie inside it.
        const qreal zoom = controller.editorView()->transforms().nearZoomX;
        EXPECT_TRUE(QRectF(-0.5, -0.5, box->width() / zoom + 1.0, box->height() / zoom + 1.0)
                        .contains(text->textRenderer()->textBounds()))
            << "lines outside the box " << box->width() << " x " << box->height();

        desktop.pressKey(kXkEscape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.textBoxIsVisible(); }, 5000));
        photograph(QStringLiteral("editor-typed-%1-done").arg(one.tool));
        // Exactly one annotation must have been added, which also makes last() below the one just
        // typed.
        ASSERT_EQ(document->annotations().size(), before + 1);
        auto *made = dynamic_cast<KLTextEditing *>(document->annotations().last().get());
        ASSERT_TRUE(made);
        EXPECT_EQ(made->text(), one.typed);
        // A callout's text is centred vertically in its bubble, so it is laid out that way again.
        // This comes last because it changes the renderer.
        EXPECT_TRUE(holdsEveryCharacter(*made, one.tool == kCalloutTool));
    }
}

} // namespace
