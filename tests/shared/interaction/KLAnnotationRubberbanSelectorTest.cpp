/*
 * Draws a selection band with the select tool and checks how the selection follows it during the
 * drag and what the release changes. The band is read from the view and the result from the
 * session, often in mid-gesture, so the order of press, dragTo and release matters.
 */
#include "InteractionTestSupport.h"

#include "shared/interaction/KLAnnotationRubberbanSelector.h"
#include "shared/interaction/KLAnnotationSelectionHandler.h"
#include "shared/interaction/KLKeyCode.h"

#include "shared/annotations/KLImageObject.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

class RubberBand : public ::testing::Test
{
protected:
    RubberBand() { fixture.selectTool(); }
    KLAnnotationObjects selection() const { return fixture.session->selectedAnnotations(); }

    SessionFixture fixture;
};

TEST_F(RubberBand, FollowsTheBandLiveAndHidesItOnRelease)
{
    const auto shape = fixture.addRectangle({ 100, 100, 40, 40 });
    fixture.press({ 50, 50 });
    fixture.dragTo({ 120, 120 });
    // The band covers only a corner of the shape, which spans 100 to 140 on both axes; touching it
    // is enough to select.
    EXPECT_EQ(fixture.view().band, QRectF(50, 50, 70, 70));
    EXPECT_EQ(selection(), KLAnnotationObjects({ shape }));
    fixture.dragTo({ 80, 80 });
    EXPECT_TRUE(selection().isEmpty());
    // Across, the band now spans the whole shape, but it ends at y 90, below the lower edge at
    // 100.
    fixture.dragTo({ 200, 90 });
    EXPECT_TRUE(selection().isEmpty()) << "the band passes beside the shape";
    fixture.release({ 200, 90 });
    EXPECT_EQ(fixture.view().band, QRectF());
    EXPECT_TRUE(std::dynamic_pointer_cast<KLAnnotationSelectionHandler>(fixture.current()));
}

TEST_F(RubberBand, DropsLockedAnnotationsOnReleaseOnlyWhenTheBandHasArea)
{
    const auto locked = fixture.addRectangle({ 100, 100, 40, 40 });
    const auto free = fixture.addRectangle({ 200, 100, 40, 40 });
    locked->setLockState(true);
    fixture.drag({ 50, 50 }, { 300, 200 });
    EXPECT_EQ(selection(), KLAnnotationObjects({ free }));

    // A click on a locked annotation selects it and starts a band instead of
    // a drag; a band without height drops nothing.
    fixture.press({ 120, 120 });
    // This flat band also runs through the free shape, at 200 to 240, yet does not pick it up.
    fixture.dragTo({ 300, 120 });
    fixture.release({ 300, 120 });
    EXPECT_EQ(selection(), KLAnnotationObjects({ locked }));
    fixture.click({ 120, 120 });
    EXPECT_EQ(selection(), KLAnnotationObjects({ locked })) << "nor does a band without a drag";
}

TEST_F(RubberBand, LeavesAnnotationsThatCannotBeSelectedAndIgnoresKeys)
{
    const auto hidden = fixture.addRectangle({ 100, 100, 40, 40 });
    auto picture = std::make_shared<KLImageObject>();
    picture->setIsObjectSelectable(false);
    // The location is the centre, so the picture spans 230 to 270 by 100 to 140. It lies wholly
    // within the band, and only its unselectable flag can keep it out.
    picture->moveToLocation({ 250, 120 });
    picture->setSize({ 40, 40 });
    fixture.place(picture);
    fixture.press({ 50, 50 });
    fixture.dragTo({ 300, 200 });
    // Both keys arrive while the band is open: Delete must not remove the selected shape, and
    // Escape must not drop the selection.
    fixture.key(KLKeyCode::kDelete);
    fixture.key(KLKeyCode::kEscape);
    EXPECT_EQ(selection(), KLAnnotationObjects({ hidden }));
    EXPECT_TRUE(fixture.container->annotations().contains(hidden));
    fixture.release({ 300, 200 });
}

} // namespace
