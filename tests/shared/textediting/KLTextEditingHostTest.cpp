// The editing view's side of the text box: where it places the box and what
// ending the editing hands on.
#include "TextboxTestSupport.h"

#include "shared/textediting/KLTextEditingHost.h"

#include <gtest/gtest.h>

using namespace textboxtest;

TEST(KLTextEditingHostTest, PlacesTheBoxOverTheTextAndHandsTheStringOnAtTheEnd)
{
    platform::View canvas;
    canvas.resize(800, 600);
    KLTextEditingHost host(canvas);
    // Zoom 2, the document 30 points right of and 20 above the canvas's
    // bottom-left corner.
    platform::AffineTransform documentToCanvas = platform::AffineTransform::translation(30, 20);
    documentToCanvas.scale(2.0);
    host.setDocumentTransform(2.0, documentToCanvas);
    EXPECT_FALSE(host.isEditing());

    auto text = std::make_shared<KLTextObject>();
    text->moveToLocation({ 60, 40 });
    text->setSize({ 100, 40 });
    RecordingDelegate delegate;
    KLTextbox *box = host.getTextBoxWithRect(QRectF(10, 20, 100, 40));
    ASSERT_TRUE(box);
    EXPECT_EQ(box, host.textBox());
    EXPECT_TRUE(host.isEditing());
    EXPECT_EQ(host.textBox()->frame(), QRectF(50, 60, 200, 80));
    // It may grow to the canvas's right edge and down to its bottom.
    EXPECT_EQ(host.textBox()->maxBounds().size(), QSizeF(750, 140));

    box->setTextBoxDelegate(&delegate);
    text->beginTextEditingWithBox(box);
    box->setString(QStringLiteral("typed"));
    host.finishEditing();
    EXPECT_FALSE(host.isEditing());
    EXPECT_EQ(text->text(), QStringLiteral("typed"));
    EXPECT_EQ(delegate.calls, QStringList { QStringLiteral("finishEditing") });
    EXPECT_EQ(box->string(), QString());
    // Ending again changes nothing.
    host.finishEditing();
    EXPECT_EQ(delegate.calls.size(), 1);
}
