/*
 * Checks where the recording panels stand and how they change size, then how a recording view
 * hands its events to a delegate. Panels are placed with y growing upwards while widget geometry
 * grows downwards, so expected positions are turned over with kMainHeight. Size changes run as
 * animations held by the panels' frame animator, and the tests set the clock of these by hand
 * instead of waiting. Tests that depend on a stored preference write it first and remove it at the
 * end, since it would otherwise outlive them.
 */
#include "helper/recording/KLRecordingPanel.h"
#include "helper/recording/KLMagnifierView.h"
#include "helper/recording/KLRecordingView.h"

#include "shared/defaults/KLUserDefaults.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <gtest/gtest.h>

namespace {

// The height that upward y values are subtracted from: a top edge at 700 lies at 1000 - 700 = 300
// in widget coordinates.
constexpr qreal kMainHeight = 1000;

// The panel's frame change run to its end, as the animation timer would.
void settle(const KLRecordingPanel &panels, const QWidget *panel)
{
    // A panel at rest has no animation, and settling it does nothing. Setting the time to the full
    // duration applies the final frame and finishes the animation within the call.
    if (QVariantAnimation *running = panels.frameAnimator().animation(panel))
        running->setCurrentTime(running->duration());
}

void settleAll(const KLRecordingPanel &panels)
{
    settle(panels, panels.infoAndCoordinatePanel());
    settle(panels, panels.coordinatePanel());
}

} // namespace

TEST(KLRecordingPanel, TheTextsShowAbsoluteValues)
{
    // The sign is dropped and the number rounded: -120.4 gives 120, 80.6 gives 81 and -7.7 gives
    // 8. The uneven blanks around the colons belong to the expected text.
    EXPECT_EQ(KLRecordingPanel::sizeText({ -120.4, 80.6 }), QStringLiteral("W:120    H:81"));
    EXPECT_EQ(KLRecordingPanel::positionText({ 33.2, -7.7 }), QStringLiteral("X: 33    Y :8"));
}

TEST(KLRecordingPanel, TheHintPanelShowsOnlyWithKeyboardTipsAndWidensToItsText)
{
    KLUserDefaults::setInteger(0, KLRecordingPanel::kShowKeyBoardTipsKey);
    KLRecordingPanel panels(9, kMainHeight);
    panels.putUpInfoPanelWithString(QStringLiteral("Drag"), { 100, 700 });
    EXPECT_FALSE(panels.isInfoPanelVisible());
    // The hidden panel's frame, kept to show that a move leaves it alone and, further down, that a
    // longer text changes the width but not the height.
    const QRectF unmoved = panels.infoPanelFrame();
    panels.moveInfoPanelToPoint({ 400, 400 }, false);
    EXPECT_EQ(panels.infoPanelFrame(), unmoved);

    // The same panels object is used on, so the preference has to be read when a panel is put up
    // and not just at construction.
    KLUserDefaults::setInteger(1, KLRecordingPanel::kShowKeyBoardTipsKey);
    const QString text = QStringLiteral("Drag the area to record, Return records, Escape cancels the recording");
    panels.putUpInfoPanelWithString(text, { 100.2, 700.4 });
    EXPECT_TRUE(panels.isInfoPanelVisible());
    const QRectF frame = panels.infoPanelFrame();
    EXPECT_EQ(frame.height(), unmoved.height());
    const QLabel *field = panels.infoPanel()->findChild<QLabel *>();
    // Measured in the label's own font, so the check holds whatever font the platform supplies.
    EXPECT_EQ(frame.width(), std::ceil(QFontMetricsF(field->font()).horizontalAdvance(text) + 30));
    // Its top-left corner at the point, rounded up; y grows upwards.
    EXPECT_EQ(frame.left(), 101);
    // With y growing upwards, QRectF's top is the lower edge, so the upper edge is top plus
    // height: 700.4 rounded up to 701.
    EXPECT_EQ(frame.top() + frame.height(), 701);
    // The same corner in widget coordinates, 1000 - 701 = 299.
    EXPECT_EQ(panels.infoPanel()->geometry().topLeft(), QPoint(101, int(kMainHeight) - 701));
    panels.removeInfoPanel();
    EXPECT_FALSE(panels.isInfoPanelVisible());
    KLUserDefaults::removeObjectForKey(KLRecordingPanel::kShowKeyBoardTipsKey);
}

