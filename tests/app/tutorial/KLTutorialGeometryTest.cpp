// Where the steps put their holes, connectors and descriptions, for frames
// a layout could report, against the placement each step is drawn to.

#include "app/tutorial/KLTutorialGeometry.h"

#include <gtest/gtest.h>

namespace {

// Every description measures 180 × 40 (narrower when fitted narrower).
QSizeF measure(const QString &, double width)
{
    // A step that allows only 110 gets 110 × 40, one that allows 300 gets 180 × 40. The height is
    // constant, so half a description is the 20 that recurs in the expected numbers.
    return { std::min(width, 180.0), 40 };
}

KLTutorialScene window(bool right)
{
    // In these frames y grows upward from the window's lower edge. The upper edge is therefore y +
    // height, which is also what QRectF::bottom() returns: the palette at y 26 with height 780
    // ends at 806 at its top.
    KLTutorialScene scene;
    scene.windowWidth = 1400;
    scene.windowHeight = 900;
    scene.palletteOnRight = right;
    scene.infoShown = true;
    scene.info = { 1100, 40, 300, 760 };
    scene.organizer = { 0, 40, 220, 760 };
    scene.browser = { 220, 40, 880, 760 };
    // The palette spans x 10 to 250 on the left and 1150 to 1390 on the right; the other frames
    // are the same for both sides.
    scene.pallette = { right ? 1150.0 : 10.0, 26, 240, 780 };
    scene.timeline = { 260, 30, 880, 200 };
    scene.collectionPopup = { 240, 180, 120, 24 };
    scene.captureTrayControl = { 1080, 190, 20, 14 };
    return scene;
}

QRectF holeBounds(const KLTutorialLayout &layout, int index)
{
    // value() gives an empty path for an index that does not exist, so a missing hole fails the
    // comparison instead of crashing.
    return layout.holes.value(index).boundingRect();
}

// One connector starting at the point, its description beside it on the side
// said, its middle on the connector's lower edge.
void expectCallout(const KLTutorialLayout &layout, QPointF connector, bool descriptionRightOfConnector)
{
    // A failed ASSERT leaves only this helper; the calling test goes on with its next case.
    ASSERT_EQ(layout.connectors.size(), 1);
    const QRectF arrow = layout.connectors.first().frame;
    EXPECT_EQ(arrow.topLeft(), connector);
    ASSERT_EQ(layout.descriptions.size(), 1);
    const QRectF text = layout.descriptions.first().frame;
    // The description touches the connector without a gap: it starts at the connector's right edge
    // or ends at its left one.
    EXPECT_EQ(text.x(), descriptionRightOfConnector ? arrow.right() : arrow.left() - text.width());
    EXPECT_EQ(text.y(), arrow.y() - text.height() / 2);
}

} // namespace

TEST(KLTutorialGeometry, PanelStepsCutTheirPanelOutAndPutTheDescriptionOnTheSideAwayFromIt)
{
    struct PanelCase
    {
        int step;
        bool right;
        QRectF hole;
        QPointF connector;
        bool descriptionRightOfConnector;
    };
    // The two scenes differ only in the palette's side and x, so left.info and left.organizer
    // serve both directions. Step 7 needs the palette of its own scene.
    const KLTutorialScene left = window(false);
    const KLTutorialScene right = window(true);
    // The height in these sums is the window's 900, not the panel's: step 4 puts its arrow at 40 +
    // 900 - 280 = 660, where the panel's own 760 would give 520.
    const PanelCase cases[] = {
        // Information panel: arrow at panel y + height - 280; x past its right edge or before its left.
        { 4, true, left.info, { 1100 + 300 - 0.2 * 120, 40 + 900 - 280 }, true },
        { 4, false, left.info, { 1100 - 0.8 * 120, 40 + 900 - 280 }, false },
        // Organizer: arrow at organizer y + height - 350.
        { 6, true, left.organizer, { -0.75 * 120, 40 + 900 - 350 }, false },
        { 6, false, left.organizer, { 220 - 0.5 * 120, 40 + 900 - 350 }, true },
        // The image editor's palette: arrow at palette y + height - 360.
        { 7, true, right.pallette, { 1150 - 0.35 * 100, 26 + 900 - 360 }, false },
        { 7, false, left.pallette, { 10 + 240 - 0.35 * 100, 26 + 900 - 360 }, true },
    };
    for (const PanelCase &c : cases) {
        // Reads as the step followed by the side: 41 is step 4 with the palette on the right.
        SCOPED_TRACE(c.step * 10 + c.right);
        const KLTutorialLayout layout = KLTutorialGeometry::layoutStep(c.step, c.right ? right : left, measure);
        ASSERT_EQ(layout.holes.size(), 1);
        EXPECT_EQ(holeBounds(layout, 0), c.hole);
        expectCallout(layout, c.connector, c.descriptionRightOfConnector);
    }
}

