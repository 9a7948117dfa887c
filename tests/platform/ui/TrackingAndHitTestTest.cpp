/*
 * Sends synthetic mouse events to views and checks which tracking areas report the pointer, and
 * which view a point or click belongs to. The recording view logs entries and exits by tracking
 * number, counts moves and keeps the places of presses in its own coordinates. Events are sent in
 * Qt's coordinates with y down, while frames, areas and hit-test points have y up, so the expected
 * values depend on that flip.
 */
#include "platform/ui/View.h"

#include "UiTestSupport.h"

#include <QApplication>
#include <QEnterEvent>
#include <gtest/gtest.h>

using platform::Event;
using platform::EventType;
using platform::TrackingArea;
using platform::View;

namespace {

class TrackingView : public View
{
public:
    using View::View;
    void mouseEntered(const Event &event) override { log.append(QStringLiteral("enter %1").arg(event.trackingNumber())); }
    void mouseExited(const Event &event) override { log.append(QStringLiteral("exit %1").arg(event.trackingNumber())); }
    void mouseMoved(const Event &) override { ++moves; }
    void mouseDown(const Event &event) override { downs.append(event.locationInView(*this)); }

    QStringList log;
    int moves = 0;
    QList<QPointF> downs;
};

// Lets every click through.
class PassThroughView : public TrackingView
{
public:
    using TrackingView::TrackingView;
    // Null means that neither this view nor anything in it wants the point, so the search moves on
    // to the view behind.
    View *hitTest(const QPointF &) override { return nullptr; }
};

// The point has y down: in a view 100 high, (20, 80) is the model point (20, 20).
void moveTo(QWidget &widget, const QPointF &qtPoint)
{
    uitest::sendMouse(widget, QEvent::MouseMove, qtPoint, Qt::NoButton, Qt::NoButton);
}

} // namespace

TEST(TrackingAreas, ReportThePointerEnteringAndLeaving)
{
    TrackingView view;
    ASSERT_TRUE(uitest::showAt(view, QRect(100, 100, 100, 100)));
    // The bottom-left quarter, and the whole visible rect.
    const int corner = view.addTrackingArea({ QRectF(0, 0, 50, 50), TrackingArea::ActiveAlways, {}, 0 });
    const int whole = view.addTrackingArea({ QRectF(), TrackingArea::InVisibleRect, {}, 0 });

    // In y-up terms the moves go to (80, 80), (20, 20), (25, 15) and (20, 80). The first enters
    // only the whole area, the second enters the corner, the third stays inside and logs nothing,
    // and the fourth leaves the corner.
    moveTo(view, { 80, 20 }); // top right
    moveTo(view, { 20, 80 }); // bottom left
    moveTo(view, { 25, 85 });
    moveTo(view, { 20, 20 });
    // No move lies outside the view, so the exit from the whole area has to come from this event.
    // It does not count as a move.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&view, &leave);
    EXPECT_EQ(view.log, (QStringList { QStringLiteral("enter %1").arg(whole), QStringLiteral("enter %1").arg(corner), QStringLiteral("exit %1").arg(corner), QStringLiteral("exit %1").arg(whole) }));
    EXPECT_EQ(view.moves, 4);

    view.log.clear();
    // The same point as before now reports the corner alone, since the removed area no longer
    // logs.
    view.removeTrackingArea(whole);
    moveTo(view, { 20, 80 });
    EXPECT_EQ(view.log, QStringList { QStringLiteral("enter %1").arg(corner) });
}

TEST(TrackingAreas, AnAreaForTheActiveWindowIsQuietInAnInactiveOne)
{
    TrackingView view;
    ASSERT_TRUE(uitest::showAt(view, QRect(100, 100, 100, 100)));
    QWidget active;
    ASSERT_TRUE(uitest::showAt(active, QRect(300, 100, 100, 100)));
    // Activating a second window takes the active state from the view's window. The asserts make
    // sure of it, as otherwise an empty log would prove nothing.
    active.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&active));
    ASSERT_FALSE(view.isActiveWindow());
    view.addTrackingArea({ QRectF(0, 0, 100, 100), TrackingArea::ActiveInKeyWindow, {}, 0 });
    moveTo(view, { 50, 50 });
    EXPECT_TRUE(view.log.isEmpty());
}

TEST(TrackingAreas, AViewAroundAnotherTracksThePointerOverIt)
{
    TrackingView outer;
    auto *inner = new TrackingView;
    outer.addSubview(inner);
    // The inner view's top is at Qt row 40 of the outer one, so its point (10, 50) is row 90
    // there, or y = 10 with y up. That is inside the 30 × 30 area.
    inner->setFrame(QRectF(0, 0, 60, 60));
    ASSERT_TRUE(uitest::showAt(outer, QRect(100, 100, 100, 100)));
    outer.addTrackingArea({ QRectF(0, 0, 30, 30), TrackingArea::ActiveAlways, {}, 0 });
    // Over the inner view, which takes the move itself.
    moveTo(*inner, { 10, 50 });
    EXPECT_EQ(inner->moves, 1);
    EXPECT_EQ(outer.log, QStringList { QStringLiteral("enter 1") });
}

TEST(HitTesting, FindsTheDeepestVisibleView)
{
    View root;
    root.resize(200, 100);
    auto *left = new View;
    auto *right = new View;
    auto *deep = new View;
    root.addSubview(left);
    root.addSubview(right);
    left->addSubview(deep);
    left->setFrame(QRectF(0, 0, 100, 100));
    right->setFrame(QRectF(50, 0, 150, 50)); // above left where they overlap
    deep->setFrame(QRectF(10, 60, 20, 20));

    EXPECT_EQ(root.hitTest({ 20, 70 }), deep);
    EXPECT_EQ(root.hitTest({ 60, 20 }), right);
    // (60, 80) is within left but above right, which ends at y = 50; (150, 80) is outside both and
    // falls to the root.
    EXPECT_EQ(root.hitTest({ 60, 80 }), left);
    EXPECT_EQ(root.hitTest({ 150, 80 }), &root);
    EXPECT_EQ(root.hitTest({ 250, 80 }), nullptr);
    // The top edge of an unflipped view is on it, the bottom edge is not.
    EXPECT_EQ(root.hitTest({ 20, 80 }), deep);
    // deep spans y from 60 to 80: the point at 80 belongs to it, the one at 60 to left beneath it.
    EXPECT_EQ(root.hitTest({ 20, 60 }), left);
    right->hide();
    EXPECT_EQ(root.hitTest({ 60, 20 }), left);
}

TEST(HitTesting, AViewThatLetsAClickThroughGivesItToTheViewBehind)
{
    View root;
    auto *behind = new TrackingView;
    auto *front = new PassThroughView;
    root.addSubview(behind);
    root.addSubview(front);
    behind->setFrame(QRectF(0, 0, 100, 100));
    front->setFrame(QRectF(20, 20, 40, 40));
    ASSERT_TRUE(uitest::showAt(root, QRect(100, 100, 100, 100)));

    // Qt hands the press to the front view, the widget under the pointer.
    uitest::click(*front, { 10, 10 });
    EXPECT_TRUE(front->downs.isEmpty());
    // Qt's (10, 10) in the 40-high front view is (10, 30) with y up; adding the front's origin
    // (20, 20) gives (30, 50) in the view behind.
    EXPECT_EQ(behind->downs, QList<QPointF> { QPointF(30, 50) });
}
