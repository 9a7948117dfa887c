// Where the hint at the status item goes when the main window is in its way:
// beside the item where it can, clear of the main window's frame, and at
// least clear of its title bar when the window fills the screen.

#include "helper/status/StatusSpotlightController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Placement
{
    const char *name;
    QRect screen;
    QList<QRect> windows;
};

// The hint beside an item at the screen's top-right corner, as it is placed before anything is kept clear.
QRect hintAtTopRight(const QRect &screen)
{
    const QSize size(StatusSpotlightController::kWidth, StatusSpotlightController::kHeight);
    return QRect(QPoint(screen.right() - 40 - size.width(), 0), size);
}

} // namespace

TEST(StatusSpotlightPlacement, TheHintKeepsClearOfTheMainWindowInsideTheScreen)
{
    const QList<Placement> placements {
        { "a window at the top right of a large screen", QRect(0, 0, 1920, 1080), { QRect(900, 0, 1020, 760) } },
        { "a window centred on a small screen", QRect(0, 0, 1280, 800), { QRect(140, 40, 1000, 600) } },
        { "a window across the top of a small screen", QRect(0, 0, 1280, 800), { QRect(0, 0, 1280, 600) } },
        { "two windows", QRect(0, 0, 1280, 800), { QRect(0, 0, 1280, 300), QRect(600, 300, 680, 400) } },
        { "a window far from the item", QRect(0, 0, 1920, 1080), { QRect(0, 400, 800, 600) } },
    };
    for (const Placement &placement : placements) {
        SCOPED_TRACE(placement.name);
        const QRect wanted = hintAtTopRight(placement.screen);
        const std::optional<QRect> placed = StatusSpotlightController::placeClearOf(wanted, placement.windows, placement.screen);
        ASSERT_TRUE(placed);
        EXPECT_EQ(placed->size(), wanted.size());
        EXPECT_TRUE(placement.screen.contains(*placed)) << placed->x() << "," << placed->y();
        for (const QRect &window : placement.windows)
            EXPECT_FALSE(placed->intersects(window)) << placed->x() << "," << placed->y();
        if (std::none_of(placement.windows.cbegin(), placement.windows.cend(), [&](const QRect &window) { return window.intersects(wanted); })) {
            EXPECT_EQ(*placed, wanted) << "the hint stays beside the item";
        }
    }
}

TEST(StatusSpotlightPlacement, AWindowThatFillsTheScreenLeavesNoPlaceButItsTitleBarIsKeptClear)
{
    const QRect screen(0, 0, 1280, 800);
    const QRect window(0, 0, 1280, 800);
    const QRect titleBar(0, 0, 1280, 28);
    const QRect wanted = hintAtTopRight(screen);
    EXPECT_FALSE(StatusSpotlightController::placeClearOf(wanted, { window }, screen));
    const std::optional<QRect> placed = StatusSpotlightController::placeClearOf(wanted, { titleBar }, screen);
    ASSERT_TRUE(placed);
    EXPECT_FALSE(placed->intersects(titleBar));
    EXPECT_EQ(placed->x(), wanted.x()) << "straight below the title bar, still under the item";
    EXPECT_LE(placed->top() - titleBar.bottom(), 16);
}
