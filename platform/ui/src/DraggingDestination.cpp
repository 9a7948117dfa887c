/*
 * Turns Qt's drag events for one widget into the dragging calls, whose versions here turn a drag
 * down. The operation that the latest enter or move call returned stays in mDragOperation, and it
 * decides whether a drop is taken and which action Qt reports to the source.
 */
#include "platform/ui/DraggingDestination.h"

#include "platform/ui/DraggingInfo.h"

#include <QDropEvent>
#include <QWidget>

#include <algorithm>

namespace platform {

void DraggingDestination::registerForDraggedTypes(const QStringList &types)
{
    mDraggedTypes = types;
    mWidget.setAcceptDrops(!types.isEmpty());
}

void DraggingDestination::unregisterDraggedTypes()
{
    registerForDraggedTypes({});
}

unsigned DraggingDestination::draggingEntered(const DraggingInfo &)
{
    return DragOperationNone;
}

// Repeats the answer given on entry or at the last move, so a destination that decides once on
// entry needs no code for moves.
unsigned DraggingDestination::draggingUpdated(const DraggingInfo &)
{
    return mDragOperation;
}

bool DraggingDestination::prepareForDragOperation(const DraggingInfo &)
{
    return true;
}

bool DraggingDestination::performDragOperation(const DraggingInfo &)
{
    return false;
}

void DraggingDestination::concludeDragOperation(const DraggingInfo &)
{
}

void DraggingDestination::takeDragEnter(QDragEnterEvent &event)
{
    const DraggingInfo info(event, mWidget);
    const bool carriesRegisteredType
        = std::any_of(mDraggedTypes.cbegin(), mDraggedTypes.cend(), [&](const QString &t) { return info.hasType(t); });
    if (!carriesRegisteredType) {
        event.ignore();
        return;
    }
    mDragOperation = draggingEntered(info);
    // Accepted either way, so that the moves that follow come here.
    event.setDropAction(qtDropAction(mDragOperation));
    event.accept();
}

void DraggingDestination::takeDragMove(QDragMoveEvent &event)
{
    const DraggingInfo info(event, mWidget);
    mDragOperation = draggingUpdated(info);
    // This refuses only the present position; the next move asks again.
    if (mDragOperation == DragOperationNone) {
        event.ignore();
        return;
    }
    event.setDropAction(qtDropAction(mDragOperation));
    event.accept();
}

void DraggingDestination::takeDragLeave(QDragLeaveEvent &event)
{
    mDragOperation = DragOperationNone;
    draggingExited();
    event.accept();
}

void DraggingDestination::takeDrop(QDropEvent &event)
{
    const DraggingInfo info(event, mWidget);
    // The order matters: preparing is asked for only when there is an operation, and performing
    // only after preparing agreed. A refusal at one step skips those after it,
    // concludeDragOperation included.
    if (mDragOperation == DragOperationNone || !prepareForDragOperation(info) || !performDragOperation(info)) {
        event.ignore();
        return;
    }
    event.setDropAction(qtDropAction(mDragOperation));
    event.accept();
    concludeDragOperation(info);
}

} // namespace platform
