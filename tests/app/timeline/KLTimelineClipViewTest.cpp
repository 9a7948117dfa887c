/*
 * Draws the timeline's ruler into a picture and samples single pixels for the black band and the
 * ticks; it also checks the ruler's time texts, the spacing of its labels and the arrow keys. A
 * tick's place follows one sum: 12 points of margin plus seconds times zoom, less the distance
 * scrolled. The fixture's draw() sets zoom and scroll position before it grabs the clip view, and
 * isTick() compares a sample with the tick colour. The text and step functions are static and need
 * no widget.
 */
#include "app/timeline/KLTimelineClipView.h"
#include "app/timeline/KLTimelineScrollView.h"

#include "shared/values/KLValue.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The ruler behind 2000 points of tracks in a scroll view 600 points wide.
class TimelineRuler : public ::testing::Test
{
protected:
    TimelineRuler()
    {
        // Hidden scroll bars take no room from the 600 by 200 points, and the horizontal bar can
        // still be set from code, which draw() relies on.
        mScrollView.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        mScrollView.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *tracks = new QWidget;
        tracks->resize(2000, 200);
        mScrollView.setTracksView(tracks);
        mScrollView.resize(600, 200);
    }

    // The picture, in points from the top-left corner.
    QColor pixel(const QImage &picture, double x, double y) const
    {
        // The grabbed picture is in device pixels. On a screen with a ratio of 2, point 82 is
        // pixel 164; without the scaling the samples would miss the ticks there.
        const double scale = picture.devicePixelRatio();
        return picture.pixelColor(int(x * scale), int(y * scale));
    }
    QImage draw(double zoom, int scrolled = 0)
    {
        // Zoom and scroll position must both be set before the grab, as the picture is rendered at
        // that moment and does not follow later changes.
        mClipView->setZoomValue(zoom);
        mScrollView.horizontalScrollBar()->setValue(scrolled);
        return mClipView->grab().toImage();
    }
    // The tick colour as the 8-bit picture holds it.
    bool isTick(const QImage &picture, double x, double y) const
    {
        // QColor compares its components at 16 bits, so a colour built from fractions can differ
        // from the same colour read back from a picture. Comparing the rgb() values puts both at 8
        // bits.
        return pixel(picture, x, y).rgb() == KLValue::timelineTicksColor().rgb();
    }

    KLTimelineScrollView mScrollView;
    // Taken from mScrollView while the members are initialised, so it must stay declared after it.
    KLTimelineClipView *mClipView = mScrollView.clipView();
};

} // namespace

