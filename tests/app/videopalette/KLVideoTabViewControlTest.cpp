#include "app/videopalette/KLVideoTabViewControl.h"

#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Answers each request as told, and writes down what it heard.
class RecordingDelegate : public KLVideoTabViewControlDelegate
{
public:
    bool allow = true;
    QStringList heard;

    void willSelectSegment(qint64 segment, const std::function<void(bool)> &completion) override
    {
        heard.append(QStringLiteral("will %1").arg(segment));
        completion(allow);
    }
    void didSelectSegment(qint64 segment) override { heard.append(QStringLiteral("did %1").arg(segment)); }
};

class TabControl : public testing::Test
{
protected:
    TabControl()
    {
        control.setFixedSize(220, 30);
        control.setDelegate(&delegate);
        control.show();
    }

    // The middle of a segment, by fifths of the width.
    QPoint segmentCentre(int segment) const { return QPoint(22 + segment * 44, 15); }
    void press(int segment) { QTest::mousePress(&control, Qt::LeftButton, {}, segmentCentre(segment)); }
    void release(int segment) { QTest::mouseRelease(&control, Qt::LeftButton, {}, segmentCentre(segment)); }

    RecordingDelegate delegate;
    KLVideoTabViewControl control;
};

TEST_F(TabControl, SelectSegmentAsksTheDelegateAndClampsToTheLastSegment)
{
    struct Case
    {
        qint64 asked;
        bool allow;
        qint64 selected;
        QStringList heard;
    };
    const Case cases[] = {
        { 2, true, 2, { "will 2", "did 2" } },
        { 7, true, 4, { "will 4", "did 4" } },
        { 1, false, 4, { "will 1" } },
    };
    for (const Case &c : cases) {
        delegate.heard.clear();
        delegate.allow = c.allow;
        control.selectSegment(c.asked);
        EXPECT_EQ(control.selectedTab(), c.selected) << c.asked;
        EXPECT_EQ(control.pressedSegment(), c.asked) << "the segment asked for is recorded as pressed";
        EXPECT_EQ(delegate.heard, c.heard) << c.asked;
    }
}

TEST_F(TabControl, APressSelectsOnlyWhenReleasedOverItsSegment)
{
    press(1);
    EXPECT_EQ(control.pressedSegment(), 1) << "drawn highlighted while down";
    release(1);
    EXPECT_EQ(control.selectedTab(), 1);
    EXPECT_EQ(delegate.heard, (QStringList { "will 1", "did 1" }));

    delegate.heard.clear();
    press(3);
    release(2);
    EXPECT_EQ(control.selectedTab(), 1) << "dragged off its segment: nothing selected";
    EXPECT_EQ(control.pressedSegment(), KLVideoTabViewControl::kNoSegment);
    EXPECT_TRUE(delegate.heard.isEmpty());

    press(1);
    release(1);
    EXPECT_TRUE(delegate.heard.isEmpty()) << "the selected segment again sends nothing";
    EXPECT_EQ(control.pressedSegment(), KLVideoTabViewControl::kNoSegment);
}

TEST_F(TabControl, ADisabledControlIgnoresTheMouseButNotSelectSegment)
{
    control.setEnabled(false);
    press(2);
    release(2);
    EXPECT_EQ(control.selectedTab(), 0);
    EXPECT_TRUE(delegate.heard.isEmpty());

    control.selectSegment(3);
    EXPECT_EQ(control.selectedTab(), 3);
}

TEST_F(TabControl, SegmentsAndTooltipsFollowTheFifthsOfTheWidth)
{
    EXPECT_EQ(control.imageIndexAtPoint({ 0, 5 }), 0);
    EXPECT_EQ(control.imageIndexAtPoint({ 43.9, 5 }), 0);
    EXPECT_EQ(control.imageIndexAtPoint({ 44, 5 }), 1);
    EXPECT_EQ(control.imageIndexAtPoint({ 219, 5 }), 4);

    const QStringList expected { "Media", "Video Tools", "Annotations", "Audio", "Camera" };
    for (int segment = 0; segment < 5; ++segment)
        EXPECT_EQ(control.toolTipAtPoint(segmentCentre(segment)), expected[segment]);
    EXPECT_TRUE(control.toolTipAtPoint({ 230, 5 }).isEmpty()) << "outside the five segments";
    EXPECT_TRUE(control.toolTipAtPoint({ -3, 5 }).isEmpty());

    for (qint64 segment = 0; segment < 5; ++segment) {
        const QRectF rect = control.segmentRect(segment);
        EXPECT_GE(rect.left(), 1);
        EXPECT_LE(rect.right(), control.width()) << segment;
    }
    EXPECT_NEAR(control.segmentRect(4).right(), control.width() - 1.0, 1e-6) << "the last segment reaches the right edge";
}

} // namespace
