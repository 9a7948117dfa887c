#pragma once

#include "shared/movierender/KLInstructionTrack.h"

#include <QRectF>

// A zoom reached (the product of the factors so far), held until the next
// zoom of the clip or its end.
class KLZoomTransformTrack : public KLInstructionTrack
{
public:
    double zoomFactor = 0.0;
    QRectF zoomRect;
};
