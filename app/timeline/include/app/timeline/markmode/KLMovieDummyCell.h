#pragma once

#include "app/timeline/KLDummyCellLayer.h"
#include "app/timeline/KLMovieTimelineCell.h"

// The cell of the range marked in mark mode. Mode 0 (a range to cut or
// export) is a translucent band with a dashed outline that can be dragged
// along the timeline and resized at its sides; mode 1 (a range to trim to)
// is an outline 4 points wide with trim heads on its sides, always shown
// selected, that only its sides resize. Over either, the band's dashed
// white outline shows the range's length at its right end.
class KLMovieDummyCell : public KLMovieTimelineCell
{
public:
    KLMovieDummyCell(std::shared_ptr<KLMovieTimelineObject> range, unsigned mode);

    unsigned mode() const { return mMode; }
    bool isDraggable() const { return mMode == 0; }
    bool selectionState() const { return mSelected || mMode != 0; }
    void setSelectionState(bool selected) { mSelected = selected; }
    // The range's length as "mm:s.s".
    QString contentInfoString() const;
    const KLDummyCellLayer &contentLayer() const { return mContentLayer; }

    void draw(QPainter &painter, const QRectF &visible) override;

private:
    void drawKnob(QPainter &painter, double x) const;

    KLDummyCellLayer mContentLayer;
    unsigned mMode = 0;
    bool mSelected = false;
};
