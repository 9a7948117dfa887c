#pragma once

#include "shared/interaction/KLDrawnObjectCreator.h"

class KLMarkerObject;

// The marker tool: a freehand stroke (kind 0) or a rectangle (any other
// kind) of translucent colour.
//
// Freehand with Shift: a drag keeps to the row or column it first leaves
// the press in, and releasing the button with Shift held keeps the stroke
// pending, so that each Shift-click adds a straight segment. Releasing the
// left Shift key with the button up finishes such a stroke. Undo is off from
// the first press to the end, so a whole stroke is one undo step.
class KLMarkerCreator : public KLDrawnObjectCreator
{
public:
    qint32 getMarkerType() const;
    // Whether the run from the first point to the second is more vertical
    // than horizontal (equal distances: not).
    static bool shouldMoveVertically(const QPointF &first, const QPointF &second);

    std::optional<QCursor> cursor() const override;

    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void flagsChanged(const platform::Event &event) override;

protected:
    QString cursorImage() const override { return QStringLiteral("HighLight_Cursor2"); }

private:
    std::shared_ptr<KLMarkerObject> pendingMarker() const;
    void startMarker(qint32 type);
    // The drag point, kept to the Shift run once one started.
    QPointF constrainedDragPoint(const platform::Event &event);
    // Ends the freehand stroke at the point and adds it, or reports a dummy
    // when it has no extent.
    void finishStroke(const QPointF &end);

    QPointF mShiftDragPoint;
    bool mShiftVerticalDirection = false;
    bool mIsMouseDown = false;
    // The last point the stroke was drawn to.
    QPointF mLastStrokePoint;
};