TEST(KLRecordingPanel, TheMagnifierSwitchKeepsTheTopEdgeWhereThePanelsHangFromIt)
{
    // Stored before the panels are built, so that they start out with the magnifier.
    KLUserDefaults::setBool(true, QStringLiteral("MagnifierEnabledState"));
    KLRecordingPanel panels(10, kMainHeight);
    EXPECT_EQ(panels.recordingPanelCoordinate(), 3);
    EXPECT_TRUE(panels.isMagnifierShown());
    panels.putUpInfoAndCoordinatePanelWithString(QStringLiteral("Move"), { 200, 600 }, { 12, 34 });
    panels.putUpCoordinatePanel({ 500, 500 }, { 640, 360 }, false);
    const QRectF combined = panels.infoAndCoordinatePanel()->geometry();
    EXPECT_EQ(combined.height(), 200);
    EXPECT_EQ(panels.coordinatePanel()->height(), 155);
    // With both panels up, magnifierView gives the coordinate panel's view. Once that panel is
    // removed it gives the combined panel's, as a later test relies on.
    EXPECT_TRUE(panels.coordinatePanel()->isAncestorOf(panels.magnifierView())) << "the coordinate panel is in use";

    // The same state again changes nothing.
    panels.setShowsMagnifier(true, true);
    EXPECT_EQ(QRectF(panels.infoAndCoordinatePanel()->geometry()), combined);

    struct Case
    {
        int coordinate;
        bool keepsTop;
    };
    // With 3 and 2 the top edge stays while the height changes; with 1 the bottom edge stays and
    // the top moves. Each round ends with the magnifier switched on again, so the next one starts
    // from 200 points.
    for (const Case c : { Case { 3, true }, Case { 2, true }, Case { 1, false } }) {
        panels.setRecordingPanelCoordinate(c.coordinate);
        const QRect before = panels.infoAndCoordinatePanel()->geometry();
        const QRect coordinateBefore = panels.coordinatePanel()->geometry();
        panels.setShowsMagnifier(false, false);
        // Even when asked not to animate, the combined panel changes its frame through an
        // animation, so it has to be run to its end before the geometry is read.
        settleAll(panels);
        const QRect after = panels.infoAndCoordinatePanel()->geometry();
        // The magnifier takes 120 points, which leaves 80 here and 155 - 120 = 35 for the
        // coordinate panel.
        EXPECT_EQ(after.height(), 200 - KLMagnifierView::kHeight);
        EXPECT_EQ(panels.coordinatePanel()->height(), 155 - KLMagnifierView::kHeight);
        EXPECT_FALSE(panels.isMagnifierShown());
        // Qt's y grows downwards: the top edge is the geometry's top.
        if (c.keepsTop) {
            EXPECT_EQ(after.top(), before.top()) << c.coordinate;
            EXPECT_EQ(panels.coordinatePanel()->geometry().top(), coordinateBefore.top()) << c.coordinate;
        } else {
            EXPECT_EQ(after.bottom(), before.bottom()) << c.coordinate;
        }
        panels.setShowsMagnifier(true, true);
        settleAll(panels);
        EXPECT_EQ(panels.infoAndCoordinatePanel()->height(), 200);
    }
    KLUserDefaults::removeObjectForKey(QStringLiteral("MagnifierEnabledState"));
}

TEST(KLPanelFrameAnimator, AChangeTakesATenthOfASecondForEachSeventyFivePointsOfItsFarthestEdge)
{
    // Each change starts from 100, 100 with a size of 140 by 200. Towards 250, 25 the left edge
    // travels 150 and the top 75; the farther one alone counts, and 150 / 75 × 100 gives 200
    // milliseconds. An unchanged frame takes no time.
    const struct
    {
        QRect to;
        int milliseconds;
    } cases[] = {
        { { 100, 100, 140, 200 }, 0 },
        { { 100, 100, 140, 320 }, 160 }, // grown by a magnifier, the top kept
        { { 100, -20, 140, 320 }, 160 }, // grown upwards
        { { 400, 100, 140, 200 }, 400 }, // moved 300 to the right
        { { 250, 25, 140, 200 }, 200 },  // both edges move; the farther counts
        { { 100, 100, 440, 200 }, 400 }, // only the right edge travels
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLPanelFrameAnimator::durationMilliseconds({ 100, 100, 140, 200 }, c.to), c.milliseconds) << c.to.x() << "," << c.to.y();
}