TEST(KLTutorialGeometry, ConnectorsFallFromTheirUpperCornerAndEndAtTheDescriptionsMiddle)
{
    const QRectF b(0, 0, 100, 80);
    // With y growing upward, (2, 80) is the upper left corner, 2 in from the edge. The path ends
    // at (98, 2), low on the right, and the two elements between lie at half the height and half
    // the width.
    const QPainterPath right = KLTutorialGeometry::fallingRight(b, 2);
    EXPECT_EQ(QPointF(right.elementAt(0)), QPointF(2, 80));
    EXPECT_EQ(QPointF(right.elementAt(1)), QPointF(2, 40));
    EXPECT_EQ(QPointF(right.elementAt(2)), QPointF(50, 2));
    EXPECT_EQ(QPointF(right.elementAt(3)), QPointF(98, 2));
    const QPainterPath left = KLTutorialGeometry::fallingLeft(b);
    EXPECT_EQ(QPointF(left.elementAt(0)), QPointF(98, 80));
    // Unlike the right-falling path, which stops 2 short of the frame's side, this one runs out to
    // x 0.
    EXPECT_EQ(QPointF(left.elementAt(3)), QPointF(0, 2));
}

TEST(KLTutorialGeometry, TheBrowsersDescriptionIsCentredAndTheTrayHintsGoWithTheTray)
{
    KLTutorialScene scene = window(false);
    const KLTutorialLayout browser = KLTutorialGeometry::layoutStep(5, scene, measure);
    ASSERT_EQ(browser.descriptions.size(), 1);
    // The browser's centre is (660, 420), so the 180 × 40 description lies at (570, 400).
    EXPECT_EQ(browser.descriptions.first().frame.center(), scene.browser.center());
    EXPECT_TRUE(browser.holes.isEmpty());

    for (int step : { 9, 10 }) {
        SCOPED_TRACE(step);
        const KLTutorialLayout hint = KLTutorialGeometry::layoutStep(step, scene, measure);
        ASSERT_EQ(hint.connectors.size(), 1);
        // 60 in from the browser's left edge and 60 above its middle: 220 + 60 = 280 and 40 + 380
        // + 60 = 480. Both steps use this same place.
        EXPECT_EQ(hint.connectors.first().frame, QRectF(220 + 60, 40 + 380 + 60, 60, 60));
        EXPECT_EQ(hint.descriptions.first().frame, QRectF(340, 480 + 30, 180, 40));
    }
    const KLTutorialLayout tray = KLTutorialGeometry::layoutStep(8, scene, measure);
    ASSERT_EQ(tray.connectors.size(), 2);
    // bottomLeft() is the upper left corner here. The chooser's upper edge is 180 + 24 = 204 and
    // its middle x is 240 + 60 = 300, so a connector 60 high stands on the chooser and reaches
    // 264, where the description begins.
    EXPECT_EQ(tray.connectors[0].frame.bottomLeft(), QPointF(300, 204 + 60)) << "over the chooser's top edge";
    EXPECT_EQ(tray.descriptions[0].frame.topLeft(), QPointF(240, 264)) << "above the connector, at the chooser's left";
    // The collapse control's middle is x 1080 + 10, and the connector starts 5 above the control's
    // upper edge at 204.
    EXPECT_EQ(tray.connectors[1].frame.topLeft(), QPointF(1090, 209));
    EXPECT_EQ(tray.descriptions[1].frame.topLeft(), QPointF(1120, 269));

    // Hiding the tray empties step 9 but leaves step 8 with its second callout, which moves to
    // index 0 and keeps its place at (1120, 269).
    scene.captureTrayHidden = true;
    EXPECT_TRUE(KLTutorialGeometry::layoutStep(9, scene, measure).connectors.isEmpty());
    const KLTutorialLayout collapsed = KLTutorialGeometry::layoutStep(8, scene, measure);
    ASSERT_EQ(collapsed.descriptions.size(), 1) << "only the collapse control's callout";
    EXPECT_EQ(collapsed.descriptions.first().frame.topLeft(), QPointF(1120, 269));
}

