/*
 * Converts points between the canvas view, its window and the screen, and finds the mouse in
 * window coordinates.
 */
#include "app/imageeditor/KLSessionCanvasView.h"

#include "platform/ui/WindowGeometry.h"

#include <QCursor>

QPointF KLSessionCanvasView::convertPointFromWindow(const QPointF &windowPoint) const
{
    // A null view stands for the window itself.
    return convertPointFromView(windowPoint, nullptr);
}

QPointF KLSessionCanvasView::convertPointToWindow(const QPointF &viewPoint) const
{
    return convertPointToView(viewPoint, nullptr);
}

QPointF KLSessionCanvasView::convertPointToScreen(const QPointF &windowPoint) const
{
    return platform::WindowGeometry::convertPointToScreen(*window(), windowPoint);
}

QObject *KLSessionCanvasView::eventWindow() const
{
    return window();
}

QPointF KLSessionCanvasView::mouseLocationInWindow() const
{
    // The global cursor position is first mapped into the window widget, then into the window
    // coordinates the other conversions use.
    return platform::WindowGeometry::windowPointFromWidget(*window(), window()->mapFromGlobal(QCursor::pos()));
}