TEST(KLRecordingPanel, ShownPanelsGrowAnimatedAndTheMagnifierWaitsUntilThereIsRoom)
{
    KLUserDefaults::setBool(false, QStringLiteral("MagnifierEnabledState"));
    KLRecordingPanel panels(10, kMainHeight);
    panels.putUpInfoAndCoordinatePanelWithString(QStringLiteral("Move"), { 200, 600 }, { 12, 34 });
    panels.putUpCoordinatePanel({ 500, 500 }, { 640, 360 }, false);
    const QRect combined = panels.infoAndCoordinatePanel()->geometry();
    const QRect coordinate = panels.coordinatePanel()->geometry();
    // The heights and times below are worked out from these 80 points, so the test stops here if
    // they are wrong.
    ASSERT_EQ(combined.height(), 200 - KLMagnifierView::kHeight);

    // Asked not to animate: the coordinate panel grows at once, the combined panel still animates.
    panels.setShowsMagnifier(true, false);
    EXPECT_EQ(panels.frameAnimator().animation(panels.coordinatePanel()), nullptr);
    EXPECT_EQ(panels.coordinatePanel()->geometry(), QRect(coordinate.topLeft(), QSize(coordinate.width(), 155)));
    EXPECT_TRUE(panels.coordinatePanel()->isAncestorOf(panels.magnifierView()));
    // isVisibleTo asks whether the view would show if the panel did, so the result does not depend
    // on a window being on the screen.
    EXPECT_TRUE(panels.magnifierView()->isVisibleTo(panels.coordinatePanel()));
    // Kept so that its clock can be set to chosen moments. The animator gives it out no longer
    // once it has reached its end, so it must not be used after that.
    QVariantAnimation *growth = panels.frameAnimator().animation(panels.infoAndCoordinatePanel());
    ASSERT_NE(growth, nullptr);
    EXPECT_EQ(growth->duration(), 160) << "120 points of growth";
    // Without the coordinate panel the combined panel's magnifier is the one in use.
    panels.removeCoordinatePanel();
    const QWidget *magnifier = panels.magnifierView();
    ASSERT_TRUE(panels.infoAndCoordinatePanel()->isAncestorOf(magnifier));
    // Half of the 160 milliseconds brings half of the 120 points: 80 + 60 = 140, with the top-left
    // corner unmoved.
    growth->setCurrentTime(80);
    EXPECT_EQ(panels.infoAndCoordinatePanel()->geometry(), QRect(combined.topLeft(), QSize(combined.width(), 140)));
    EXPECT_FALSE(magnifier->isVisibleTo(panels.infoAndCoordinatePanel())) << "no room for it yet";
    growth->setCurrentTime(160);
    EXPECT_EQ(panels.infoAndCoordinatePanel()->geometry(), QRect(combined.topLeft(), QSize(combined.width(), 200)));
    EXPECT_TRUE(magnifier->isVisibleTo(panels.infoAndCoordinatePanel()));
    EXPECT_EQ(panels.frameAnimator().animation(panels.infoAndCoordinatePanel()), nullptr);

    // Switched off while it grows, the magnifier stays hidden once the panel is done.
    panels.setShowsMagnifier(false, true);
    // Settled first, so that the on and off which follow start from a small panel at rest and the
    // off arrives before the growth has run.
    settleAll(panels);
    panels.setShowsMagnifier(true, true);
    panels.setShowsMagnifier(false, true);
    settleAll(panels);
    EXPECT_FALSE(magnifier->isVisibleTo(panels.infoAndCoordinatePanel()));
    EXPECT_EQ(panels.infoAndCoordinatePanel()->height(), 200 - KLMagnifierView::kHeight);
    KLUserDefaults::removeObjectForKey(QStringLiteral("MagnifierEnabledState"));
}

