/*
 * Makes a QWidget behave as a responder view whose y axis points up unless isFlipped() says
 * otherwise. Mouse events first pass forwardMouseEvent(), which may hand them to the widget that
 * hitTest() leads to; the rest become Event values and reach handlers such as mouseDown() through
 * deliver(). Three coordinate spaces meet here: the view's own, Qt's with y down, and the
 * superview's, in which frames count. pointToQt() and qtParentToFrameSpace() convert between them.
 * Damage gathers in mDirtyRegion until a paint event removes it.
 */
#include "platform/ui/View.h"

#include "ClickCounter.h"
#include "ConstraintLayout.h"
#include "DragSession.h"
#include "MouseInRect.h"
#include "RectMapping.h"
#include "platform/foundation/Dispatch.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/pasteboard/Pasteboard.h"
#include "platform/ui/MenuValidator.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WindowGeometry.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPixmap>
#include <QWheelEvent>

#include <algorithm>

namespace platform {

namespace {

// Set while a mouse event is handed on to the view a hit test chose, so that
// view takes it as it is.
bool gDeliveringRedirect = false;

// Hidden by hide() rather than not shown yet.
bool isHiddenOnPurpose(const QWidget &widget)
{
    // A child that was never shown reports isHidden() as well. Qt sets the attribute on an
    // explicit show or hide, which tells the two apart.
    return widget.isHidden() && widget.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

EventType buttonType(Qt::MouseButton button, bool press)
{
    switch (button) {
    case Qt::LeftButton:
        return press ? EventType::LeftMouseDown : EventType::LeftMouseUp;
    case Qt::RightButton:
        return press ? EventType::RightMouseDown : EventType::RightMouseUp;
    default:
        return press ? EventType::OtherMouseDown : EventType::OtherMouseUp;
    }
}

EventType moveType(Qt::MouseButtons buttons)
{
    // With several buttons held, the left one decides before the right, and the right before the
    // others.
    if (buttons & Qt::LeftButton)
        return EventType::LeftMouseDragged;
    if (buttons & Qt::RightButton)
        return EventType::RightMouseDragged;
    return buttons ? EventType::OtherMouseDragged : EventType::MouseMoved;
}

// Frames count in the superview's coordinates; a plain widget around a view
// counts as flipped.
bool isFrameSpaceFlipped(const View &view)
{
    if (const View *parent = view.superview())
        return parent->isFlipped();
    return true;
}

// Between Qt's coordinates of the view's parent and the frame's coordinates;
// the transformation is its own inverse.
QPointF qtParentToFrameSpace(const View &view, const QPointF &point)
{
    if (isFrameSpaceFlipped(view))
        return point;
    // In a superview 100 high, Qt's y 30 is frame y 70. The parent exists here, since only a
    // superview can make the space unflipped.
    return { point.x(), view.parentWidget()->height() - point.y() };
}

} // namespace

View::View(QWidget *parent) : QWidget(parent), ResponderEvents(*this), PointerTracking(*this), DraggingDestination(static_cast<QWidget &>(*this))
{
    // Without tracking, Qt sends moves only while a button is held, and mouseMoved() would not be
    // called.
    setMouseTracking(true);
    // Context clicks are mouse events of their own (rightMouseDown()).
    setContextMenuPolicy(Qt::PreventContextMenu);
}

View::~View() = default;

// --- Geometry ---------------------------------------------------------------

QRectF View::bounds() const
{
    return QRectF(0, 0, width(), height());
}

QRectF View::frame() const
{
    if (isWindow())
        return bounds();
    return detail::mapRect(QRectF(geometry()), [this](const QPointF &p) { return qtParentToFrameSpace(*this, p); });
}

void View::setFrame(const QRectF &frame)
{
    if (isWindow()) {
        // A window takes only the size; the origin of the frame is ignored.
        resize(frame.size().toSize());
        return;
    }
    setGeometry(detail::mapRect(frame, [this](const QPointF &p) { return qtParentToFrameSpace(*this, p); }).toRect());
    // Remembers the superview's height this frame was worked out against, which resizeEvent()
    // needs to keep the distance from the bottom. -1 marks a flipped space, where nothing has to
    // move.
    mFrameSpaceHeight = isFrameSpaceFlipped(*this) ? -1 : parentWidget()->height();
}

QRectF View::visibleRect() const
{
    // Cuts the view's rectangle by each ancestor's in turn, up to the window, with all of them in
    // this view's Qt coordinates. A view 100 wide at x -20 in a parent 50 wide sees the parent's
    // origin at 20 and keeps 20 to 70. Siblings lying on top are not taken into account.
    QRect visible = rect();
    for (const QWidget *widget = this; !widget->isWindow() && widget->parentWidget();
         widget = widget->parentWidget()) {
        const QWidget *parent = widget->parentWidget();
        visible &= QRect(mapFrom(parent, QPoint(0, 0)), parent->size());
    }
    return visible.isEmpty() ? QRectF() : rectFromQt(QRectF(visible));
}

View *View::superview() const
{
    // A view that is a window ends the chain, even if it has a Qt parent.
    return isWindow() ? nullptr : qobject_cast<View *>(parentWidget());
}

QList<View *> View::subviews() const
{
    QList<View *> views;
    // children() runs from back to front, an order raise() maintains and hitTest() relies on.
    // Child views that are windows of their own are left out.
    for (QObject *child : children())
        if (auto *view = qobject_cast<View *>(child); view && !view->isWindow())
            views.append(view);
    return views;
}

void View::addSubview(QWidget *view)
{
    // Has to be read before setParent(), which hides the widget by itself. A view hidden with
    // hide() stays hidden in its new superview.
    const bool hidden = isHiddenOnPurpose(*view);
    view->setParent(this);
    view->raise();
    if (!hidden)
        view->show();
}

ViewController *View::viewController() const
{
    return ViewController::forView(this);
}

// --- Conversions ------------------------------------------------------------

QPointF View::pointToQt(const QPointF &point) const
{
    return isFlipped() ? point : QPointF(point.x(), height() - point.y());
}

QPointF View::pointFromQt(const QPointF &qtPoint) const
{
    // Mirroring twice gives the point back, height - (height - y) = y, so one function serves both
    // directions.
    return pointToQt(qtPoint);
}

QRectF View::rectToQt(const QRectF &rect) const
{
    return detail::mapRect(rect, [this](const QPointF &p) { return pointToQt(p); });
}

QRectF View::rectFromQt(const QRectF &qtRect) const
{
    return detail::mapRect(qtRect, [this](const QPointF &p) { return pointFromQt(p); });
}

// Goes by way of the window's coordinates, which are also the result when no view is given. Views
// in different windows have no closer space in common than the screen, so the point passes through
// it.
QPointF View::convertPointToView(const QPointF &point, const View *view) const
{
    const QPointF inWindow = WindowGeometry::windowPointFromWidget(*this, pointToQt(point));
    if (!view)
        return inWindow;
    if (view->window() == window())
        return view->pointFromQt(WindowGeometry::widgetPointFromWindow(*view, inWindow));
    const QPointF onScreen = WindowGeometry::convertPointToScreen(*this, inWindow);
    const QPointF inOtherWindow = WindowGeometry::convertPointFromScreen(*view, onScreen);
    return view->pointFromQt(WindowGeometry::widgetPointFromWindow(*view, inOtherWindow));
}

QPointF View::convertPointFromView(const QPointF &point, const View *view) const
{
    // The other view does the conversion in the opposite direction. A null view means that the
    // point is in window coordinates.
    if (view)
        return view->convertPointToView(point, this);
    return pointFromQt(WindowGeometry::widgetPointFromWindow(*this, point));
}

QRectF View::convertRectToView(const QRectF &rect, const View *view) const
{
    return detail::mapRect(rect, [&](const QPointF &p) { return convertPointToView(p, view); });
}

QRectF View::convertRectFromView(const QRectF &rect, const View *view) const
{
    return detail::mapRect(rect, [&](const QPointF &p) { return convertPointFromView(p, view); });
}

qreal View::backingScaleFactor() const
{
    return WindowGeometry::backingScaleFactor(*this);
}

// --- Drawing ----------------------------------------------------------------

void View::drawRect(const QRectF &)
{
}

void View::setNeedsDisplay(bool flag)
{
    if (flag)
        setNeedsDisplayInRect(bounds());
}

void View::setNeedsDisplayInRect(const QRectF &rect)
{
    // QWidget::update() belongs to the GUI thread. A request from another thread is dropped, not
    // queued.
    if (!isMainThread())
        return;
    // Grows the area outwards to whole pixels, so partly covered edges are repainted, then clips
    // it to the view.
    const QRect area = rectToQt(rect).toAlignedRect() & this->rect();
    if (area.isEmpty())
        return;
    // Kept beside Qt's own record of the damage; event() takes off what a paint event covers.
    mDirtyRegion += area;
    update(area);
}

void View::paintEvent(QPaintEvent *event)
{
    GraphicsContext context(this, isFlipped());
    if (!context.isValid())
        return;
    // Drawing code such as SliderCell finds its target through GraphicsContext::current(), so the
    // context has to be current before drawRect() runs.
    const GraphicsContext::Scope current(context);
    context.setAlpha(mAlphaValue);
    // The bounding rectangle of the damage, in the view's own coordinates; it can take in more
    // than the damaged region.
    drawRect(rectFromQt(QRectF(event->rect())));
}

void View::setAlphaValue(qreal alpha)
{
    // Clamped before the comparison, so setting 1.5 on an opaque view changes nothing and asks for
    // no repaint.
    alpha = std::clamp<qreal>(alpha, 0.0, 1.0);
    if (alpha == mAlphaValue)
        return;
    mAlphaValue = alpha;
    setNeedsDisplay(true);
}

void View::resizeEvent(QResizeEvent *event)
{
    // Subviews placed by their frames keep them, and unless this view is
    // flipped frames count from the bottom edge; a layout places them itself.
    if (!isFlipped() && !layout()) {
        for (View *view : subviews()) {
            if (view->mFrameSpaceHeight >= 0 && view->mFrameSpaceHeight != height()) {
                // Qt keeps the distance from the top, so the view moves by the change in height:
                // when the superview grows from 100 to 150, it goes down by 50 and its frame stays
                // the same.
                view->move(view->x(), view->y() + height() - view->mFrameSpaceHeight);
                view->mFrameSpaceHeight = height();
            }
        }
    }
    // Runs after the shift above, so that constraints place their views on top of it and not the
    // other way round.
    ConstraintLayout::layoutSubviews(*this);
    markCursorRectsStale();
    updateTrackingAreas();
    QWidget::resizeEvent(event);
}

// --- Constraints --------------------------------------------------------------

void View::addConstraint(const LayoutConstraintPtr &constraint)
{
    // Null and constraints already in the list are ignored, so one removal is enough to take a
    // constraint out.
    if (constraint && std::find(mConstraints.cbegin(), mConstraints.cend(), constraint) == mConstraints.cend())
        mConstraints.push_back(constraint);
}

void View::removeConstraint(const LayoutConstraintPtr &constraint)
{
    std::erase(mConstraints, constraint);
}

void View::layoutSubtreeIfNeeded()
{
    mNeedsUpdateConstraints = false;
    // Works from the top down: the subviews get their sizes here before they lay out their own
    // subviews within them.
    ConstraintLayout::layoutSubviews(*this);
    for (View *view : subviews())
        view->layoutSubtreeIfNeeded();
}

// --- Hit testing ------------------------------------------------------------

View *View::hitTest(const QPointF &pointInSuperview)
{
    // Only a view hidden on purpose drops out; one that has not been shown yet can still be hit.
    if (isHiddenOnPurpose(*this))
        return nullptr;
    // A window has no superview, so its point counts from its own bottom left corner. Any other
    // view's point comes in frame space.
    const QPointF qtPoint = isWindow() ? QPointF(pointInSuperview.x(), height() - pointInSuperview.y())
                                       : mapFromParent(qtParentToFrameSpace(*this, pointInSuperview));
    const QPointF local = pointFromQt(qtPoint);
    // A point outside the bounds ends the search here, so a subview that sticks out cannot be hit
    // there.
    if (!detail::mouseInRect(local, bounds(), isFlipped()))
        return nullptr;
    const QList<View *> views = subviews();
    // Tries the frontmost subview first. This view's own coordinates are the superview coordinates
    // that the subviews expect.
    for (auto view = views.crbegin(); view != views.crend(); ++view)
        if (View *hit = (*view)->hitTest(local))
            return hit;
    return this;
}

// The widget a press on this view is for when the hit test of the views
// around it chooses another: that view, or what lies behind them all when
// they let the point through. nullptr when it is for this view.
QWidget *View::redirectedReceiver(const QMouseEvent &event)
{
    // The search starts at the outermost view, because a view in front of this one may lie in a
    // different branch of the tree.
    View *root = this;
    while (View *parent = root->superview())
        root = parent;
    const QPointF qtInRoot = root->mapFromGlobal(event.globalPosition());
    const QPointF inRootFrame = root->isWindow()
        ? QPointF(qtInRoot.x(), root->height() - qtInRoot.y())
        : qtParentToFrameSpace(*root, root->mapToParent(qtInRoot));
    if (View *hit = root->hitTest(inRootFrame))
        // A view inside this one had the press first and passed it on.
        return hit == this || isAncestorOf(hit) ? nullptr : hit;
    QWidget *window = root->window();
    // Nothing in the window lies behind a view that is the window itself, so the press stays here.
    if (window == root)
        return nullptr;
    // childAt() skips widgets with this attribute together with their children, so it finds what
    // lies behind the whole tree. The attribute is cleared at once, or the tree would get no more
    // mouse events.
    root->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    QWidget *behind = window->childAt(window->mapFromGlobal(event.globalPosition()).toPoint());
    root->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    return behind ? behind : window;
}

// Hands a press, and the moves and releases that follow it until all
// buttons are up, to the widget the hit test chose.
bool View::forwardMouseEvent(QMouseEvent *event)
{
    // The receiver may be a View whose event() comes through here as well. Without this check it
    // would run the hit test again and could pass the event on once more.
    if (gDeliveringRedirect)
        return false;
    const QEvent::Type type = event->type();
    // The first press chooses the receiver. A second button pressed meanwhile goes to the same
    // one, even if the pointer has moved elsewhere.
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && !mMouseRedirect)
        mMouseRedirect = redirectedReceiver(*event);
    // A move without buttons shows that the press is over even if its release did not arrive here,
    // so an old receiver must not get it.
    if (type == QEvent::MouseMove && !event->buttons())
        mMouseRedirect = nullptr;
    QWidget *receiver = mMouseRedirect;
    if (!receiver)
        return false;
    // Only the local position changes, to the receiver's coordinates; scene and global positions
    // are handed on as they came.
    QMouseEvent handed(type, receiver->mapFromGlobal(event->globalPosition()), event->scenePosition(),
                       event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                       event->pointingDevice());
    // The constructor above takes no timestamp, so it has to be copied by hand.
    handed.setTimestamp(event->timestamp());
    gDeliveringRedirect = true;
    // A handler may delete this view, for example by closing its window. After that no member may
    // be touched, so the QPointer is checked before mMouseRedirect.
    const QPointer<View> alive(this);
    QCoreApplication::sendEvent(receiver, &handed);
    gDeliveringRedirect = false;
    event->accept();
    if (!alive)
        return true;
    // Releasing one of two held buttons keeps the receiver, which still waits for the other
    // release.
    if (type == QEvent::MouseButtonRelease && !event->buttons())
        mMouseRedirect = nullptr;
    return true;
}

// --- Qt events to responder events -----------------------------------------

bool View::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
        // Polish comes before the view is first shown. A focus policy chosen by then is kept; only
        // NoFocus is replaced.
        if (acceptsFirstResponder() && focusPolicy() == Qt::NoFocus)
            setFocusPolicy(Qt::ClickFocus);
        break;
    case QEvent::Paint:
        // Drawn now, whether by drawRect() or by a paintEvent() of a subclass's own.
        mDirtyRegion -= static_cast<QPaintEvent *>(event)->region();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        if (forwardMouseEvent(static_cast<QMouseEvent *>(event)))
            return true;
        break;
    case QEvent::KeyPress: {
        // Tab and Backtab reach keyDown() too; passed on, they move the focus.
        auto *key = static_cast<QKeyEvent *>(event);
        // Called directly because QWidget::event() would use Tab to move the focus before
        // keyPressEvent() saw it.
        keyPressEvent(key);
        if (key->isAccepted())
            return true;
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // With Ctrl or Alt held, Tab does not move the focus. Returning false leaves the key
        // unhandled, like any other key nobody accepted.
        if (!tab || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        // Taken once the focus moved, or the window would move it once more.
        key->setAccepted(focusNextPrevChild(key->key() == Qt::Key_Tab));
        return key->isAccepted();
    }
    case QEvent::NativeGesture: {
        const Event magnify = Event::fromGestureEvent(*static_cast<QNativeGestureEvent *>(event), *this);
        // Gestures other than magnifying go on to QWidget::event().
        if (magnify.type() != EventType::Magnify)
            break;
        deliver(*event, [&] { magnifyWithEvent(magnify); });
        return true;
    }
    case QEvent::Enter:
        followPointerAt(static_cast<QEnterEvent *>(event)->position(), true);
        break;
    case QEvent::Leave:
        // A Leave event carries no position, so the cursor is asked for it.
        followPointerAt(mapFromGlobal(QCursor::pos()), false);
        break;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        refreshPointer();
        break;
    case QEvent::Show:
        markCursorRectsStale();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// Qt sends a double click in place of the second press, so both handlers end here and each counts
// as a press. The number of clicks comes from a counter kept per window.
void View::handleMousePress(QMouseEvent *qtEvent)
{
    const Event event = Event::fromMouseEvent(*qtEvent, buttonType(qtEvent->button(), true),
                                              ClickCounter::ofWindow(*window()).count(*qtEvent), *this);
    deliver(*qtEvent, [&] {
        switch (event.type()) {
        case EventType::LeftMouseDown:
            mouseDown(event);
            break;
        case EventType::RightMouseDown:
            rightMouseDown(event);
            break;
        default:
            otherMouseDown(event);
            break;
        }
    });
}

void View::mousePressEvent(QMouseEvent *event)
{
    handleMousePress(event);
}

void View::mouseDoubleClickEvent(QMouseEvent *event)
{
    handleMousePress(event);
}

void View::mouseReleaseEvent(QMouseEvent *qtEvent)
{
    // A release does not count as a click; it reports the number its press was given.
    const Event event = Event::fromMouseEvent(*qtEvent, buttonType(qtEvent->button(), false),
                                              ClickCounter::ofWindow(*window()).lastCount(), *this);
    deliver(*qtEvent, [&] {
        switch (event.type()) {
        case EventType::LeftMouseUp:
            mouseUp(event);
            break;
        case EventType::RightMouseUp:
            rightMouseUp(event);
            break;
        default:
            otherMouseUp(event);
            break;
        }
    });
}

void View::mouseMoveEvent(QMouseEvent *qtEvent)
{
    const Event event = Event::fromMouseEvent(*qtEvent, moveType(qtEvent->buttons()), 0, *this);
    // The views around this one follow the pointer too, whoever handles the move.
    for (View *view = this; view; view = view->superview()) {
        // Each view up the chain gets the point in its own coordinates, which may be flipped
        // differently from this view's.
        const QPointF point = view->pointFromQt(mapTo(view, qtEvent->position()));
        view->followPointer(point, event);
    }
    deliver(*qtEvent, [&] {
        switch (event.type()) {
        case EventType::LeftMouseDragged:
            mouseDragged(event);
            break;
        case EventType::RightMouseDragged:
            rightMouseDragged(event);
            break;
        case EventType::OtherMouseDragged:
            otherMouseDragged(event);
            break;
        default:
            mouseMoved(event);
            break;
        }
    });
}

void View::keyPressEvent(QKeyEvent *qtEvent)
{
    const Event event = Event::fromKeyEvent(*qtEvent, *this);
    // A FlagsChanged event goes to flagsChanged() from the press and the release alike, so that
    // handler cannot take each call for a key going down.
    deliver(*qtEvent, [&] { event.type() == EventType::FlagsChanged ? flagsChanged(event) : keyDown(event); });
}

void View::keyReleaseEvent(QKeyEvent *qtEvent)
{
    const Event event = Event::fromKeyEvent(*qtEvent, *this);
    deliver(*qtEvent, [&] { event.type() == EventType::FlagsChanged ? flagsChanged(event) : keyUp(event); });
}

void View::wheelEvent(QWheelEvent *qtEvent)
{
    const Event event = Event::fromWheelEvent(*qtEvent, *this);
    deliver(*qtEvent, [&] { scrollWheel(event); });
}

bool View::isFirstResponder() const
{
    // Asks for the window's focus widget, which is kept while the window is inactive; hasFocus()
    // would be false then.
    return window()->focusWidget() == this;
}

// --- Context menus ------------------------------------------------------------

QMenu *View::menuForEvent(const Event &)
{
    return mMenu;
}

void View::popUpContextMenu(QMenu *contextMenu, const Event &event)
{
    // Validated just before it opens, so the items show their present state. popup() returns at
    // once, while the menu is still open.
    MenuValidator::validate(contextMenu->actions(), window());
    contextMenu->popup(mapToGlobal(pointToQt(event.locationInView(*this))).toPoint());
}

void View::dragEnterEvent(QDragEnterEvent *event)
{
    takeDragEnter(*event);
}

void View::dragMoveEvent(QDragMoveEvent *event)
{
    takeDragMove(*event);
}

void View::dragLeaveEvent(QDragLeaveEvent *event)
{
    takeDragLeave(*event);
}

void View::dropEvent(QDropEvent *event)
{
    takeDrop(*event);
}

// --- Drag source ------------------------------------------------------------------

unsigned View::draggingSourceOperationMaskForLocal(bool) const
{
    // Copying is the default both within the application and outside it.
    return DragOperationCopy;
}

// Runs a whole drag: exec() returns only when it has ended, and the result is the operation the
// destination carried out.
unsigned View::beginDrag(const QMap<QString, QByteArray> &contents, const QImage &image, const QPoint &hotSpot)
{
    DragSession &session = DragSession::current();
    const unsigned local = draggingSourceOperationMaskForLocal(true);
    // Offers what either mask allows. If both are empty, the call ends before anything is
    // allocated or the session is touched.
    const Qt::DropActions actions = qtDropActions(local | draggingSourceOperationMaskForLocal(false));
    if (!actions)
        return DragOperationNone;
    auto *mime = new QMimeData;
    for (auto item = contents.cbegin(); item != contents.cend(); ++item)
        mime->setData(Pasteboard::mimeTypeForType(item.key()), item.value());
    // The drag takes ownership of the MIME data, and Qt deletes the drag itself when it is over.
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    if (!image.isNull()) {
        drag->setPixmap(QPixmap::fromImage(image));
        drag->setHotSpot(hotSpot);
    }
    // Must be set before exec(), during which the drag events are delivered, and the source is
    // cleared afterwards so that it stands only while its own drag runs.
    session.source = this;
    session.localOperations = local;
    const Qt::DropAction result = drag->exec(actions, qtDropAction(local));
    session.source = nullptr;
    return dragOperations(result);
}

} // namespace platform
