// Typed text stays inside its box: a text made by a click grows with what is
// typed, line by line, and the box and the finished text hold every line,
// for each alignment.
#include "TextboxTestSupport.h"

#include "shared/textediting/KLTextEditingHost.h"

#include "shared/annotations/KLCallout.h"
#include "shared/annotations/KLCalloutFactory.h"
#include "shared/annotations/KLTextKeys.h"
#include "shared/annotations/KLTextRenderer.h"

#include "platform/graphics/TextAttributes.h"
#include "platform/ui/View.h"

#include <QTest>

#include <gtest/gtest.h>

#include <set>

using namespace textboxtest;

namespace {

// The lines of the renderer's last layout.
int laidOutLines(const KLTextRenderer &renderer)
{
    std::set<quint64> lines;
    for (const KLGlyphInfo &glyph : renderer.glyphDetails())
        lines.insert(glyph.lineNumber());
    return int(lines.size());
}

// The editing handler's end of the editing: the text leaves editing and the
// box forgets it before the host empties the box.
class EndingDelegate : public RecordingDelegate
{
public:
    EndingDelegate(KLTextEditing &text, KLTextbox &box) : mText(text), mBox(box) { mBox.setTextBoxDelegate(this); }
    void finishEditing() override
    {
        mText.endTextEditing();
        mBox.setTextBoxDataSource(nullptr);
        mBox.setTextBoxDelegate(nullptr);
    }

private:
    KLTextEditing &mText;
    KLTextbox &mBox;
};

// A canvas of 640 × 400 points at zoom 1 that edits text in place.
class Canvas : public platform::View
{
public:
    Canvas() { resize(640, 400); }
    KLTextEditingHost host { *this };
};

// A text made by a click, as the text tool makes it, in DejaVu Sans, edited
// in the canvas's box that grows with what is typed.
struct ClickedText
{
    ClickedText(Canvas &canvas, const QPointF &click, qreal fontSize, qint64 alignment)
    {
        text->textAttributes().setFontName(QStringLiteral("DejaVuSans"));
        text->textAttributes().setFontSize(fontSize);
        text->textAttributes().setAlignment(alignment);
        text->moveToLocation(click);
        text->setSize({ 1, 1 });
        KLTextbox *box = canvas.host.getTextBoxWithRect(text->textBounds());
        box->setResizable(KLTextbox::kGrowsHorizontally);
        text->beginTextEditingWithBox(box);
        ending = std::make_unique<EndingDelegate>(*text, *box);
        view = canvas.host.textBox();
    }

