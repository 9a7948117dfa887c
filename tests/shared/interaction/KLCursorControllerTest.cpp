/*
 * Checks which cursor is chosen for a point, when the view is asked to refresh it, and which one
 * the session finally installs. The controller belongs to the session, and the view counts refresh
 * requests and records the installed cursors. The choice depends on what lies under the pointer,
 * on the selection and on the Command key.
 */
#include "InteractionTestSupport.h"

#include "shared/interaction/KLCursorController.h"
#include "shared/interaction/KLShapeObjectCreator.h"
#include "shared/interaction/KLToolCursor.h"

#include "shared/annotations/KLImageObject.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

class CursorController : public ::testing::Test
{
protected:
    KLCursorController &cursors() const { return *fixture.session->cursorManager(); }
    int refreshes() const { return fixture.view().cursorRectInvalidations; }
    // Sends a mouse move through the controller and returns the shape it settled on. BlankCursor
    // stands for no cursor at all, so a test can tell that from an arrow.
    Qt::CursorShape shapeAt(const QPointF &point, quint64 flags = 0)
    {
        const Event event = fixture.mouse(EventType::MouseMoved, point, flags, 0);
        cursors().setResizeCursorAtPoint(point, &event);
        const std::optional<QCursor> cursor = cursors().currentCursor();
        return cursor ? cursor->shape() : Qt::BlankCursor;
    }

    SessionFixture fixture;
};

TEST_F(CursorController, RefreshesOnlyWhenTheCursorOrItsRectangleChanges)
{
    const QCursor crosshair = KLCursorController::crosshairCursor();
    EXPECT_EQ(crosshair.shape(), Qt::BitmapCursor);
    EXPECT_EQ(crosshair.hotSpot(), QPoint(7, 30));
    cursors().switchToCrosshairCursor();
    // The count runs on through the whole test, so each expected number is the one before plus the
    // refreshes since.
    EXPECT_EQ(refreshes(), 1);
    cursors().switchToCrosshairCursor();
    EXPECT_EQ(refreshes(), 1) << "the same picture";

    cursors().setCurrentCursor(crosshair, { 0, 0, 50, 50 });
    // The picture is the same crosshair; the new rectangle alone is reason enough for a refresh.
    EXPECT_EQ(refreshes(), 2);
    EXPECT_EQ(cursors().activeCursorRectangle(), QRectF(0, 0, 50, 50));
    cursors().setCurrentCursor(crosshair, QRectF());
    EXPECT_EQ(refreshes(), 2);
    EXPECT_EQ(cursors().activeCursorRectangle(), QRectF(0, 0, 50, 50)) << "a zero rectangle keeps the old one";

    cursors().switchToTextCursor();
    EXPECT_EQ(refreshes(), 3);
    EXPECT_EQ(KLCursorController::textCursor().hotSpot(), QPoint(7, 8));
    // Both have the same hot spot, so the comparison has to look at the picture as well.
    EXPECT_FALSE(KLToolCursor::isSameCursor(KLToolCursor::named(QStringLiteral("S1"), { 7, 23 }),
                                            KLToolCursor::named(QStringLiteral("S2"), { 7, 23 })));
}

TEST_F(CursorController, AShapeOnASelectedPictureTakesTheCursor)
{
    auto picture = KLImageObject::withRect(KLDrawableObject::unitRectAtOrigin());
    picture->setLockState(false);
    picture->moveToLocation({ 200, 200 });
    picture->setSize({ 200, 200 });
    fixture.place(picture);
    fixture.addRectangle({ 150, 150, 30, 30 });
    fixture.select({ picture });
    // The picture covers 100 to 300 both ways and the rectangle 150 to 180. At (160, 160) the
    // unselected rectangle takes the pointer from the selected picture; at (250, 250) there is
    // just the picture, which can be dragged.
    EXPECT_EQ(shapeAt({ 160, 160 }), Qt::ArrowCursor);
    EXPECT_EQ(shapeAt({ 250, 250 }), Qt::OpenHandCursor);
    EXPECT_EQ(shapeAt({ 250, 250 }, kCommand), Qt::ArrowCursor);
}

TEST_F(CursorController, AMultipleSelectionOffersTheHandOverItsMembersOnly)
{
    const auto a = fixture.addRectangle({ 100, 100, 40, 40 });
    const auto b = fixture.addRectangle({ 300, 100, 40, 40 });
    fixture.select({ a, b });
    // The point lies in the gap between the members, which end at x = 140 and start again at x =
    // 300, though it is inside the box around both.
    EXPECT_EQ(shapeAt({ 220, 120 }), Qt::BlankCursor) << "no cursor over neither";
    EXPECT_EQ(shapeAt({ 120, 120 }), Qt::OpenHandCursor);
    EXPECT_EQ(shapeAt({ 120, 120 }, kCommand), Qt::ArrowCursor);
    fixture.select({});
    // With nothing selected the same point gives an arrow: the hand belongs to the selection, not
    // to the shape.
    EXPECT_EQ(shapeAt({ 120, 120 }), Qt::ArrowCursor);
}

TEST_F(CursorController, TheSessionInstallsTheCursorOfTheHandlerOnTop)
{
    fixture.activate(std::make_shared<KLShapeObjectCreator>(), { { QStringLiteral("kShapeTypeKey"), 2 } });
    fixture.session->activateCreatorMode();
    // The session takes the cursor from the creator first and then hands it to the view, which
    // must end up with exactly one.
    fixture.session->setAsCurrentCursor();
    fixture.session->resetCursorRects();
    ASSERT_EQ(fixture.view().cursorRects.size(), 1);
    EXPECT_TRUE(KLToolCursor::isSameCursor(fixture.view().cursorRects.first(),
                                           KLToolCursor::named(QStringLiteral("S2"), { 7, 23 })));
}

} // namespace
