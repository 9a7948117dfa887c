#pragma once

#include "shared/annotations/KLCommonStyles.h"
#include "shared/annotations/KLLineObject.h"

#include <memory>

// An annotation whose lines a line object it holds, its body, draws: the
// body keeps the geometry, the knobs, the lock flag, the selection state,
// the shadow and the zoom, and this object passes each of them on to it.
// The surfaces, the undo manager and the tool id go to the body as well as
// to this object; the body's shadow changes are announced by this object.
//
// Without a body it draws nothing, its rectangles are zero and what it
// passes on does nothing.
class KLLineBodyHost : public KLCommonStyles
{
public:
    KLLineObject *arrowBody() const { return mBody.get(); }

    // A zero width or height becomes 1.
    void setSize(const QSizeF &size) override;
    void setToolId(const QString &toolId) override;
    void setLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                  std::shared_ptr<KLDrawingViewLayer> selectionLayer) override;
    void setCurrentUndoManager(const std::shared_ptr<KLUndoManager> &undoManager) override;
    bool isLocked() const override;
    void setLockState(bool locked) override;
    void setSelectionState(bool selected) override;

    void flipHorizontal() override;
    void flipVertical() override;
    void setPath(const platform::BezierPath &path) override;
    void initialLineCreation();
    void continueLineCreation();
    void setAsCanonicalPath(const platform::BezierPath &path);
    platform::BezierPath updatePath(const platform::BezierPath &path) override;
    QRectF bounds() const override;
    QRectF boundsWithoutSelection() const override;
    void moveToLocation(const QPointF &location) override;
    void moveBy(const QPointF &delta) override;
    void rotateByAngle(qreal angle) override;
    void reshapePath() override;
    QPointF location() const override;
    QSizeF size() const override;
    qreal angle() const override;
    platform::BezierPath bezierPath() const override;
    platform::BezierPath transformedPath() const override;
    platform::AffineTransform transform() const override;
    void drawInRect(const QRectF &rect) override;
    void drawSelectedState() override;
    void updateDirtyRect() override;
    void drawKnob(qint64 partCode) override;
    int knobTypeForPartCode(qint64 partCode) const override;
    QPointF knobPoint(qint64 partCode) const override;
    QPointF canonicalCornerPoint(qint64 partCode) const override;
    qint64 knobAtPoint(const QPointF &point) const override;
    QRectF knobRect(qint64 partCode) const override;
    qint64 partcodeOppositeKnob(qint64 partCode) const override;
    QPointF getResizeAnchorForPoint(const QPointF &point, qint64 *anchorPartCode) const override;
    bool resizeFromPoint(const QPointF &from, const QPointF &to, const QPointF &anchorPoint,
                         qint64 anchorCode) override;
    void rotateWithKnob(qint64 partCode, const QPointF &point) override;
    void moveControlPointPartCode(qint64 partCode, const QPointF &from, const QPointF &to) override;
    qint64 getControlPointPartCodeAtPoint(const QPointF &point) const override;
    qreal zoomFactor() const override;
    void setZoomFactor(qreal zoomFactor) override;
    bool shadowCheck() const override;
    void setShadowCheck(bool shadow) override;
    std::optional<platform::Color> shadowColor() const override;
    void setShadowColor(const std::optional<platform::Color> &colour) override;
    qreal shadowOpacity() const override;
    void setShadowOpacity(qreal opacity) override;
    qreal shadowBlurRadius() const override;
    void setShadowBlurRadius(qreal radius) override;
    qreal horizontalOffset() const override;
    void setHorizontalOffset(qreal offset) override;
    qreal verticalOffset() const override;
    void setVerticalOffset(qreal offset) override;
    QSizeF shadowOffset() const override;

protected:
    void holdBody(std::shared_ptr<KLLineObject> body) { mBody = std::move(body); }

private:
    std::shared_ptr<KLLineObject> mBody;
};
