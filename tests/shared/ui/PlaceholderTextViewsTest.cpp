/*
 * Renders two kinds of text view to images and searches the pixels for the placeholder's grey,
 * besides reading what the views say about their placeholder. showsText() knows only colours, so a
 * match stands for the placeholder only as long as other text is drawn in a different one. For the
 * info view, Selection supplies the answers that decide whether a read-only view may show its
 * placeholder.
 */
#include "ControlTesting.h"
#include "shared/ui/KLInfoTextViewDelegate.h"
#include "shared/ui/KLInfoTextViewWithPlaceHolder.h"
#include "shared/ui/KLPlaceholderTextView.h"

#include <gtest/gtest.h>

using namespace controltest;

namespace {

// Whether anything of the placeholder's grey shows near the view's top left.
bool showsText(QWidget &view, const QColor &colour)
{
    // Glyph edges are blended with the background, so one nearly opaque pixel close to the colour
    // is enough and no exact match is asked for.
    const QImage image = render(view, 1);
    // Inside the view's frame, where the first line goes.
    for (int y = 3; y < 16; ++y)
        for (int x = 6; x < 60; ++x)
            if (near(image.pixelColor(x, y), colour, 30) && image.pixelColor(x, y).alpha() > 200)
                return true;
    return false;
}

// Gives whatever answers a test puts in its public fields; by default a single item outside the
// trash is selected.
class Selection : public KLInfoTextViewDelegate
{
public:
    bool areMultipleItemsSelected() const override { return multiple; }
    bool isTrashSelected() const override { return trash; }
    bool canDrawPlaceHolderForTrash() const override { return trashMayShow; }
    bool multiple = false;
    bool trash = false;
    bool trashMayShow = false;
};

} // namespace

TEST(KLPlaceholderTextView, ShowsItsPlaceholderOnlyWhileEmpty)
{
    KLPlaceholderTextView view;
    view.resize(200, 60);
    view.setPlaceholderText(QStringLiteral("Describe the capture"));
    const QColor placeholder = QColor::fromRgbF(187 / 255.0f, 187 / 255.0f, 187 / 255.0f);
    EXPECT_EQ(view.placeholderAttributedText().attributesAt(0).foregroundColor, placeholder);
    // This is the size used when the view has been given no font of its own, in contrast to the 20
    // pixels further down.
    EXPECT_EQ(view.placeholderAttributedText().attributesAt(0).font->pixelSize(), 12);
    EXPECT_TRUE(showsText(view, placeholder));
    // Text of another colour than the placeholder's grey.
    QPalette palette = view.palette();
    palette.setColor(QPalette::Text, Qt::red);
    view.setPalette(palette);
    view.setPlainText(QStringLiteral("text"));
    EXPECT_FALSE(showsText(view, placeholder));

    // A view with its own font shows the placeholder in it.
    KLPlaceholderTextView styled;
    QFont font = styled.font();
    font.setPixelSize(20);
    // The font is set before the placeholder text, so it is already in place when the placeholder
    // gets its attributes.
    styled.setFont(font);
    styled.setPlaceholderText(QStringLiteral("Describe"));
    EXPECT_EQ(styled.placeholderAttributedText().attributesAt(0).font->pixelSize(), 20);
}

TEST(KLInfoTextViewWithPlaceHolder, ReportsThePlaceholderOnlyWhenItShowsIt)
{
    struct Case
    {
        const char *name;
        bool editable;
        bool empty;
        bool multiple;
        bool trash;
        bool trashMayShow;
        bool drawn;
    };
    // An editable view shows the placeholder whenever it is empty, even with the trash selected. A
    // read-only one must be empty too, but a trash selected alone suppresses it unless the
    // delegate allows it. With several items selected the trash no longer matters, so that case
    // draws it.
    const Case cases[] = {
        { "editable, empty", true, true, false, true, false, true },
        { "editable with notes", true, false, false, false, false, false },
        { "read only, one document", false, true, false, false, false, true },
        { "read only, the trash", false, true, false, true, false, false },
        { "read only, the trash that may show it", false, true, false, true, true, true },
        { "read only, several in the trash", false, true, true, true, false, true },
        { "read only with notes", false, false, true, false, false, false },
    };
    for (const Case &c : cases) {
        KLInfoTextViewWithPlaceHolder view;
        view.resize(200, 80);
        Selection selection;
        selection.multiple = c.multiple;
        selection.trash = c.trash;
        selection.trashMayShow = c.trashMayShow;
        view.setDelegate(&selection);
        view.setReadOnly(!c.editable);
        if (!c.empty)
            view.setPlainText(QStringLiteral("notes"));
        // Rendered before isPlaceholderDrawn() is read, so that the answer concerns a view that
        // has been painted.
        const QImage image = render(view, 1);
        EXPECT_EQ(view.isPlaceholderDrawn(), c.drawn) << c.name;
        // The pixels must agree with the flag, otherwise the view could report a placeholder that
        // it never drew.
        EXPECT_EQ(showsText(view, QColor::fromRgbF(124 / 255.0f, 124 / 255.0f, 124 / 255.0f)), c.drawn) << c.name;
        // This point lies well away from the first line of text, so it shows the plain background,
        // which is the same in each case.
        EXPECT_TRUE(near(pixelAt(image, QPointF(150, 60)), grey(60 / 255.0), 2)) << c.name;
        // The outermost corner stays transparent, so the background must not fill the view's whole
        // rectangle.
        EXPECT_EQ(pixelAt(image, QPointF(0.2, 0.2)).alpha(), 0) << c.name;
    }
}
