#pragma once

#include "shared/interaction/KLAnnotationDragActionDatasource.h"

#include <QPointF>

class KLAnnotationRemoveAction;

// Everything the select-mode handlers ask of an editing session: the drag
// datasource and the rotator's, Delete's and the canvas's answers. The
// methods with a body are the optional ones.
class KLAnnotationAllSelectModeDatasource : public virtual KLAnnotationDragActionDatasource
{
public:
    virtual bool shouldDrawSelectionOnRotation() const = 0;
    virtual bool shouldDrawPendingObjectOnRotation() const = 0;
    virtual bool isDeletable(const KLAnnotationObject &annotation) const = 0;
    // Removes annotations with undo.
    virtual std::shared_ptr<KLAnnotationRemoveAction> annotationDeleteActionHandler() const = 0;

    // Told of a selected annotation that Delete leaves in place.
    virtual void handleNotDeletable(const KLAnnotationObject &) {}
    // Whether a point lies inside the canvas; a body hit outside is ignored.
    virtual bool isFitsWithinCanvasBounds(const QPointF &) const { return true; }
};
