/*
 * Draws a coloured overlay with an optional border, and watches the whole application's input to
 * learn when it should be dismissed. An application-wide event filter offers outside presses and a
 * bare Escape to the click delegate; if the delegate agrees, monitoring ends and the event is
 * swallowed. Monitoring starts in the constructor and is not started again here once it has ended.
 */
#include "app/ui/KLSurfaceView.h"

#include "platform/graphics/GraphicsContext.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

constexpr int kEscapeKeyCode = 53;

} // namespace

KLSurfaceView::KLSurfaceView(const QRectF &frame, QWidget *parent) : View(parent)
{
    if (!frame.isNull())
        setFrame(frame);
    qApp->installEventFilter(this);
    mMonitoring = true;
}

KLSurfaceView::~KLSurfaceView()
{
    viewWillDismiss();
}

void KLSurfaceView::viewWillDismiss()
{
    // The destructor and both input handlers lead here, so a second call has to do nothing.
    if (!mMonitoring)
        return;
    qApp->removeEventFilter(this);
    mMonitoring = false;
}

void KLSurfaceView::drawRect(const QRectF &dirtyRect)
{
    View::drawRect(dirtyRect);
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->saveGraphicsState();
    context->setFillColor(mOverlayColor);
    context->fillRect(bounds());
    context->restoreGraphicsState();
    if (mBordered) {
        context->saveGraphicsState();
        context->setLineWidth(2);
        context->setStrokeColor(QColor(64, 81, 89));
        context->strokeRect(bounds());
        context->restoreGraphicsState();
    }
}

void KLSurfaceView::mouseDown(const platform::Event &)
{
    // Kept: clicks on the surface go no further.
}

bool KLSurfaceView::eventFilter(QObject *watched, QEvent *event)
{
    auto *receiver = qobject_cast<QWidget *>(watched);
    // A filter on the application also sees events for objects that are not widgets, such as
    // native window objects; these are left to the base class.
    if (!mMonitoring || !receiver)
        return View::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress)
        return handlePress(*receiver, *static_cast<QMouseEvent *>(event));
    if (event->type() == QEvent::KeyPress)
        return handleKey(*receiver, *static_cast<QKeyEvent *>(event));
    return View::eventFilter(watched, event);
}

bool KLSurfaceView::handlePress(QWidget &receiver, QMouseEvent &press)
{
    if (press.button() != Qt::LeftButton && press.button() != Qt::RightButton)
        return false;
    // Qt shows one press to the application's filters again for each parent it is passed up to.
    // The same time and position mark such a repeat, so the delegate is asked once per press.
    if (press.timestamp() == mLastPressTimestamp && press.globalPosition() == mLastPressPosition)
        return false;
    mLastPressTimestamp = press.timestamp();
    mLastPressPosition = press.globalPosition();
    // A press inside the surface is recorded above but never reported. The position is global and
    // rect() is local, hence the mapping.
    if (rect().contains(mapFromGlobal(press.globalPosition()).toPoint()) || !mClickDelegate)
        return false;
    const platform::Event event = platform::Event::fromMouseEvent(
        press, press.button() == Qt::LeftButton ? platform::EventType::LeftMouseDown : platform::EventType::RightMouseDown,
        1, receiver);
    if (!mClickDelegate->viewDidResignActive(this, event))
        return false;
    viewWillDismiss();
    return true;
}

bool KLSurfaceView::handleKey(QWidget &receiver, QKeyEvent &key)
{
    // Zero means the event carries no time, so two such keys are not taken for repeats of one
    // another.
    if (key.timestamp() != 0 && key.timestamp() == mLastKeyTimestamp)
        return false;
    mLastKeyTimestamp = key.timestamp();
    const platform::Event event = platform::Event::fromKeyEvent(key, receiver);
    // Caps Lock is masked out: Escape still counts while it is on, but Shift with Escape does not.
    const quint64 modifiers = event.modifierFlags() & ~platform::Event::kCapsLockKeyMask;
    if (event.keyCode() != kEscapeKeyCode || modifiers != 0 || !mClickDelegate)
        return false;
    // An empty answer hands the decision to viewDidResignActive; an explicit false is final, and
    // that method is then not called.
    const std::optional<bool> asked = mClickDelegate->shouldDismissView(this, event);
    const bool dismiss = asked ? *asked : mClickDelegate->viewDidResignActive(this, event);
    if (!dismiss)
        return false;
    viewWillDismiss();
    return true;
}
