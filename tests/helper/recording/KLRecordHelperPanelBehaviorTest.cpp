/*
 * Checks two static functions of the advice panel: the text for a mode and magnifier state, and
 * the origin the panel gets on a display. Both take plain values and are compared with literal
 * results, so no session or window takes part. Rectangles are in y-up points, so "below" means a
 * smaller y.
 */
#include "helper/recording/KLRecordHelperPanelBehavior.h"

#include <gtest/gtest.h>

#include <optional>

TEST(KLRecordHelperPanelBehavior, TheAdviceNamesWhatTheMagnifiersKeySwitchesTo)
{
    EXPECT_EQ(KLRecordHelperPanelBehavior::tooltipString(true, false).toStdString(),
              "Click the display to record. Return records, Escape cancels.");
    // The second argument is the magnifier's present state and the text names the opposite: true
    // gives "magnifier off".
    EXPECT_EQ(KLRecordHelperPanelBehavior::tooltipString(false, true).toStdString(),
              "Drag the area to record. M: magnifier off. Return records, Escape cancels.");
    EXPECT_EQ(KLRecordHelperPanelBehavior::tooltipString(false, false).toStdString(),
              "Drag the area to record. M: magnifier on. Return records, Escape cancels.");
}

TEST(KLRecordHelperPanelBehavior, ThePanelIsCentredForADisplayChoiceAndBelowTheCoordinatePanelForAnAreaWholeOnTheDisplay)
{
    // Centred on this display the panel starts at 960 + (960 - 300) / 2 = 1290 and (1080 - 40) / 2
    // = 520. The rightmost origin that fits is 1920 - 300 = 1620.
    const QRectF rightDisplay(960, 0, 960, 1080);
    const QSizeF panel(300, 40);
    const QRectF coordinates(1100, 200, 120, 30);
    const struct
    {
        const char *description;
        bool screenSelection;
        int displays;
        // With no size it is a bare point, and the panel's top meets its y: 300 - 40 = 260.
        QRectF coordinatePanel;
        std::optional<QPointF> origin;
    } cases[] = {
        { "a display choice on one display has nothing to choose", true, 1, coordinates, std::nullopt },
        { "a display choice among two: centred on the display", true, 2, coordinates, QPointF(1290, 520) },
        { "an area: below the coordinate panel (y up), left edges aligned", false, 1, coordinates, QPointF(1100, 160) },
        { "an area below a point where the coordinate panel comes", false, 2, QRectF(1200, 300, 0, 0), QPointF(1200, 260) },
        { "near the display's right edge: moved left to fit", false, 2, QRectF(1800, 500, 0, 0), QPointF(1620, 460) },
        { "near the display's bottom edge: moved up to fit", false, 2, QRectF(1100, 20, 0, 0), QPointF(1100, 0) },
        { "near the corner where the displays meet: on the pointer's display", false, 2, QRectF(900, 10, 0, 0), QPointF(960, 0) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLRecordHelperPanelBehavior::panelOrigin(c.screenSelection, c.displays, rightDisplay, panel, c.coordinatePanel), c.origin)
            << c.description;
}
