#pragma once

#include "shared/annotations/KLShapeObject.h"

// The crop shape: the outline the crop tool draws. Once applied it lies in
// the document as an annotation that is never selected, deleted, copied or
// cut, and the document clips what lies beneath it to its outline. It is
// written as a shape; whether it can be selected and the canvas it was drawn
// on are not saved, so a loaded crop shape is never selectable.
class KLCropShapeObject : public KLShapeObject
{
public:
    static inline const QString kToolId = QStringLiteral("1013");

    QString className() const override;
    QString toolId() const override { return kToolId; }
    bool isSelectable() const override { return mIsSelectable; }
    void setIsSelectable(bool selectable) { mIsSelectable = selectable; }
    // The document's canvas when the shape was drawn, redrawn with it.
    QRectF cropCanvas() const { return mCropCanvas; }
    void setCropCanvas(const QRectF &canvas) { mCropCanvas = canvas; }

    // Nothing is hit while the shape cannot be selected.
    qint64 hitTest(const QPointF &point) const override;
    void updateDirtyRect() override;
    void updateDirtyRect(const QRectF &rect) override;
    void drawSelectedState() override { drawSelectedStateWithoutControlKnobs(); }

    QStringList bindableKeyPaths() const override { return {}; }
    bool shouldSupportLayer() const override { return false; }
    bool isFlippable() const override { return false; }
    bool isSupportsAlignment() const override { return false; }
    bool supportsCopy() const override { return false; }
    bool supportsCut() const override { return false; }
    bool supportsDelete() const override { return false; }

private:
    bool mIsSelectable = false;
    QRectF mCropCanvas;
};