TEST(KLRecordingPanel, APanelMovedWhileItGrowsIsPlacedFromTheFrameItIsHeadingFor)
{
    KLUserDefaults::setBool(false, QStringLiteral("MagnifierEnabledState"));
    // An immediate move and an animated one both meet a growth that is still running, and both
    // must end in the same frame.
    for (const bool animatedMove : { false, true }) {
        SCOPED_TRACE(animatedMove);
        KLRecordingPanel panels(10, kMainHeight);
        panels.putUpInfoAndCoordinatePanelWithString(QStringLiteral("Move"), { 200, 600 }, { 12, 34 });
        panels.setShowsMagnifier(true, true);
        QVariantAnimation *growth = panels.frameAnimator().animation(panels.infoAndCoordinatePanel());
        ASSERT_NE(growth, nullptr);
        // After 40 of 160 milliseconds the panel is between 80 and 200 points high, so a move that
        // started from its present geometry would lose the rest of the growth.
        growth->setCurrentTime(40);

        panels.moveInfoAndCoordinatePanelToLocation({ 300, 700 }, { 5, 6 }, animatedMove);
        settleAll(panels);
        // Its top-left corner at the point (y up), the whole grown height below it.
        EXPECT_EQ(panels.infoAndCoordinatePanel()->geometry(), QRect(300, int(kMainHeight) - 700, panels.infoAndCoordinatePanel()->width(), 200));
        EXPECT_TRUE(panels.magnifierView()->isVisibleTo(panels.infoAndCoordinatePanel())) << "the growth's end still shows it";
    }
    KLUserDefaults::removeObjectForKey(QStringLiteral("MagnifierEnabledState"));
}

TEST(KLRecordingView, EventsDrawingAndThePointersShapeGoToTheDelegate)
{
    struct Delegate : KLRecordingViewDelegate
    {
        // Points to a list of the test's, because the delegate itself is handed over to the view.
        QStringList *heard;
        explicit Delegate(QStringList *list) : heard(list) {}
        void mouseDown(QMouseEvent *) override { *heard << "down"; }
        void mouseDragged(QMouseEvent *) override { *heard << "dragged"; }
        void mouseMoved(QMouseEvent *) override { *heard << "moved"; }
        void mouseUp(QMouseEvent *) override { *heard << "up"; }
        void keyDown(QKeyEvent *) override { *heard << "key"; }
        void drawRect(QPainter &painter, const QRectF &rect) override
        {
            *heard << "draw";
            painter.fillRect(rect, Qt::red);
        }
        std::optional<QCursor> currentCursor() const override { return QCursor(Qt::CrossCursor); }
        // Inside this rectangle the pointer is the cross, outside it the arrow: 10, 10 lies within
        // and 80, 80 beyond.
        QRectF activeCursorRectangle() const override { return QRectF(0, 0, 50, 50); }
    };
    // Declared before the view and so destroyed after it, as the delegate the view owns points to
    // this list.
    QStringList heard;
    KLRecordingView view;
    view.resize(100, 100);
    view.setDelegate(std::make_unique<Delegate>(&heard));
    // sendEvent delivers within the call, so the list fills in exactly the order of the sends.
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, view.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    };
    send(QEvent::MouseMove, { 10, 10 }, Qt::NoButton);
    EXPECT_EQ(view.cursor().shape(), Qt::CrossCursor);
    send(QEvent::MouseButtonPress, { 10, 10 }, Qt::LeftButton);
    // The same event type as the first send, but with the left button held, which makes it a drag
    // for the delegate. The pointer's shape has to follow during a drag too.
    send(QEvent::MouseMove, { 80, 80 }, Qt::LeftButton);
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor) << "outside the delegate's rectangle";
    send(QEvent::MouseButtonRelease, { 80, 80 }, Qt::NoButton);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&view, &key);
    // grab renders the view into an image without a window on the screen, and this is what calls
    // drawRect. The list is compared afterwards so that the drawing is part of it.
    const QImage drawn = view.grab().toImage();
    EXPECT_EQ(heard, (QStringList { "moved", "down", "dragged", "up", "key", "draw" }));
    EXPECT_EQ(QColor(drawn.pixel(50, 50)), QColor(Qt::red));
}
