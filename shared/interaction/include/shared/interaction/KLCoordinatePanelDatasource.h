#pragma once

#include "shared/interaction/KLAnnotationObject.h"
#include "shared/interaction/KLEventBehaviorDatasource.h"

// What the coordinate panel measures: the annotation being drawn or, without
// one, the first selected annotation. The crop tool's and the web-capture
// selection's sessions answer it.
class KLCoordinatePanelDatasource : public virtual KLEventBehaviorDatasource
{
public:
    virtual KLAnnotationObject getPendingObject() const = 0;
    virtual KLAnnotationObjects getSelectedObjects_coordinatePanelDatasource() const = 0;
    // The pixels of the picture a point of the measured annotation covers,
    // across, so that the panel reads in the unit the session's other
    // fields use. An editor's annotations lie on its picture's pixels: 1.
    virtual qreal coordinatePanelPixelsPerPoint(const KLAnnotationObject &measured) const
    {
        Q_UNUSED(measured);
        return 1.0;
    }
};
