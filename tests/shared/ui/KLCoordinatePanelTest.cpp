/*
 * Shows the coordinate panel once, checks its text, position, focus behaviour and background, then
 * closes it and checks that it is hidden.
 */
#include "shared/ui/KLCoordinatePanel.h"

#include "platform/graphics/Geometry.h"
#include "platform/ui/Screen.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(KLCoordinatePanel, ShowsTheSizeWithItsBottomLeftCornerAtThePointWithoutTakingTheKeyboard)
{
    KLCoordinatePanel panel;
    panel.displayCoordinatePanelAtPoint({ 200, 300 }, { 40.4, 19.6 });
    ASSERT_TRUE(panel.panel()->isVisible());
    // The size is rounded to whole numbers, not truncated: 40.4 shows as 40 and 19.6 as 20.
    EXPECT_EQ(panel.field()->text(), "W:40 H:20");
    EXPECT_EQ(platform::geom::origin(panel.frame()), QPointF(200, 300)) << "the bottom-left corner, y up";
    EXPECT_NE(QApplication::activeWindow(), panel.panel());
    EXPECT_TRUE(panel.panel()->testAttribute(Qt::WA_ShowWithoutActivating));

    const QImage picture = panel.panel()->grab().toImage();
    const QColor middle = picture.pixelColor(3, picture.height() / 2);
    EXPECT_LT(middle.lightness(), 40) << "dark behind the text";

    panel.closeCoordinatePanel();
    EXPECT_FALSE(panel.panel()->isVisible());
    // A point a million units out lies on no screen, and the lookup then falls back to the main
    // screen's frame.
    EXPECT_EQ(panel.displayRectForScreenPoint({ -1e6, -1e6 }), platform::Screen::mainScreen().frame());
}

} // namespace
