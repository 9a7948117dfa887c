#include "shared/interaction/KLBaseEventHandler.h"

#include "shared/interaction/KLEventHandlerDatasource.h"
#include "shared/interaction/KLToolsSessionView.h"

#include "platform/graphics/Geometry.h"

#include <cmath>

QPointF KLBaseEventHandler::madeWhole(const QPointF &point)
{
    return { std::floor(point.x()), std::ceil(point.y()) };
}

KLToolsSessionView *KLBaseEventHandler::handlerSourceView() const
{
    const std::shared_ptr<KLEventHandlerDatasource> source = datasource();
    return source ? source->sourceView() : nullptr;
}

QPointF KLBaseEventHandler::locationInSourceView(const platform::Event &event) const
{
    const KLToolsSessionView *view = handlerSourceView();
    return view ? view->convertPointFromWindow(event.locationInWindow()) : event.locationInWindow();
}

QPointF KLBaseEventHandler::configureMouseDownPointForEvent(const platform::Event &event) const
{
    return locationInSourceView(event);
}

QPointF KLBaseEventHandler::configureMouseUpPointForEvent(const platform::Event &event) const
{
    return locationInSourceView(event);
}

QPointF KLBaseEventHandler::configureMouseDragPointForEvent(const platform::Event &event) const
{
    return locationInSourceView(event);
}

void KLBaseEventHandler::mouseDown(const platform::Event &event)
{
    mMouseDownPoint = madeWhole(configureMouseDownPointForEvent(event));
    updateMouseDragPoint(mMouseDownPoint);
}

void KLBaseEventHandler::mouseDragged(const platform::Event &event)
{
    const QPointF point = madeWhole(configureMouseDragPointForEvent(event));
    mDragOffset = point - mMouseDragPoint;
    mMouseDragPoint = point;
    mMouseDowntoDragOffset = point - mMouseDownPoint;
}

void KLBaseEventHandler::mouseUp(const platform::Event &event)
{
    mMouseUpPoint = madeWhole(configureMouseUpPointForEvent(event));
}

void KLBaseEventHandler::mouseMoved(const platform::Event &event)
{
    mMouseMovedPoint = madeWhole(locationInSourceView(event));
}

void KLBaseEventHandler::updateMouseDragPoint(const QPointF &point)
{
    mMouseDragPoint = madeWhole(point);
}

void KLBaseEventHandler::moveMousedownBy(const QPointF &offset)
{
    mMouseDownPoint += QPointF(std::floor(offset.x()), std::ceil(offset.y()));
}

void KLBaseEventHandler::setMouseDownPoint(const QPointF &point)
{
    mMouseDownPoint = madeWhole(point);
}

void KLBaseEventHandler::setMouseDragPoint(const QPointF &point)
{
    mMouseDragPoint = madeWhole(point);
}

QRectF KLBaseEventHandler::activeCursorRectangle() const
{
    return platform::geom::zeroRect();
}
