#pragma once

#include "shared/interaction/KLCropCreator.h"

// The image editor's crop tool. Its session draws one crop shape at a time
// (a new one replaces the old as soon as it starts); the canvas outside it
// is dimmed; applying moves a copy of the shape into the document, which
// then clips what lies beneath it, and shrinks the canvas to the shape's
// bounds. Both are undo steps of the editor's undo manager.
class KLImageCropCreator : public KLCropCreator
{
public:
    // The cursor for the crop panel's shape type.
    static QCursor cursorForShapeType(const QVariantMap &panelProperties);

    void beginEventHandler() override;
    void willStartCreation() override;
    void removeAllAnnotations();
    // The canvas minus the crop shape being drawn, else the first one; empty
    // while neither has a size other than 1 × 1.
    std::optional<platform::BezierPath> cropPath() const override;
    void applyCrop() override;
    void setCanvasWithRect(const QRectF &rect) const;
    std::optional<QCursor> cursor() const override;
};
