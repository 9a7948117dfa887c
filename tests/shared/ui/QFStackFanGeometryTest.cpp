#include "shared/ui/QFStackFanGeometry.h"

#include <gtest/gtest.h>

namespace {

constexpr double kTolerance = 0.01;

} // namespace

TEST(QFStackFanGeometry, SlotsClimbTheArcFromTheOrigin)
{
    // From the starting angle of 175 degrees the slots climb about 39 points
    // each and drift right; seven subviews fill slots 1 to 6, the more button
    // taking the top one.
    const struct
    {
        double x;
        double y;
    } expected[] = {
        { 5.71, 10.0 },
        { 9.64, 49.07 },
        { 14.60, 88.03 },
        { 20.57, 126.84 },
        { 27.56, 165.48 },
        { 35.56, 203.93 },
        { 44.56, 242.15 },
    };
    double angle = QFStackFanGeometry::kStartAngle;
    const QList<QFStackFanGeometry::Slot> six = QFStackFanGeometry::fanSlots(6, angle);
    ASSERT_EQ(six.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(six.at(i).frame.x(), expected[i].x, kTolerance) << i;
        EXPECT_NEAR(six.at(i).frame.y(), expected[i].y, kTolerance) << i;
        EXPECT_EQ(six.at(i).frame.size(), QSizeF(22, 22));
        EXPECT_EQ(six.at(i).subviewIndex, i);
        EXPECT_FALSE(six.at(i).isMoreButton);
    }
    EXPECT_DOUBLE_EQ(angle, 175.0 - 6 * 1.5);
}

TEST(QFStackFanGeometry, MoreThanSixElementsShowTheLastFiveAndTheMoreButtonOnTop)
{
    // Subview 0 is the more button, 1 to 7 the buttons of elements 6 … 0.
    struct Case
    {
        qint64 subviews;
        QList<qint64> shown;
        bool moreButtonOnTop;
    };
    const Case cases[] = {
        { 0, {}, false },
        { 1, { 0 }, false },
        { 6, { 0, 1, 2, 3, 4, 5 }, false },
        { 8, { 1, 2, 3, 4, 5, 0 }, true },
        { 20, { 1, 2, 3, 4, 5, 0 }, true },
    };
    for (const Case &c : cases) {
        double angle = QFStackFanGeometry::kStartAngle;
        const QList<QFStackFanGeometry::Slot> slots = QFStackFanGeometry::fanSlots(c.subviews, angle);
        QList<qint64> shown;
        for (const QFStackFanGeometry::Slot &slot : slots)
            shown.append(slot.subviewIndex);
        EXPECT_EQ(shown, c.shown) << c.subviews;
        EXPECT_EQ(!slots.isEmpty() && slots.last().isMoreButton, c.moreButtonOnTop) << c.subviews;
        if (!slots.isEmpty()) {
            // The first slot shown sits at the origin whatever the count.
            EXPECT_NEAR(slots.first().frame.x(), 5.71, kTolerance) << c.subviews;
            EXPECT_NEAR(slots.first().frame.y(), 10.0, kTolerance) << c.subviews;
        }
    }
}

TEST(QFStackFanGeometry, ASecondFanContinuesFromTheAngleTheFirstLeft)
{
    double angle = QFStackFanGeometry::kStartAngle;
    (void)QFStackFanGeometry::fanSlots(2, angle);
    const QList<QFStackFanGeometry::Slot> again = QFStackFanGeometry::fanSlots(1, angle);
    ASSERT_EQ(again.size(), 1);
    // The arc's centre moves with the angle, so the first slot stays at the
    // origin's height; it lies further right.
    EXPECT_NEAR(again.first().frame.y(), 10.0, kTolerance);
    EXPECT_NEAR(again.first().frame.x(), 14.60, kTolerance);
}

TEST(QFStackFanGeometry, HiddenAndListFrames)
{
    EXPECT_EQ(QFStackFanGeometry::hiddenFrame(), QRectF(0, -40, 22, 22));
    EXPECT_EQ(QFStackFanGeometry::listFrame(1), QRectF(8, 12, 22, 22));
    EXPECT_EQ(QFStackFanGeometry::listFrame(7), QRectF(8, 252, 22, 22));
}
