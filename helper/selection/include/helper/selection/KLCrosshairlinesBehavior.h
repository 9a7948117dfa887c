#pragma once

#include "shared/interaction/KLEventBehavior.h"

#include <QRectF>

// A white crosshair through the pointer across the whole view while an
// area is to be drawn: one vertical and one horizontal line a point wide.
// A move redraws only where the lines were and are. While paused it draws
// nothing. Points are those of the session's view.
class KLCrosshairlinesBehavior : public KLEventBehavior
{
public:
    KLCrosshairlinesBehavior() : KLEventBehavior(QStringLiteral("KLCrosshairlinesBehavior")) {}

    void mouseMoved(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void drawInRect(const QRectF &rect) override;

    // Moves the lines to the pointer.
    void updateLines(const QPointF &pointer);
    // Redraws where the lines are (after a pause or a resume).
    void invalidate() const;
    const QRectF &horizontalLine() const { return mHorizontal; }
    const QRectF &verticalLine() const { return mVertical; }

private:
    QRectF mHorizontal;
    QRectF mVertical;
};
