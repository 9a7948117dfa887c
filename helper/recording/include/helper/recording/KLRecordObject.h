#pragma once

#include "shared/capture/KLCaptureShapeObject.h"

// The rectangle of an area recording while it is chosen: a capture area
// whose eight resize knobs and close button lie inside it (so that none of
// them falls on another display), without rotation knobs. The close button
// sits half its size in from the top-left corner.
class KLRecordObject : public KLCaptureShapeObject
{
public:
    KLRecordObject();

    QString className() const override;
    // The first of the knobs 1 to 128 whose knob holds the point; the centre
    // code (256) when none does.
    qint64 knobAtPoint(const QPointF &point) const override;
};
