/*
 * Lays out RandR monitors on an Xvfb screen and checks that DisplayInfoRandr reports them as
 * displays. X counts y downwards from the root window's top, while the displays use y upwards from
 * the primary monitor's bottom-left corner, so each expected frame is a converted one. The same
 * layouts are passed on to DisplayGeometry and to the screen grabber, to show that all of them
 * agree on the coordinates.
 */
#include "platform/capture/DisplayInfoRandr.h"

#include "platform/capture/DisplayGeometry.h"
#include "platform/capture/ScreenGrabberXcb.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/XvfbDisplay.h"

#include <gtest/gtest.h>

using platform::DisplayGeometry;
using platform::DisplayInfoRandr;

namespace {

XvfbDisplay::Options wideScreen()
{
    XvfbDisplay::Options options;
    // Wide enough for two monitors of 1280 side by side.
    options.size = QSize(2560, 1024);
    return options;
}

struct Expected
{
    quint32 id;
    QRectF frame;
    bool isMain;
    quint32 mirrorOf;
};

void expectDisplays(const QList<platform::Display> &displays, const QList<Expected> &expected)
{
    // Stops the comparison when the lengths differ, since the loop reads both lists by the same
    // index.
    ASSERT_EQ(displays.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(displays.at(i).name.toStdString());
        EXPECT_EQ(displays.at(i).id, expected.at(i).id);
        EXPECT_EQ(displays.at(i).frame, expected.at(i).frame);
        EXPECT_EQ(displays.at(i).isMain, expected.at(i).isMain);
        EXPECT_EQ(displays.at(i).mirrorOf, expected.at(i).mirrorOf);
        EXPECT_EQ(displays.at(i).scale, 1.0);
    }
}

// A wide screen of a test's own with its one RandR output.
class DisplayInfoRandrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.isRunning());
        output = desktop.firstOutput();
        ASSERT_NE(output, 0u);
    }

    // Must stay ahead of desktop and info: members are built in this order, and both connect to
    // this display by name.
    XvfbDisplay display { wideScreen() };
    TestDesktop desktop { display.displayName() };
    DisplayInfoRandr info { display.displayName() };
    quint32 output = 0;
};

} // namespace

TEST_F(DisplayInfoRandrTest, TellsTheMonitorsInGlobalYUpPoints)
{
    // With no monitor set up, the whole screen is one main display that carries the output's id.
    expectDisplays(*info.displays(), { { output, { 0, 0, 2560, 1024 }, true, 0 } });

    // The primary monitor on the right, a lower one on its left.
    ASSERT_NE(desktop.setMonitor("right", { 1280, 0, 1280, 1024 }, true, true), 0u);
    // Its bottom is at 124 + 900 = 1024 in X, level with the primary's, so y becomes 0; x becomes
    // 0 - 1280 = -1280. Having no output, it is known by the atom of its name.
    const xcb_atom_t left = desktop.setMonitor("left", { 0, 124, 1280, 900 }, false, false);
    ASSERT_NE(left, 0u);
    const QList<platform::Display> two = *info.displays();
    expectDisplays(two, { { output, { 0, 0, 1280, 1024 }, true, 0 }, { left, { -1280, 0, 1280, 900 }, false, 0 } });
    EXPECT_TRUE(DisplayGeometry(two).areMultipleScreensConnected());

    // A third monitor showing what the primary one shows.
    const xcb_atom_t copy = desktop.setMonitor("copy", { 1280, 0, 1280, 1024 }, false, false);
    ASSERT_NE(copy, 0u);
    const QList<platform::Display> three = *info.displays();
    ASSERT_EQ(three.size(), 3);
    // The primary leads the set and the copy points to it through mirrorOf. The left monitor still
    // shows a picture of its own, so several screens remain.
    EXPECT_TRUE(three.at(0).isInMirrorSet);
    EXPECT_EQ(three.at(2).mirrorOf, output);
    EXPECT_TRUE(DisplayGeometry(three).areMultipleScreensConnected());

    // The screen grabber maps its rectangles through the same layout: the
    // main display's bottom-left corner is the root window's (1280, 1023).
    TestDesktop::WindowSpec spec;
    // Covers X rows 1014 to 1023, which are the lowest ten of the main display and so y from 0 to
    // 10 in the grab below. Checking two opposite corners of the picture shows that the rectangle
    // is not shifted by a pixel.
    spec.rect = QRect(1280, 1014, 10, 10);
    spec.colour = 0xffff00ff;
    desktop.createWindow(spec);
    platform::ScreenGrabberXcb grabber(display.displayName());
    const platform::Result<QImage> corner = grabber.grabRect(QRectF(0, 0, 10, 10), false);
    ASSERT_TRUE(corner.ok());
    EXPECT_EQ(corner->pixel(0, 0), 0xffff00ffu);
    EXPECT_EQ(corner->pixel(9, 9), 0xffff00ffu);
}

TEST_F(DisplayInfoRandrTest, TellsAnOutputsModesAndNoneForAMonitorWithoutOutputs)
{
    const platform::Result<QList<QSize>> modes = info.displayModes(output);
    ASSERT_TRUE(modes.ok());
    EXPECT_TRUE(modes->contains(QSize(2560, 1024))) << "the mode it shows now";

    const xcb_atom_t loose = desktop.setMonitor("loose", { 0, 0, 1280, 1024 }, false, false);
    ASSERT_NE(loose, 0u);
    const platform::Result<QList<QSize>> none = info.displayModes(loose);
    // Having no modes is a successful empty answer, not an error.
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->isEmpty());
}
