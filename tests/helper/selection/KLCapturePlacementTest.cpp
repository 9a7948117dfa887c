/*
 * Checks the pure geometry that places panels around a selected area or the pointer: each test
 * passes rectangles and sizes to the KLCapturePlacement functions and compares the returned
 * origins, sizes or tags with worked-out numbers. No window or display is opened. Coordinates are
 * y-up, so an origin is a panel's lower-left corner and "below" means a smaller y. Most tests walk
 * a table of named cases.
 */
#include "helper/selection/KLCapturePlacement.h"

#include <gtest/gtest.h>

using namespace KLCapturePlacement;

namespace {

// Starts at (0, 0), so a panel leaves it at the left or bottom as soon as its origin turns
// negative.
const QRectF kDesktop(0, 0, 1280, 1024);

// One row for the placements that need just an area; the other tables declare their own row types
// because they also carry a pointer or flip flags.
struct OriginCase
{
    const char *name;
    QRectF area;
    QPointF origin;
};

} // namespace

TEST(KLCapturePlacement, TheCommandPanelStaysBesideOrInsideTheArea)
{
    const QSizeF panel(120, 40);
    // The gap is 2 points. Inside, x = 600 - 120 - 2 = 478 and y = 200 + 2 = 202. An area narrower
    // or lower than the panel puts it outside: 1200 - 120 - 2 = 1078, or 30 + 2 = 32. Clamping to
    // the desktop drops the gap: 1400 - 122 = 1278 becomes 1280 - 120 = 1160.
    const OriginCase cases[] = {
        { "inside, by the bottom-right corner", { 200, 200, 400, 300 }, { 478, 202 } },
        { "left of an area against the right edge", { 1200, 300, 80, 100 }, { 1078, 302 } },
        { "right of a narrow area at the left edge", { 0, 300, 100, 100 }, { 102, 302 } },
        { "against the desktop's right edge", { 500, 300, 900, 100 }, { 1160, 302 } },
        { "above a low area", { 200, 0, 400, 30 }, { 478, 32 } },
        { "below an area at the top", { 200, 1000, 400, 24 }, { 478, 958 } },
        { "on the bottom edge for an area reaching below it", { 200, -50, 400, 300 }, { 478, 0 } },
    };
    for (const OriginCase &test : cases) {
        // Names the failing case, since all rows share the same expectation.
        SCOPED_TRACE(test.name);
        EXPECT_EQ(commandPanelOrigin(CommandPanelType::Selection, test.area, kDesktop, panel), test.origin);
    }
    // A whole screen gets the panel in its middle: (1280 - 120) / 2 = 580, (1024 - 40) / 2 = 492.
    EXPECT_EQ(commandPanelOrigin(CommandPanelType::Screen, kDesktop, kDesktop, panel), QPointF(580, 492));
}

TEST(KLCapturePlacement, TheMagnifierFlipsAwayFromTheViewsEdges)
{
    const QSizeF magnifier(120, 120);
    // The gap to the pointer is 15 on both axes, each flipped on its own: 500 - 15 - 120 = 365
    // fits, 100 - 135 does not and becomes 100 + 15. In the last case the magnifier alone would
    // fit at 160 - 135 = 25, but the 30-high panel under it would not, so both go above.
    const struct
    {
        const char *name;
        QPointF pointer;
        QRectF panel;
        QPointF origin;
        bool vertical;
        bool horizontal;
    } cases[] = {
        { "right of and below the pointer", { 500, 500 }, {}, { 515, 365 }, false, false },
        { "above the pointer near the bottom", { 500, 100 }, {}, { 515, 115 }, true, false },
        { "left of the pointer near the right edge", { 1200, 500 }, {}, { 1065, 365 }, false, true },
        { "both in the corner", { 1200, 100 }, {}, { 1065, 115 }, true, true },
        { "above when the panel below it would leave",
          { 500, 160 },
          coordinatePanelFrame({ 500, 160 }, { 100, 30 }, magnifier),
          { 515, 175 },
          true,
          false },
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        const MagnifierPlace place = magnifierPlace(test.pointer, magnifier, kDesktop, test.panel);
        EXPECT_EQ(place.frame, QRectF(test.origin, magnifier));
        EXPECT_EQ(place.flippedVertically, test.vertical);
        EXPECT_EQ(place.flippedHorizontally, test.horizontal);
    }
    // An inner square of 116 points shows 19 screen points, drawn 114 wide.
    EXPECT_EQ(magnifierSampleSize({ 116, 116 }), QSizeF(19, 19));
}