TEST(KLTutorialGeometry, VideoStepsPlaceTheirConnectorsByThePalettesSide)
{
    struct VideoCase
    {
        int step;
        bool right;
        QPointF connector;
        // Given separately because step 15 differs. The other steps centre the text on the
        // connector's lower edge, as in 646 - 20 = 626; step 15 puts it higher, at 446 + 40 + 8 =
        // 494.
        double descriptionY;
    };
    // P: x 10 (left) or 1150 (right), y 26, 240 × 780; window 900 high.
    const VideoCase cases[] = {
        { 14, true, { 1150 - 0.15 * 90, 806 - 29 - 70 }, 707 - 20 },
        { 14, false, { 10 + 0.85 * 90, 806 - 29 - 70 }, 707 - 20 },
        { 15, true, { 1150 + 90, 26 + 900 - 480 }, 446 + 40 + 8 },
        { 15, false, { 250 - 45, 26 + 900 - 480 }, 446 + 40 + 8 },
        { 17, true, { 1160, 26 + 900 - 280 }, 646 - 20 },
        { 17, false, { 10 + (240 - 90) / 2.0 - 10, 646 }, 646 - 20 },
        { 18, true, { 1150 + (240 - 90) / 2.0, 26 + 900 - 300 }, 626 - 20 },
        { 18, false, { 60, 626 }, 626 - 20 },
        { 23, true, { 1150 + 75, 646 }, 626 },
        { 23, false, { 10 + 75, 646 }, 626 },
    };
    for (const VideoCase &c : cases) {
        SCOPED_TRACE(c.step * 10 + c.right);
        const KLTutorialLayout layout = KLTutorialGeometry::layoutStep(c.step, window(c.right), measure);
        ASSERT_EQ(layout.connectors.size(), 1);
        const QRectF arrow = layout.connectors.first().frame;
        EXPECT_EQ(arrow.topLeft(), c.connector);
        const QRectF text = layout.descriptions.first().frame;
        // The text lies on the side towards the window's middle: left of the arrow with the
        // palette on the right, and right of it otherwise.
        EXPECT_EQ(text.x(), c.right ? arrow.left() - text.width() : arrow.right());
        EXPECT_EQ(text.y(), c.descriptionY);
    }
    const KLTutorialLayout tabs = KLTutorialGeometry::layoutStep(14, window(false), measure);
    // The tab bar is the uppermost 29 of the palette, from 777 to 806.
    EXPECT_EQ(holeBounds(tabs, 0), QRectF(10, 806 - 29, 240, 29)) << "the tab bar";
}

