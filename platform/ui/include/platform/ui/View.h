#pragma once

#include "platform/ui/DraggingDestination.h"
#include "platform/ui/Event.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/PointerTracking.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ResponderEvents.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QMenu>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QRegion>
#include <QWidget>
#include <vector>

namespace platform {

class ViewController;

// The base of the interface's views: a widget that draws itself in its
// drawing entry and takes its input through the responder's event methods,
// in its own coordinates.
//
// Coordinates. A view's own coordinates (its bounds) have their origin at
// the bottom-left corner and y growing upwards, or, when isFlipped() says
// so, at the top-left corner with y growing downwards. Its frame is its
// bounds' place in its superview's coordinates; a plain widget around a
// view counts as flipped, and a view without a parent has its frame at the
// origin of its window. A view placed by setFrame() keeps its frame when its
// superview changes size. Window coordinates are those of WindowGeometry.
//
// Drawing. drawRect() receives the part that needs drawing, in the view's
// own coordinates, with a platform::GraphicsContext of the view's
// orientation current (GraphicsContext::current()) and clipped to it.
// setNeedsDisplayInRect() asks for a part to be drawn again.
//
// Events. Each event method (mouseDown(), keyDown() …, ResponderEvents, a
// part of the view) passes the event on to the widget around the view
// unless a subclass handles it; a subclass that wants the default for some
// events calls the base method. Mouse moves
// arrive without a button held too. A right click, or a left click with
// Control held, opens menuForEvent()'s menu. hitTest() decides which view a
// click is for: a view that answers nullptr for a point lets the click
// through to what lies behind it.
//
// Tracking and cursors. Tracking areas report the pointer entering and
// leaving them; cursor rects set the cursor while the pointer is inside
// them (resetCursorRects() builds them again when asked to and when the
// view's size changes). PointerTracking, a part of the view, keeps them.
//
// Dragging. A view registered for dragged types is a drag destination for
// drags that carry one of them (DraggingDestination, a part of the view);
// beginDrag() makes it a drag source.
//
// Main thread only.
class View : public QWidget,
             public Responder,
             public ResponderEvents,
             public PointerTracking,
             public DraggingDestination
{
    Q_OBJECT
public:
    explicit View(QWidget *parent = nullptr);
    ~View() override;

    // --- Geometry -----------------------------------------------------------
    virtual bool isFlipped() const { return false; }
    QRectF bounds() const;
    QRectF frame() const;
    void setFrame(const QRectF &frame);
    // The part of the bounds that the enclosing widgets leave visible.
    QRectF visibleRect() const;
    View *superview() const;
    QList<View *> subviews() const;
    // Makes the widget a subview, on top of the others, shown unless it was
    // hidden on purpose.
    void addSubview(QWidget *view);
    // The view controller that owns this view, if any.
    ViewController *viewController() const;

    // --- Conversions (a null view stands for the window) ------------------
    QPointF convertPointToView(const QPointF &point, const View *view) const;
    QPointF convertPointFromView(const QPointF &point, const View *view) const;
    QRectF convertRectToView(const QRectF &rect, const View *view) const;
    QRectF convertRectFromView(const QRectF &rect, const View *view) const;
    // Between the view's coordinates and Qt's coordinates of the widget.
    QPointF pointToQt(const QPointF &point) const;
    QPointF pointFromQt(const QPointF &qtPoint) const;
    QRectF rectToQt(const QRectF &rect) const;
    QRectF rectFromQt(const QRectF &qtRect) const;
    // Device pixels per point of the view's window; 1 when the view is on no
    // window yet.
    qreal backingScaleFactor() const;

    // --- Constraints --------------------------------------------------------
    // Rules that place subviews (LayoutConstraint); they take effect when
    // the view lays its subviews out: when it changes size and in
    // layoutSubtreeIfNeeded(). A view a rule places is placed by its rules
    // from then on, no longer kept by setFrame().
    void addConstraint(const LayoutConstraintPtr &constraint);
    void removeConstraint(const LayoutConstraintPtr &constraint);
    // Those installed on this view, in the order they were added.
    const std::vector<LayoutConstraintPtr> &constraints() const { return mConstraints; }
    bool needsUpdateConstraints() const { return mNeedsUpdateConstraints; }
    void setNeedsUpdateConstraints(bool flag) { mNeedsUpdateConstraints = flag; }
    // Places this view's subviews by their rules now, then theirs, and so on.
    void layoutSubtreeIfNeeded();

    // --- Drawing ------------------------------------------------------------
    virtual void drawRect(const QRectF &dirtyRect);
    // true: the whole view needs drawing; false changes nothing.
    void setNeedsDisplay(bool flag);
    // Off the main thread the request is dropped.
    virtual void setNeedsDisplayInRect(const QRectF &rect);
    // Whether parts asked for are still waiting to be drawn.
    bool needsDisplay() const { return !mDirtyRegion.isEmpty(); }
    // The opacity of the view's own drawing, 0 … 1; 1 unless set.
    qreal alphaValue() const { return mAlphaValue; }
    void setAlphaValue(qreal alpha);

    // --- Hit testing --------------------------------------------------------
    // The deepest visible view under the point (in the superview's
    // coordinates, as the frame), this view itself, or nullptr when the
    // point is not on it.
    virtual View *hitTest(const QPointF &pointInSuperview);

    // --- Responder ----------------------------------------------------------
    virtual bool acceptsFirstResponder() const { return false; }
    bool isFirstResponder() const;

    // --- Context menus ------------------------------------------------------
    // The menu for a context click; menu() unless overridden.
    virtual QMenu *menuForEvent(const Event &event);
    QMenu *menu() const { return mMenu; }
    void setMenu(QMenu *menu) { mMenu = menu; }
    // Validates the menu's items along this view's responder chain and opens
    // it at the event's location.
    void popUpContextMenu(QMenu *menu, const Event &event);

    // --- Drag source --------------------------------------------------------
    // Drags the contents (pasteboard type → data) with the image under the
    // pointer; answers the operation the destination performed. Runs until
    // the drop.
    unsigned beginDrag(const QMap<QString, QByteArray> &contents, const QImage &image, const QPoint &hotSpot);
    // What a drag from this view may do inside this program (local) and in
    // other programs; copy both ways unless overridden.
    virtual unsigned draggingSourceOperationMaskForLocal(bool isLocal) const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QWidget *redirectedReceiver(const QMouseEvent &event);
    bool forwardMouseEvent(QMouseEvent *event);
    void handleMousePress(QMouseEvent *event);

    friend class ConstraintLayout;

    QRegion mDirtyRegion;
    std::vector<LayoutConstraintPtr> mConstraints;
    bool mNeedsUpdateConstraints = false;
    qreal mAlphaValue = 1.0;
    // The superview's height when the frame was set, while the frame counts
    // from the superview's bottom edge; -1 otherwise.
    int mFrameSpaceHeight = -1;
    QPointer<QMenu> mMenu;
    QPointer<QWidget> mMouseRedirect;
};

} // namespace platform