    std::shared_ptr<GrowingText> text = std::make_shared<GrowingText>();
    std::unique_ptr<EndingDelegate> ending;
    KLTextEditorView *view = nullptr;
};

// The finished text laid out in its own bounds, as it draws itself.
void layOutAsDrawn(KLTextRenderer &renderer, const QRectF &bounds, const QString &text, bool verticallyCentred)
{
    renderer.setBounds(bounds.toAlignedRect());
    renderer.setMaxBounds(bounds.toAlignedRect());
    renderer.setString(text);
    renderer.setEditing(true);
    if (verticallyCentred)
        renderer.renderVerticalCenterText();
    else
        renderer.render();
}

TEST(TextBoxGrowth, TypedTextStaysInsideTheBoxThatGrowsWithIt)
{
    struct Typing
    {
        const char *what;
        QString text;
        int lines;
    };
    const QList<Typing> typings {
        { "a word", QStringLiteral("Hello"), 1 },
        { "a sentence", QStringLiteral("Hello there, this is typed text"), 1 },
        { "two lines", QStringLiteral("First line\nand the second one"), 2 },
        { "three lines", QStringLiteral("One\nTwo\nThree"), 3 },
    };
    for (const qreal zoom : { 1.0, 0.5, 2.0 }) {
        for (const qint64 alignment : { qint64(platform::TextAlignment::Left), qint64(platform::TextAlignment::Center),
                                        qint64(platform::TextAlignment::Right) }) {
            for (const Typing &typing : typings) {
                SCOPED_TRACE(std::string(typing.what) + ", alignment " + std::to_string(alignment) + ", zoom "
                             + std::to_string(zoom));
                Canvas canvas;
                canvas.host.setDocumentTransform(zoom, platform::AffineTransform::concat(platform::AffineTransform::scaling(zoom, zoom), platform::AffineTransform::translation(20, 10)));
                canvas.show();
                ClickedText clicked(canvas, { 100, 150 }, 24.0, alignment);
                const std::shared_ptr<GrowingText> &text = clicked.text;
                KLTextEditorView &view = *clicked.view;
                QTest::keyClicks(&view, typing.text.section(u'\n', 0, 0));
                for (const QString &line : typing.text.split(u'\n').mid(1)) {
                    QTest::keyClick(&view, Qt::Key_Return);
                    QTest::keyClicks(&view, line);
                }
                ASSERT_EQ(view.string(), typing.text);

                // The box shows every line inside its bounds.
                view.grab();
                KLTextRenderer &renderer = *text->textRenderer();
                // At zoom 2 the sentence reaches the canvas's edge and wraps.
                const int shownLines = laidOutLines(renderer);
                EXPECT_GE(shownLines, typing.lines);
                EXPECT_TRUE(QRectF(-0.5, -0.5, view.width() / zoom + 1.0, view.height() / zoom + 1.0).contains(renderer.textBounds()))
                    << "lines outside the box";

                // The finished text draws every line inside its own bounds.
                canvas.host.finishEditing();
                ASSERT_EQ(text->text(), typing.text);
                const QRectF bounds = text->textBounds();
                layOutAsDrawn(renderer, bounds, text->text(), false);
                EXPECT_EQ(laidOutLines(renderer), shownLines) << "wrapped otherwise once edited";
                EXPECT_TRUE(bounds.adjusted(-0.5, -0.5, 0.5, 0.5).contains(renderer.textBounds()))
                    << "lines outside the text's bounds";
            }
        }
    }
}

// Near the picture's right edge a typed sentence wraps inside the picture
// instead of growing past it, and the finished text keeps every line.
TEST(TextBoxGrowth, TextTypedNearThePicturesEdgeWrapsInsideThePicture)
{
    Canvas canvas;
    // A picture of 300 × 200 points, 20 right of and 10 above the canvas's corner.
    const QRectF picture(0, 0, 300, 200);
    canvas.host.setDocumentTransform(1.0, platform::AffineTransform::translation(20, 10));
    canvas.host.setGrowthArea(picture);
    canvas.show();
    ClickedText clicked(canvas, { 200, 150 }, 20.0, qint64(platform::TextAlignment::Left));
    KLTextEditorView &view = *clicked.view;
    QTest::keyClicks(&view, QStringLiteral("A long remark typed near the edge"));

    view.grab();
    EXPECT_LE(view.frame().right(), 20 + picture.right() + 0.5) << "the box grew past the picture";
    KLTextRenderer &renderer = *clicked.text->textRenderer();
    const int shownLines = laidOutLines(renderer);
    EXPECT_GT(shownLines, 1) << "the sentence wraps at the picture's edge";

    canvas.host.finishEditing();
    const QRectF bounds = clicked.text->textBounds();
    EXPECT_TRUE(picture.contains(bounds)) << "the text reaches beyond the picture";
    layOutAsDrawn(renderer, bounds, clicked.text->text(), false);
    EXPECT_EQ(laidOutLines(renderer), shownLines) << "wrapped otherwise once edited";
    EXPECT_TRUE(bounds.adjusted(-0.5, -0.5, 0.5, 0.5).contains(renderer.textBounds())) << "lines cut off";
}

// A callout's box is its bubble's text area and does not grow: what is
// typed wraps inside it, and two lines of 18-point type fit a bubble dragged
// 220 × 120 points, while editing and once edited.
TEST(TextBoxGrowth, TwoTypedLinesStayInsideTheCalloutsBubble)
{
    Canvas canvas;
    canvas.show();
    const std::shared_ptr<KLCallout> callout = KLCalloutFactory::createCallout(0);
    ASSERT_TRUE(callout);
    callout->textAttributes().setFontName(QStringLiteral("DejaVuSans"));
    callout->textAttributes().setFontSize(18.0);
    callout->textAttributes().setAlignment(qint64(platform::TextAlignment::Center));
    callout->moveToLocation({ 250, 200 });
    callout->setSize({ 220, 120 });
    KLTextbox *box = canvas.host.getTextBoxWithRect(callout->textBounds());
    box->setResizable(0);
    callout->beginTextEditingWithBox(box);
    EndingDelegate ending(*callout, *box);
    KLTextEditorView &view = *canvas.host.textBox();
    QTest::keyClicks(&view, QStringLiteral("Look here, this wraps once"));

    view.grab();
    KLTextRenderer &renderer = *callout->textRenderer();
    EXPECT_EQ(laidOutLines(renderer), 2);
    EXPECT_TRUE(QRectF(-0.5, -0.5, view.width() + 1.0, view.height() + 1.0).contains(renderer.textBounds()))
        << "lines outside the box";

    canvas.host.finishEditing();
    const QRectF bounds = callout->textBounds();
    layOutAsDrawn(renderer, bounds, callout->text(), true);
    EXPECT_EQ(laidOutLines(renderer), 2);
    EXPECT_TRUE(bounds.adjusted(-0.5, -0.5, 0.5, 0.5).contains(renderer.textBounds())) << "lines outside the bubble";
}

} // namespace