TEST(KLTutorialGeometry, JoinStepsFollowTheFreeHeightAboveTheTimeline)
{
    struct JoinCase
    {
        int step;
        bool right;
        // The timeline's upper edge, which decides between two placements: 230 leaves 900 - 312 -
        // 230 = 358 free, while 400 leaves 188, which is under 200 and counts as narrow.
        double timelineTop;
        QRectF first;
    };
    // Free height: 900 - 312 - timeline top; below 200 from a timeline top of 389 on.
    const JoinCase cases[] = {
        { 16, false, 230, { 250 - 220 + 145, 806 - 110 - 360, 110, 140 } },
        { 16, false, 400, { 250 - 16, 806 - 110 - 230, 110, 110 } },
        { 16, true, 230, { 1150, 806 - 110 - 360, 110, 110 } },
        { 16, true, 400, { 1150 - 110 + 8, 806 - 110 - 230, 110, 110 } },
        { 19, false, 230, { 10 + 60, 806 - 110 - 0.26 * 900, 110, 140 } },
        { 19, false, 400, { 250 - 16, 806 - 110 - 130, 110, 110 } },
        { 19, true, 230, { 1150 - 100, 806 - 110 - 0.26 * 900, 110, 110 } },
        { 19, true, 400, { 1150 - 110 + 24, 806 - 110 - 130, 110, 110 } },
    };
    for (const JoinCase &c : cases) {
        SCOPED_TRACE(c.step * 10000 + c.timelineTop * 10 + c.right);
        KLTutorialScene scene = window(c.right);
        // Kept 100 high and moved so that its upper edge is at timelineTop: for 230 it spans y 130
        // to 230.
        scene.timeline = { 260, c.timelineTop - 100, 880, 100 };
        const KLTutorialLayout layout = KLTutorialGeometry::layoutStep(c.step, scene, measure);
        // The first connector belongs to the palette and has its place in the table. The second
        // leads to the timeline and is checked below from the description's position, so an error
        // in the text's place shows up there too.
        ASSERT_EQ(layout.connectors.size(), 2);
        EXPECT_EQ(layout.connectors[0].frame, c.first);
        ASSERT_EQ(layout.holes.size(), 2);
        EXPECT_EQ(holeBounds(layout, 1), scene.timeline);
        const QRectF text = layout.descriptions.first().frame;
        const bool narrow = 900 - 312 - c.timelineTop < 200;
        // Free height moves the text across the connector's lower edge. For step 16 on the left,
        // 230 gives 336 - 20 = 316 and 400 gives 466 + 20 = 486.
        EXPECT_EQ(text.y(), narrow ? c.first.y() + 20 : c.first.y() - 20);
        const QRectF second = layout.connectors[1].frame;
        EXPECT_EQ(second.x(), c.right ? text.x() - second.width() : text.right());
        if (c.step == 16) {
            EXPECT_EQ(second.y(), c.timelineTop) << "from the timeline's top edge";
            EXPECT_EQ(second.bottom(), text.center().y()) << "to the description's middle";
            // With a timeline top of 230 the text's middle is at 316 + 20 = 336, so the connector
            // is 336 - 230 = 106 high and 79.5 wide. A top of 400 gives the same size, from 400 to
            // 506.
            EXPECT_EQ(second.width(), 0.75 * second.height());
        } else {
            // For step 19 only the upper end is held to the text's middle; where the connector
            // starts is not checked.
            EXPECT_EQ(second.bottom(), text.center().y());
        }
    }
}

TEST(KLTutorialGeometry, TheAudioAndCameraStepsSayWhatTheMovieHas)
{
    struct TextCase
    {
        int step;
        // No value means that nobody could answer. The text and the placement are then those of a
        // plain no.
        std::optional<bool> has;
        QString key;
        double connectorY;
    };
    const TextCase cases[] = {
        { 20, true, QStringLiteral("Has_Audio-Tracks_Text"), 26 + 450 },
        { 20, false, QStringLiteral("No_Audio-Tracks_Text"), 26 + 900 - 280 },
        { 20, std::nullopt, QStringLiteral("No_Audio-Tracks_Text"), 26 + 900 - 280 },
        { 23, true, QStringLiteral("Has_Tutorial-Video_Text"), 26 + 450 },
        { 23, false, QStringLiteral("No_Tutorial-Video_Text"), 26 + 900 - 280 },
    };
    for (const TextCase &c : cases) {
        // c.has asks here whether there is an answer, not whether it is yes: a stored false adds
        // nothing to the trace, and only the missing value adds the suffix.
        SCOPED_TRACE(c.key.toStdString() + (c.has ? "" : ", no answer"));
        // One of the two answers is set, picked by the step; the other keeps its default, so the
        // step has to read the right one.
        KLTutorialScene scene = window(false);
        (c.step == 20 ? scene.hasAudioTracks : scene.hasTutorialVideo) = c.has;
        const KLTutorialLayout layout = KLTutorialGeometry::layoutStep(c.step, scene, measure);
        EXPECT_EQ(layout.descriptions.first().key, c.key);
        EXPECT_EQ(layout.connectors.first().frame.y(), c.connectorY);
        EXPECT_EQ(layout.holes.size(), c.step == 20 ? 2 : 1) << "the timeline too for the audio";
    }
    // Showing the tray raises the connector by 150 in both steps: 128 becomes 278 and 92 becomes
    // 242. The value is the frame's y, its lower edge.
    for (const auto &[step, trayHidden, bottom] : { std::tuple { 21, true, 128 }, { 21, false, 278 }, { 22, true, 92 }, { 22, false, 242 } }) {
        SCOPED_TRACE(step * 10 + trayHidden);
        KLTutorialScene scene = window(false);
        scene.captureTrayHidden = trayHidden;
        const KLTutorialLayout layout = KLTutorialGeometry::layoutStep(step, scene, measure);
        EXPECT_EQ(layout.connectors.first().frame.y(), bottom);
        // bottomRight() is the connector's upper right corner here, so the text starts where the
        // connector ends.
        EXPECT_EQ(layout.descriptions.first().frame.topLeft(), layout.connectors.first().frame.bottomRight());
        EXPECT_EQ(layout.descriptions.size(), step == 21 ? 2 : 1);
    }
}

