#pragma once

#include "platform/input/Event.h"

#include <QCursor>
#include <QPointF>
#include <QRectF>
#include <QVariantMap>

#include <memory>
#include <optional>

class KLEventHandlerDatasource;
class KLEventHandlerDelegate;
class KLToolsSessionView;

// The base of every event handler on a stack (KLEventManager): the event
// methods, the begin and resign hooks, the links to the datasource, the
// delegate and the handler below, and the mouse points every handler keeps.
//
// Points are in the coordinates of the datasource's source view: the event's
// window location converted into that view. Sessions hand their handlers
// events whose window location stands for the document point, so for an
// editor these are document coordinates. Every point stored is made whole:
// x is taken down and y up to whole numbers; the offsets are differences of
// such points.
//
// Handlers live in std::shared_ptr, owned by their stack (and by the tool or
// handler that keeps them). The datasource, the delegate and the next handler
// are held weakly, so a handler never keeps its session or another handler
// alive. Main thread only.
class KLBaseEventHandler : public std::enable_shared_from_this<KLBaseEventHandler>
{
public:
    KLBaseEventHandler() = default;
    virtual ~KLBaseEventHandler() = default;
    KLBaseEventHandler(const KLBaseEventHandler &) = delete;
    KLBaseEventHandler &operator=(const KLBaseEventHandler &) = delete;

    // A new handler of the class with its datasource and delegate.
    template<typename Handler>
    static std::shared_ptr<Handler> eventHandlerWithDatasource(const std::shared_ptr<KLEventHandlerDatasource> &datasource,
                                                               const std::shared_ptr<KLEventHandlerDelegate> &delegate)
    {
        auto handler = std::make_shared<Handler>();
        handler->setDatasource(datasource);
        handler->setDelegate(delegate);
        return handler;
    }

    // Called when the handler goes on the stack and when it leaves it;
    // nothing here.
    virtual void beginEventHandler() {}
    virtual void resignEventHandler() {}
    // A creator that answers true does not count as an active creation tool.
    virtual bool isDeprecated() const { return false; }
    virtual void executeAction() {}
    virtual void updateActionWithInfo(const QVariantMap &info) { mActionInfo = info; }

    // --- Events -----------------------------------------------------------------------------
    // The base records the mouse-down, drag, up and moved points; the other
    // events do nothing here.
    virtual void mouseDown(const platform::Event &event);
    virtual void mouseDragged(const platform::Event &event);
    virtual void mouseUp(const platform::Event &event);
    virtual void mouseMoved(const platform::Event &event);
    virtual void keyDown(const platform::Event &) {}
    virtual void keyUp(const platform::Event &) {}
    virtual void flagsChanged(const platform::Event &) {}
    virtual void scrollWheel(const platform::Event &) {}
    virtual void mouseEntered(const platform::Event &) {}
    virtual void mouseExited(const platform::Event &) {}
    virtual void rightMouseDown(const platform::Event &) {}
    virtual void rightMouseUp(const platform::Event &) {}
    virtual void rightMouseDragged(const platform::Event &) {}
    virtual void otherMouseDown(const platform::Event &) {}
    virtual void otherMouseUp(const platform::Event &) {}
    virtual void otherMouseDragged(const platform::Event &) {}

    // Where the point of each kind of event is taken: the event's window
    // location converted into the source view, unrounded.
    virtual QPointF configureMouseDownPointForEvent(const platform::Event &event) const;
    virtual QPointF configureMouseUpPointForEvent(const platform::Event &event) const;
    virtual QPointF configureMouseDragPointForEvent(const platform::Event &event) const;

    // --- Points ---------------------------------------------------------------------------
    virtual void updateMouseDragPoint(const QPointF &point);
    // Adds (floor dx, ceil dy) to the mouse-down point.
    void moveMousedownBy(const QPointF &offset);
    void setMouseDownPoint(const QPointF &point);
    void setMouseDragPoint(const QPointF &point);
    // Stored unrounded as the offset from mouse-down to drag point.
    void setMouseDragOffset(const QPointF &offset) { mMouseDowntoDragOffset = offset; }
    QPointF mouseUpLocation() const { return mMouseUpPoint; }

    // --- Cursor ---------------------------------------------------------------------------
    // The handler's cursor (none here) and the rectangle it belongs to (the
    // zero rectangle here).
    virtual std::optional<QCursor> cursor() const { return std::nullopt; }
    virtual QRectF activeCursorRectangle() const;

    // --- Links ----------------------------------------------------------------------------
    std::shared_ptr<KLEventHandlerDatasource> datasource() const { return mDatasource.lock(); }
    virtual void setDatasource(const std::shared_ptr<KLEventHandlerDatasource> &datasource) { mDatasource = datasource; }
    std::shared_ptr<KLEventHandlerDelegate> delegate() const { return mDelegate.lock(); }
    virtual void setDelegate(const std::shared_ptr<KLEventHandlerDelegate> &delegate) { mDelegate = delegate; }
    std::shared_ptr<KLBaseEventHandler> nextEventHandler() const { return mNextEventHandler.lock(); }
    void setNextEventHandler(const std::shared_ptr<KLBaseEventHandler> &handler) { mNextEventHandler = handler; }
    QVariantMap actionInfo() const { return mActionInfo; }
    void setActionInfo(const QVariantMap &info) { mActionInfo = info; }

    // The datasource and delegate as the interface a handler needs; null
    // when they are gone or do not offer it.
    template<typename Interface>
    std::shared_ptr<Interface> datasourceAs() const
    {
        return std::dynamic_pointer_cast<Interface>(mDatasource.lock());
    }
    template<typename Interface>
    std::shared_ptr<Interface> delegateAs() const
    {
        return std::dynamic_pointer_cast<Interface>(mDelegate.lock());
    }

    // x taken down, y taken up to whole numbers.
    static QPointF madeWhole(const QPointF &point);

protected:
    // The source view of the datasource; null without one.
    KLToolsSessionView *handlerSourceView() const;
    // The event's window location in the source view, unrounded.
    QPointF locationInSourceView(const platform::Event &event) const;

    QPointF mMouseDownPoint;
    QPointF mMouseDragPoint;
    // The movement of the last drag, from the previous drag point.
    QPointF mDragOffset;
    QPointF mMouseDowntoDragOffset;
    QPointF mMouseUpPoint;
    QPointF mMouseMovedPoint;

private:
    std::weak_ptr<KLEventHandlerDatasource> mDatasource;
    std::weak_ptr<KLEventHandlerDelegate> mDelegate;
    std::weak_ptr<KLBaseEventHandler> mNextEventHandler;
    QVariantMap mActionInfo;
};
