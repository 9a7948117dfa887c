#pragma once

#include <QPointF>

namespace platform {
class DraggingInfo;
}
class QMimeData;

// What the tracks view asks of the one that takes drops on it. Places are
// in the tracks view's coordinates.
class KLTimelineDragAndDropDelegate
{
public:
    virtual ~KLTimelineDragAndDropDelegate() = default;
    // Whether the drag carries what a drop somewhere would take.
    virtual bool carriesDroppable(const platform::DraggingInfo &drag) const = 0;
    // Whether a drop there would be taken.
    virtual bool draggingUpdated(const platform::DraggingInfo &drag, const QPointF &point) = 0;
    // Whether the drop was taken.
    virtual bool performDrop(const platform::DraggingInfo &drag, const QMimeData &data, const QPointF &point) = 0;
    // The pointer left, or the drag ended elsewhere.
    virtual void draggingExited() = 0;
};