TEST(KLTutorialGeometry, TheNavigationHintSitsCentredOnItsAnchorsBottom)
{
    const QRectF anchor(200, 40, 800, 600);
    // Centring gives x = 200 + (800 - 400) / 2 = 400 for both calls. The flag changes only y: from
    // the anchor's own y, 40, to 26 less than its y + height, 614.
    EXPECT_EQ(KLTutorialGeometry::navigationFrame(anchor, { 400, 30 }, false), QRectF(400, 40, 400, 30));
    EXPECT_EQ(KLTutorialGeometry::navigationFrame(anchor, { 400, 30 }, true), QRectF(400, 640 - 26, 400, 30));
    KLTutorialScene scene = window(false);
    // window() sets no web frame, so it is added for step 12. Steps 5 and 16 still use the browser
    // although a web frame is now present.
    scene.web = { 0, 0, 1400, 850 };
    EXPECT_EQ(KLTutorialGeometry::navigationAnchor(12, scene), scene.web);
    EXPECT_EQ(KLTutorialGeometry::navigationAnchor(5, scene), scene.browser);
    EXPECT_EQ(KLTutorialGeometry::navigationAnchor(16, scene), scene.browser);
}

TEST(KLTutorialGeometry, TheWebStepsPointFromJustBelowTheirBrowserControl)
{
    struct WebCase
    {
        int step;
        // An empty rectangle means the control's frame is not known. The step then falls back to a
        // fixed share of the window's width, 0.30 × 1400 = 420 or 0.85 × 1400 = 1190, at y 900 -
        // 50 - 90 = 760.
        QRectF control;
        QPointF connector;
        // Chosen by the room left. For the control at x 1100 a connector from 1148, 80 wide, and a
        // text of 180 would end at 1408, past the window's 1400, so both turn left. The control at
        // 300 would end at 608 and stays on the right.
        bool descriptionRightOfConnector;
    };
    // The strip's controls end 40 below the window's top edge (y 860 up);
    // a 180 wide description has no room right of the controls at the right.
    const WebCase cases[] = {
        { 11, { 1100, 860, 100, 24 }, { 1150 + 2 - 80, 860 - 4 - 90 }, false },
        { 11, { 300, 860, 100, 24 }, { 350 - 2, 860 - 4 - 90 }, true },
        { 12, { 1210, 860, 24, 24 }, { 1222 + 2 - 80, 860 - 4 - 90 }, false },
        { 13, { 1300, 860, 80, 24 }, { 1340 + 2 - 80, 860 - 4 - 90 }, false },
        { 13, { 40, 860, 80, 24 }, { 80 - 2, 860 - 4 - 90 }, true },
        // Without the control's frame: the fixed places.
        { 11, {}, { 0.30 * 1400, 900 - 50 - 90 }, true },
        { 13, {}, { 0.85 * 1400, 900 - 50 - 90 }, false },
    };
    for (const WebCase &c : cases) {
        SCOPED_TRACE(c.step * 10000 + int(c.control.x()));
        // A fresh scene has none of the three controls set, so the step can find only the one
        // assigned next.
        KLTutorialScene scene = window(false);
        (c.step == 11 ? scene.webCaptureButtons : c.step == 12 ? scene.webPdfButton
                                                               : scene.webExitButton)
            = c.control;
        const KLTutorialLayout layout = KLTutorialGeometry::layoutStep(c.step, scene, measure);
        // The helper also checks that there is exactly one connector and one description, and that
        // the two touch.
        expectCallout(layout, c.connector, c.descriptionRightOfConnector);
        EXPECT_TRUE(layout.holes.isEmpty());
    }
}
