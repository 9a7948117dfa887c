/*
 * Drives copy, duplicate, cut and delete through an edit session while an area of the picture is
 * selected, and then with a selected annotation instead. A mouse drag in document points makes the
 * area, the session runs the command, and the results are read from the pasteboard, the annotation
 * list and the base picture's mask paths. Copies must leave the masks alone, while cut and delete
 * add to them.
 */
#include "EditorTestSupport.h"

#include "shared/annotations/KLImageObject.h"
#include "shared/interaction/KLAnnotationPasteboard.h"

#include "platform/input/Event.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

using editortest::EditorFixture;

// The editor's edit commands with the area selection as the active tool,
// on the fixture's 400 × 300 picture.
class AreaSelectionCommands : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // Lies clear of the area from (50, 50) to (150, 120) that the tests draw, so a cut that
        // reached the annotations would show as its loss.
        shape = addShape(QRectF(300, 200, 40, 20));
        session->didExecuteEditAction(KLImageEditAction::kMarquee);
        QGuiApplication::clipboard()->clear();
    }

    // Draws the outline of an area from one corner to the other.
    void selectArea(const QPointF &from, const QPointF &to) { drag(from, to); }

    // True needs all four commands, so an expected false is met as soon as one of them is
    // disabled.
    bool allEnabled() const
    {
        return session->shouldEnableCopy() && session->shouldEnableCut() && session->shouldEnableDelete()
            && session->shouldEnableDuplicate();
    }

    qsizetype maskedAreas() const { return document->getbaseImage()->maskPaths().size(); }

    std::shared_ptr<KLShapeObject> shape;
};

TEST_F(AreaSelectionCommands, CopyAndDuplicateTakeTheSelectedAreasPixels)
{
    EXPECT_FALSE(session->shouldEnableCopy()) << "no area and no selected annotation";
    selectArea({ 50, 50 }, { 150, 120 });
    ASSERT_TRUE(allEnabled());

    session->copyItems();
    const QList<std::shared_ptr<KLImageObject>> copied = KLAnnotationPasteboard::readImageObjects();
    ASSERT_EQ(copied.size(), 1);
    // The size follows from the drag: 150 - 50 = 100 wide and 120 - 50 = 70 high.
    EXPECT_EQ(copied.first()->size(), QSizeF(100, 70));
    EXPECT_EQ(copied.first()->clipPaths().size(), 1) << "the area's picture, clipped to its outline";

    const qsizetype before = annotations().size();
    session->duplicateItems();
    ASSERT_EQ(annotations().size(), before + 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<KLImageObject>(annotations().last()));
    EXPECT_EQ(maskedAreas(), 0) << "copies leave the picture as it was";
}

// Cut and delete leave the area out of the picture, not the annotations.
TEST_F(AreaSelectionCommands, CutAndDeleteLeaveTheSelectedAreaOutOfThePicture)
{
    const std::vector<std::pair<const char *, std::function<void()>>> commands {
        { "cut", [this] { session->cutItems(); } },
        { "delete", [this] { session->deleteItems(); } },
    };
    qsizetype masked = 0;
    for (const auto &[name, command] : commands) {
        SCOPED_TRACE(name);
        selectArea({ 50, 50 }, { 150, 120 });
        command();
        closeUndoGroup();
        // Masks add up even for the same outline: one after the cut, two after the delete.
        EXPECT_EQ(maskedAreas(), ++masked);
        EXPECT_TRUE(annotations().contains(shape));
        EXPECT_FALSE(allEnabled()) << "the area went with its pixels";
    }
}

TEST_F(AreaSelectionCommands, WithoutAnAreaTheSelectedAnnotationsTakeTheCommands)
{
    // No area is drawn here, so delete falls to the annotation and the picture gains no mask.
    select({ shape });
    ASSERT_TRUE(session->shouldEnableDelete());
    session->deleteItems();
    closeUndoGroup();
    EXPECT_FALSE(annotations().contains(shape));
    EXPECT_EQ(maskedAreas(), 0);
}

} // namespace
