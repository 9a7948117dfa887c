#pragma once

#include "app/timeline/markmode/KLMarkModeObject.h"

#include <Qt>

class KLMarkModeTrackController;

// The tool with which a new range is drawn over a track of mark mode: from
// the press to the pointer, the shape made at the first drag step and
// handed to the track, which replaces the shown range with it.
class KLTimeRangeMarker
{
public:
    explicit KLTimeRangeMarker(KLMarkModeTrackController &track) : mTrack(track) {}

    Qt::CursorShape cursor() const { return Qt::CrossCursor; }
    // The height a new shape starts with.
    double objectHeight() const { return mObjectHeight; }
    void setObjectHeight(double height) { mObjectHeight = height; }

    // Whether a range may be drawn from the point (over a track).
    bool begin(const QPointF &point);
    void dragTo(const QPointF &point);
    void end();
    bool isDrawing() const { return mDrawing; }

private:
    KLMarkModeTrackController &mTrack;
    KLMarkModeObject *mShape = nullptr;
    QPointF mAnchor;
    double mObjectHeight = 0;
    bool mDrawing = false;
};
