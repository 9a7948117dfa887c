#pragma once

#include "platform/ui/DraggingInfo.h"

#include <QStringList>

class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QWidget;

namespace platform {

// A widget that takes drops: registered for dragged types, it is a drag
// destination for drags that carry one of them, and a subclass decides what
// a drop does here. A part of View; main thread only.
class DraggingDestination
{
public:
    void registerForDraggedTypes(const QStringList &types);
    void unregisterDraggedTypes();
    QStringList registeredDraggedTypes() const { return mDraggedTypes; }
    // The operation the drop would perform here; none refuses it.
    virtual unsigned draggingEntered(const DraggingInfo &info);
    // The answer of draggingEntered() unless overridden.
    virtual unsigned draggingUpdated(const DraggingInfo &info);
    virtual void draggingExited() {}
    virtual bool prepareForDragOperation(const DraggingInfo &info);
    virtual bool performDragOperation(const DraggingInfo &info);
    virtual void concludeDragOperation(const DraggingInfo &info);

protected:
    explicit DraggingDestination(QWidget &widget) : mWidget(widget) {}
    ~DraggingDestination() = default;

    // The widget's drag events, taken through the methods above.
    void takeDragEnter(QDragEnterEvent &event);
    void takeDragMove(QDragMoveEvent &event);
    void takeDragLeave(QDragLeaveEvent &event);
    void takeDrop(QDropEvent &event);

private:
    QWidget &mWidget;
    QStringList mDraggedTypes;
    unsigned mDragOperation = DragOperationNone;
};

} // namespace platform