TEST(TimelineRulerText, TimesReadInHoursMinutesAndSeconds)
{
    const struct
    {
        double seconds;
        const char *text;
    } cases[] = { { 0, "" }, { 5, "5s" }, { 60, "1m" }, { 65, "1m5s" }, { 3600, "1h" }, { 3605, "1h5s" }, { 3725, "1h2m5s" }, { 2.5, "2.5s" }, { 59.5, "59.5s" }, { 63, "1m3s" } };
    // Parts that are zero are left out, as in 3605 = "1h5s", and zero itself gives an empty text.
    // A fraction of a second is kept: 59.5 stays "59.5s" and is not rounded up to a minute.
    for (const auto &c : cases)
        EXPECT_EQ(KLTimelineClipView::timeStringForTime(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
}

TEST(TimelineRulerText, LabelsThinOutAsTheZoomShrinks)
{
    // The step is the number of seconds between labels. The first entry is spelled out as a pair
    // so that the list's type can be deduced from it; the others convert to that type.
    for (const auto &[zoom, step] : { std::pair { 1.0, 60 }, { 1.66, 30 }, { 5.0, 15 }, { 10.0, 7 }, { 20.0, 3 }, { 40.0, 2 }, { 60.0, 1 } })
        EXPECT_EQ(KLTimelineClipView::labelStep(zoom), step) << zoom;
}

// At 10 points a second every seventh second has its tick, 10 points tall on
// the band's lower edge; fifths of a second, 2 points apart, have none.
TEST_F(TimelineRuler, TicksStandWhereTheTimelinePlacesTheirTimes)
{
    // With a step of 7 at this zoom, ticks stand at 12, 12 + 70 = 82 and 12 + 140 = 152. Samples
    // at heights 11 and 15 fall on a tick, and the one at 8 lies above it.
    const QImage picture = draw(10);
    EXPECT_EQ(pixel(picture, 300, 2), QColor(Qt::black)) << "the band at the top";
    EXPECT_TRUE(isTick(picture, 12, 15)) << "0 s at the content margin";
    EXPECT_TRUE(isTick(picture, 82, 15)) << "7 s";
    EXPECT_TRUE(isTick(picture, 152, 11));
    EXPECT_FALSE(isTick(picture, 82, 8)) << "10 points tall";
    EXPECT_FALSE(isTick(picture, 22, 15)) << "1 s is not labelled and has no tick";
    EXPECT_FALSE(isTick(picture, 14, 17)) << "no fifths of a second at this zoom";
    EXPECT_NE(pixel(picture, 300, 100), QColor(Qt::black)) << "below the band the tracks show";
}

TEST_F(TimelineRuler, AtSixtyPointsEverySecondAndEveryFifthHasItsTick)
{
    // One second is now 60 points, so 1 s stands at 72 and 0.2 s at 12 + 12 = 24. The short tick
    // is hit at height 17 and missed at 13.
    const QImage picture = draw(60);
    EXPECT_TRUE(isTick(picture, 72, 15));
    EXPECT_TRUE(isTick(picture, 24, 17)) << "0.2 s, 5 points tall";
    EXPECT_FALSE(isTick(picture, 24, 13));
    // Short of the right margin nothing is drawn.
    EXPECT_FALSE(isTick(picture, 588, 17));
}

TEST_F(TimelineRuler, TheTicksMoveWithTheTracksAndTheBandStays)
{
    const QImage picture = draw(60, 100);
    EXPECT_TRUE(isTick(picture, 12 + 120 - 100, 15)) << "2 s, scrolled by 100 points";
    // Point 12 now shows the place 112 of the tracks, which is about 1.67 s and no multiple of a
    // fifth.
    EXPECT_FALSE(isTick(picture, 12, 15));
    EXPECT_EQ(pixel(picture, 2, 2), QColor(Qt::black)) << "the band reaches left of the view when scrolled";
}

TEST(TimelineRulerAlone, WithoutTracksOrZoomOnlyTheBandShows)
{
    // This clip view stands outside a scroll view and has been given no tracks.
    KLTimelineClipView clipView;
    clipView.resize(300, 100);
    clipView.setZoomValue(60);
    const QImage picture = clipView.grab().toImage();
    const double scale = picture.devicePixelRatio();
    EXPECT_EQ(picture.pixelColor(int(150 * scale), int(2 * scale)), QColor(Qt::black));
    // 72 is where the tick of 1 s would stand at this zoom, see the sum of 12 + 60.
    EXPECT_NE(picture.pixelColor(int(72 * scale), int(15 * scale)), KLValue::timelineTicksColor());
    EXPECT_NE(picture.pixelColor(int(150 * scale), int(50 * scale)), QColor(Qt::black));
}

// Ctrl with an arrow, which moves the player to its start or end, is left to
// the editor around the timeline; an arrow alone scrolls the timeline.
TEST(TimelineScrollKeys, CtrlWithAnArrowIsLeftToTheEditorAnArrowAloneScrolls)
{
    KLTimelineScrollView scrollView;
    auto *tracks = new QWidget;
    tracks->resize(2000, 200);
    scrollView.setTracksView(tracks);
    scrollView.resize(600, 200);
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool leftToTheEditor;
    } cases[] = {
        { Qt::Key_Right, Qt::ControlModifier, true },
        { Qt::Key_Left, Qt::ControlModifier, true },
        { Qt::Key_Right, Qt::NoModifier, false },
    };
    for (const auto &c : cases) {
        // The rows share one scroll view and its position carries over, so it is read anew before
        // each key.
        const int before = scrollView.horizontalScrollBar()->value();
        // A key event starts out accepted. If it comes back ignored, the scroll view has declined
        // it, and in a real window it would go on to the parent widget.
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(&scrollView, &press);
        EXPECT_EQ(!press.isAccepted(), c.leftToTheEditor) << c.key << " " << c.modifiers;
        EXPECT_EQ(scrollView.horizontalScrollBar()->value() != before, !c.leftToTheEditor) << c.key << " " << c.modifiers;
    }
}
