#pragma once

#include "shared/annotations/KLLineObject.h"

// The straight line, and the shaft of a straight arrow: a move to its start
// and a line to its end, in image coordinates. Location, size and angle do
// not move or turn it; only path edits do, each undone by swapping the whole
// path back. Its two ends are its knobs: part code 0 the start, 1 the end, 2
// no knob.
class KLStraightLine : public KLLineObject
{
public:
    static constexpr qint64 kStartKnob = 0;
    static constexpr qint64 kEndKnob = 1;
    static constexpr qint64 kNoKnob = 2;

    KLStraightLine();

    QString className() const override;
    // Unrotatable (rotate mask kNoRotation).
    void initWithLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                       std::shared_ptr<KLDrawingViewLayer> selectionLayer) override;
    // The same set-up, under the name the line creators use.
    void initLineInLayer(std::shared_ptr<KLDrawingViewLayer> layer, std::shared_ptr<KLDrawingViewLayer> selectionLayer);
    void setZoomFactor(qreal zoomFactor) override;
    KLKnob *controlPointKnob() const { return mCpKnob.get(); }

    // The creator moves the location to the pointer first: the first call
    // starts the line there, every later one moves its end there.
    void initialLineCreation() override;
    void continueLineCreation() override;

    platform::BezierPath transformedPath() const override { return bezierPath(); }
    QRectF bounds() const override;
    QRectF knobBounds() const override;
    QPointF canonicalCornerPoint(qint64 partCode) const override;
    QPointF knobPoint(qint64 partCode) const override;
    // A two-point path from location − size / 2 to location + size / 2.
    platform::BezierPath updatePath(const platform::BezierPath &path) override;
    bool isRotatable() const override { return false; }
    bool supportsOrthoginalResize() const override { return true; }

    // 0 or 1 for the knob under the point, kNoKnob for none.
    qint64 knobAtPoint(const QPointF &point) const override;
    // 2 on either end's knob, 4 on the line, 0 elsewhere.
    qint64 hitTest(const QPointF &point) const override;
    void drawSelectedState() override;
    qint64 partcodeOppositeKnob(qint64 partCode) const override;
    QCursor cursorAtPoint(const QPointF &point) const override;
    // "E-W" for either end, the arrow for anything else.
    QCursor cursorForKnob(qint64 partCode) const override;

    // Registers an undo that swaps the current path back in, then stores the
    // path.
    void undoPathLocation(const platform::BezierPath &path);
    // Moves the end the anchor code does not name (the end for anchor 0,
    // the start for any other) to `to`.
    bool resizeFromPoint(const QPointF &from, const QPointF &to, const QPointF &anchorPoint,
                         qint64 anchorCode) override;
    void moveBy(const QPointF &delta) override;
    // Mirror the path about the centre of its bounds.
    void flipHorizontal() override;
    void flipVertical() override;

private:
    QPointF pathPoint(int element) const;

    std::unique_ptr<KLKnob> mCpKnob;
};
