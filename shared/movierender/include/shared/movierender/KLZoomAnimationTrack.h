#pragma once

#include "shared/movierender/KLInstructionTrack.h"

#include <QRectF>

// A zoom in progress: from the zoom reached before it (prevZoomFactor) by
// its own factor, about the middle of the zoom area (canvas points).
class KLZoomAnimationTrack : public KLInstructionTrack
{
public:
    quint64 zoomAnimationType = 0;
    double zoomFactor = 0.0;
    double prevZoomFactor = 0.0;
    QRectF zoomRect;
};