TEST(KLCapturePlacement, TheCoordinatePanelFollowsThePointerOrTheMagnifier)
{
    const QSizeF panel(100, 30);
    // Without a magnifier, y = 500 - 15 - 30 = 455; at pointer height 40 that would be -5, so the
    // panel is lifted to 40 - 15 = 25. With one, it is centred on it without a gap: x = 515 + (120
    // - 100) / 2 = 525, y = 365 - 30 = 335.
    const struct
    {
        const char *name;
        QPointF pointer;
        std::optional<MagnifierPlace> magnifier;
        QPointF origin;
    } cases[] = {
        { "right of and below the pointer", { 500, 500 }, std::nullopt, { 515, 455 } },
        { "its bottom 15 below the pointer near the bottom", { 500, 40 }, std::nullopt, { 515, 25 } },
        { "left of the pointer near the right edge", { 1200, 500 }, std::nullopt, { 1085, 455 } },
        { "centred under the magnifier", { 500, 500 }, MagnifierPlace { { 515, 365, 120, 120 }, false, false }, { 525, 335 } },
        { "above a magnifier standing above the pointer",
          { 500, 100 },
          MagnifierPlace { { 515, 115, 120, 120 }, true, false },
          { 525, 235 } },
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(coordinatePanelOrigin(test.pointer, panel, kDesktop, test.magnifier), test.origin);
    }
}

// A 200 × 60 panel on a 1280 × 1024 display; its corners are (20, 944) at
// the top left and (1060, 70) at the bottom right.
TEST(KLCapturePlacement, TheHelpPanelKeepsOutOfThePointersWay)
{
    const QSizeF display(1280, 1024);
    const QRectF topLeft(20, 944, 200, 60);
    const QRectF bottomRight(1060, 70, 200, 60);
    const QRectF farPanel(600, 600, 100, 30);
    // The panel swaps corners when the pointer or the coordinate panel's lower-left corner comes
    // within 20 points, that distance included. Overlap alone does not count: at (1181, 49) the
    // coordinate panel still covers part of the help panel, yet its lower-left corner is 21 below
    // the edge at 70.
    const struct
    {
        const char *name;
        QRectF panel;
        bool atTopLeft;
        QPointF pointer;
        QRectF coordinatePanel;
        QPointF origin;
        bool staysAtTopLeft;
    } cases[] = {
        { "bottom right while nothing comes near", bottomRight, false, { 500, 500 }, farPanel, { 1060, 70 }, false },
        { "the coordinate panel's corner near it", bottomRight, false, { 500, 500 }, { 1150, 140, 100, 30 }, { 20, 944 }, true },
        { "the pointer within 20 points at the bottom right", bottomRight, false, { 1270, 60 }, farPanel, { 20, 944 }, true },
        { "its corner 20 points off still counts", bottomRight, false, { 500, 500 }, { 1180, 50, 100, 30 }, { 20, 944 }, true },
        { "its corner 21 points off does not", bottomRight, false, { 500, 500 }, { 1181, 49, 100, 30 }, { 1060, 70 }, false },
        { "top left while the pointer stays away", topLeft, true, { 600, 600 }, farPanel, { 20, 944 }, true },
        { "the pointer within 20 points at the top left", topLeft, true, { 235, 930 }, farPanel, { 1060, 70 }, false },
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        const HelpPanelPlace place = helpPanelPlace(false, display, test.panel, test.atTopLeft, test.pointer, test.coordinatePanel);
        EXPECT_EQ(place.origin, test.origin);
        EXPECT_EQ(place.atTopLeft, test.staysAtTopLeft);
    }
    // Centred, the panel stays put even with the pointer on it.
    const HelpPanelPlace centred = helpPanelPlace(true, display, bottomRight, false, { 640, 512 }, farPanel);
    EXPECT_EQ(centred.origin, QPointF(540, 482));
}

