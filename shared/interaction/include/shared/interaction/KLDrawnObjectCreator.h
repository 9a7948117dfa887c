#pragma once

#include "shared/interaction/KLBaseCreator.h"

// What the creators that draw an annotation out with the pointer share (the
// marker, the brush, the blur, the stamp): a box follows the drag from the
// mouse-down point, kept square with Shift; a stroke or a stamp is added
// once it has extent. A release either adds the pending object or, for a
// click without extent, reports that nothing was made.
class KLDrawnObjectCreator : public KLBaseCreator
{
public:
    std::optional<QCursor> cursor() const override;
    QRectF activeCursorRectangle() const override;
    // The pending object's selected state, while it is selected.
    void drawSelectedState() override;

protected:
    // Places the pending object over the dragged box and gives it layers.
    void dragPendingBox(const platform::Event &event);
    // Adds the pending object, or reports a dummy for a size of 0 × 0,
    // 1 × 1 or without width or height; then drops it and restores the
    // tool cursor.
    void finishPendingBox();
    // Adds the finished stroke or stamp, or reports a dummy when its
    // transformed path spans 0 × 0 or 1 × 1 or no document is active; then
    // drops it and restores the tool cursor.
    void finishPendingDrawing();
    // The picture and hot spot of this tool's cursor.
    virtual QString cursorImage() const = 0;
    virtual QPoint cursorHotSpot() const { return { 7, 23 }; }
};
