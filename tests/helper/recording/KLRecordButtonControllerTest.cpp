// Where the record button sits over the display chosen for a recording.

#include "helper/recording/KLRecordButtonController.h"

#include <gtest/gtest.h>

TEST(KLRecordButtonController, SitsAtHalfTheWidthAndAQuarterOfTheHeight)
{
    const struct
    {
        QRectF area;
        QSizeF button;
        QPointF origin;
    } cases[] = {
        { { 0, 0, 1280, 1024 }, { 100, 40 }, { 590, 236 } },
        { { 1280, 0, 1920, 1080 }, { 100, 40 }, { 2190, 250 } },
        { { -1024, 200, 1024, 768 }, { 80, 30 }, { -552, 377 } },
    };
    // The button's centre, not its corner, lies at a quarter of the height: 1280 / 2 − 50 = 590
    // and 1024 / 4 − 20 = 236. An area left of the main display works alike: −1024 + 512 − 40 =
    // −552 and 200 + 192 − 15 = 377.
    for (const auto &each : cases) {
        const QPointF origin = KLRecordButtonController::originForArea(each.area, each.button);
        EXPECT_EQ(origin, each.origin);
        EXPECT_EQ(origin + QPointF(each.button.width(), each.button.height()) / 2,
                  QPointF(each.area.center().x(), each.area.y() + each.area.height() / 4));
    }
}