TEST(KLCapturePlacement, TheDimensionPanelHangsUnderTheAreaWithinTheDesktop)
{
    const QSizeF panel(200, 40);
    // The gap is 10: y = 400 - 10 - 40 = 350. For the area at y = 20 that would be -30, so the
    // panel goes above, at 320 + 10.
    const OriginCase cases[] = {
        { "centred under the area", { 300, 400, 400, 300 }, { 400, 350 } },
        { "above an area near the bottom", { 300, 20, 400, 300 }, { 400, 330 } },
        { "10 points in from the right edge", { 1100, 400, 180, 300 }, { 1070, 350 } },
        { "10 points in from the left edge", { 0, 400, 100, 300 }, { 10, 350 } },
    };
    for (const OriginCase &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(dimensionPanelOrigin(test.area, panel, kDesktop), test.origin);
    }
    // A frame to keep clear below and right of the area: above it.
    EXPECT_EQ(dimensionPanelOrigin({ 300, 400, 400, 300 }, panel, kDesktop, QRectF(350, 300, 700, 300)), QPointF(400, 710));
    // Clear of it already right of the area.
    EXPECT_EQ(dimensionPanelOrigin({ 300, 400, 400, 300 }, panel, kDesktop, QRectF(350, 300, 300, 90)), QPointF(710, 530));
}

TEST(KLCapturePlacement, PresetsFitTheDisplaysPixels)
{
    const auto tags = [](const QSizeF &display) {
        QList<int> offered;
        for (const SizePreset &preset : offeredPresets(display))
            offered.append(preset.tag);
        return offered;
    };
    // A preset as large as the display is still offered.
    EXPECT_EQ(tags({ 3840, 2160 }), QList<int>({ 1, 2, 3, 4, 5, 6, 7 }));
    EXPECT_EQ(tags({ 1920, 1080 }), QList<int>({ 2, 3, 4, 5, 6, 7 }));
    EXPECT_EQ(tags({ 1440, 900 }), QList<int>({ 3, 4, 5, 6, 7 }));

    // The last size equals none of the others and gets tag 7.
    const struct
    {
        QSizeF size;
        int tag;
    } matches[] = { { { 3840, 2160 }, 1 }, { { 1920, 1000 }, 2 }, { { 1280, 720 }, 3 }, { { 1024, 768 }, 4 }, { { 800, 600 }, 5 }, { { 640, 480 }, 6 }, { { 1000, 700 }, 7 } };
    for (const auto &match : matches)
        EXPECT_EQ(presetTag(match.size), match.tag) << match.size.width() << " x " << match.size.height();
}

TEST(KLCapturePlacement, TypedSizesAndResizingKeepTheTopLeftCorner)
{
    // Whether a width of 1 is accepted depends on the current height: refused at 1, accepted at
    // 50.
    EXPECT_FALSE(acceptedWidth(0, { 300, 200 }));
    EXPECT_FALSE(acceptedWidth(1, { 300, 1 }));
    EXPECT_EQ(acceptedWidth(1, { 300, 50 }), 1.0);
    EXPECT_EQ(acceptedWidth(640, { 300, 50 }), 640.0);
    EXPECT_FALSE(acceptedHeight(1));
    EXPECT_EQ(acceptedHeight(2), 2.0);

    const QRectF display(0, 0, 1440, 900);
    const QRectF area(100, 500, 300, 200);
    // The top edge stays at 500 + 200 = 700, so y = 700 - 768 = -68; a height that fits the
    // display is not shifted up.
    EXPECT_EQ(resizedArea(area, { 1024, 768 }, display), QRectF(100, -68, 1024, 768));
    // Wider than the display: the display's width, at its left edge.
    EXPECT_EQ(resizedArea(area, { 1920, 300 }, display), QRectF(0, 400, 1440, 300));
    // The height is cut to 900 first; 700 - 900 would be -200, so the area starts at 0 and its top
    // moves up to 900.
    EXPECT_EQ(resizedArea(area, { 300, 2000 }, display), QRectF(100, 0, 300, 900));
}
