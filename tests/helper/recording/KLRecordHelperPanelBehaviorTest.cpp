#include "helper/recording/KLRecordHelperPanelBehavior.h"

#include <gtest/gtest.h>

#include <optional>

TEST(KLRecordHelperPanelBehavior, TheAdviceNamesWhatTheMagnifiersKeySwitchesTo)
{
    EXPECT_EQ(KLRecordHelperPanelBehavior::tooltipString(true, false).toStdString(),
              "Click the display to record. Return records, Escape cancels.");
    EXPECT_EQ(KLRecordHelperPanelBehavior::tooltipString(false, true).toStdString(),
              "Drag the area to record. M: magnifier off. Return records, Escape cancels.");
    EXPECT_EQ(KLRecordHelperPanelBehavior::tooltipString(false, false).toStdString(),
              "Drag the area to record. M: magnifier on. Return records, Escape cancels.");
}

TEST(KLRecordHelperPanelBehavior, ThePanelIsCentredForADisplayChoiceAndBelowTheCoordinatePanelForAnArea)
{
    const QRectF rightDisplay(960, 0, 960, 1080);
    const QSizeF panel(300, 40);
    const QRectF coordinates(500, 200, 120, 30);
    const struct
    {
        const char *description;
        bool screenSelection;
        int displays;
        QRectF coordinatePanel;
        std::optional<QPointF> origin;
    } cases[] = {
        { "a display choice on one display has nothing to choose", true, 1, coordinates, std::nullopt },
        { "a display choice among two: centred on the display", true, 2, coordinates, QPointF(1290, 520) },
        { "an area: below the coordinate panel (y up), left edges aligned", false, 1, coordinates, QPointF(500, 160) },
        { "an area below a point where the coordinate panel comes", false, 2, QRectF(700, 300, 0, 0), QPointF(700, 260) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLRecordHelperPanelBehavior::panelOrigin(c.screenSelection, c.displays, rightDisplay, panel, c.coordinatePanel), c.origin)
            << c.description;
}
