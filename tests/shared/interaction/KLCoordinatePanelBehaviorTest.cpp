/*
 * Checks where the panel showing a shape's size is placed and when it is shown, hidden and filled.
 * The behavior is attached to a session that is also its data source: mouse input goes through the
 * session to the creator, and the behavior asks the session for the pending shape and the
 * display's pixels per point. The results arrive in a recording panel, whose position is empty
 * while it is hidden.
 */
#include "InteractionTestSupport.h"

#include "shared/interaction/KLCoordinatePanelBehavior.h"
#include "shared/interaction/KLCoordinatePanelDatasource.h"
#include "shared/interaction/KLCoordinatePanelInterface.h"
#include "shared/interaction/KLShapeObjectCreator.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

// A session that measures the shape its creator is drawing, on a screen of
// that many pixels a point.
class MeasuredSession : public KLAnnotationToolSessionManager, public KLCoordinatePanelDatasource
{
public:
    qreal coordinatePanelPixelsPerPoint(const KLAnnotationObject &) const override { return pixelsPerPoint; }
    qreal pixelsPerPoint = 1.0;

    // Null when the current handler is no annotation creator, for instance while a selection is
    // being handled.
    KLAnnotationObject getPendingObject() const override
    {
        const auto creator = std::dynamic_pointer_cast<KLAnnotationCreator>(currentHandler());
        return creator ? creator->pendingObject() : nullptr;
    }
    KLAnnotationObjects getSelectedObjects_coordinatePanelDatasource() const override { return selectedAnnotations(); }
};

TEST(CoordinatePanel, PlacesItselfBesideThePointerAndAwayFromTheDisplaysEdges)
{
    const QRectF display(0, 0, 1920, 1080);
    const QSizeF panel(120, 24);
    // Normally the offset from the pointer is 15 right and 30 down: (960 + 15, 540 - 30). Near the
    // right or the bottom edge both directions flip together: 1910 - 15 - 120 = 1775 with 540 + 30
    // = 570, and 960 - 15 - 120 = 825 with 10 + 30 = 40.
    EXPECT_EQ(KLCoordinatePanelBehavior::fitPanel(panel, { 960, 540 }, display), QPointF(975, 510));
    EXPECT_EQ(KLCoordinatePanelBehavior::fitPanel(panel, { 1910, 540 }, display), QPointF(1775, 570));
    EXPECT_EQ(KLCoordinatePanelBehavior::fitPanel(panel, { 960, 10 }, display), QPointF(825, 40));
}

TEST(CoordinatePanel, ShowsTheSizeOfTheShapeBeingDrawnWhileDragging)
{
    auto session = std::make_shared<MeasuredSession>();
    auto behavior = KLBaseEventHandler::eventHandlerWithDatasource<KLCoordinatePanelBehavior>(session, nullptr);
    EXPECT_EQ(behavior->behaviorId(), "KLCoordinatePanelBehavior");
    EXPECT_FALSE(behavior->isPaused());
    auto panel = std::make_shared<RecordingPanel>();
    behavior->setCoordinatePanel(panel);
    session->addBehavior(behavior);
    SessionFixture fixture(session);
    fixture.view().zoom = 2.0;
    fixture.activate(std::make_shared<KLShapeObjectCreator>(), { { QStringLiteral("kShapeTypeKey"), 0 } });

    fixture.press({ 300, 300 });
    fixture.dragTo({ 260, 320 });
    // Has to hold before the position is read, since it is an optional that is dereferenced below.
    ASSERT_TRUE(panel->shownAt);
    EXPECT_EQ(panel->shown, QSizeF(40, 20)) << "right to left shows a positive width";
    // The pointer at (260, 320) in the document is (530, 660) in the window.
    EXPECT_EQ(*panel->shownAt, QPointF(630 + 15, 710 - 30));

    fixture.session->mouseExited(fixture.mouse(EventType::MouseExited, { 260, 320 }));
    EXPECT_FALSE(panel->shownAt);
    session->pauseBehavior(behavior);
    fixture.dragTo({ 250, 330 });
    EXPECT_FALSE(panel->shownAt) << "paused";
    fixture.release({ 250, 330 });

    // On a display of two pixels a point the panel reads pixels, as the
    // session's size fields do.
    session->resumeBehavior(behavior);
    session->pixelsPerPoint = 2.0;
    fixture.press({ 100, 100 });
    fixture.dragTo({ 150, 70 });
    ASSERT_TRUE(panel->shownAt);
    // The drag spans 50 by 30 points, which at two pixels a point reads 100 by 60.
    EXPECT_EQ(panel->shown, QSizeF(100, 60));
    fixture.release({ 150, 70 });
}

} // namespace
