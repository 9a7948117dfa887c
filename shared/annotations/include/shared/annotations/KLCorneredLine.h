#pragma once

#include "shared/annotations/KLLineObject.h"

// A polyline whose vertices are joined by lines (sharp corners) or by lines
// and curves (round corners), kept in the unit square and placed by the
// object's transform; the shaft of a cornered straight arrow. The line
// creator builds its path one vertex per click and hands it over with
// setAsCanonicalPath(); the user then drags single vertices. A vertex is
// named by its part code: (element index + 1) × 4 + point index.
class KLCorneredLine : public KLLineObject
{
public:
    KLCorneredLine();

    QString className() const override;
    // A path of a closed unit rectangle until the creator hands the real one
    // over; unrotatable (rotate mask kNoRotation).
    void initSharpCorneredLineInLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                      std::shared_ptr<KLDrawingViewLayer> selectionLayer);
    void initRoundCorneredLineInLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                      std::shared_ptr<KLDrawingViewLayer> selectionLayer);
    void setZoomFactor(qreal zoomFactor) override;
    KLKnob *controlPointKnob() const { return mCpKnob.get(); }

    // Moves the object onto the path's bounds (a level path gets height 1,
    // no rotation) and keeps the path in the unit square.
    void setAsCanonicalPath(const platform::BezierPath &path) override;
    // A path with elements whose bounds have a width or a height.
    static bool isValidPath(const platform::BezierPath &path);

    // Only a valid transformed path is drawn and shows its vertices.
    void drawInRect(const QRectF &rect) override;
    void drawSelectedState() override;
    // The vertex knobs: "SelKnob" at the first and last element,
    // "Control_Knob" between, "Lock" everywhere while locked.
    void drawControlPointsForPath(const platform::BezierPath &path);

    // The vertex within the knob's width of the point, or 0.
    qint64 hitSelectedPart(const QPointF &point) const override;
    qint64 getControlPointPartCodeAtPoint(const QPointF &point) const override { return hitSelectedPart(point); }
    // 0 outside bounds(); 3 on a vertex of an unlocked line; 4 on the line.
    qint64 hitTest(const QPointF &point) const override;
    QCursor cursorAtPoint(const QPointF &point) const override;
    // "E-W" for a vertex of the first or last element, the arrow otherwise.
    QCursor cursorForKnob(qint64 partCode) const override;

    QRectF bounds() const override;
    // The control points' bounds of the transformed path.
    QRectF knobBounds() const override;
    // The bounds of the unit-square path.
    QRectF logicalBounds() const;

    // Moves one vertex to `to`; the curves beside it keep their shape.
    void moveControlPointPartCode(qint64 partCode, const QPointF &from, const QPointF &to) override;
    // Registers an undo that brings the current path back; stores the path
    // itself only while undoing or redoing (the edits store their own).
    void undoPathLocation(const platform::BezierPath &path);

private:
    void initCorneredLine(std::shared_ptr<KLDrawingViewLayer> layer,
                          std::shared_ptr<KLDrawingViewLayer> selectionLayer);
    bool isUndoingOrRedoing() const;

    std::unique_ptr<KLKnob> mCpKnob;
};
