#pragma once

#include "shared/interaction/KLEventBehavior.h"
#include "shared/interaction/KLEventBehaviorList.h"

#include <QRectF>

#include <memory>

// A white crosshair through the pointer across the whole view while an
// area is to be drawn: one vertical and one horizontal line a point wide.
// A move redraws only where the lines were and are. While paused it draws
// nothing. Points are those of the session's view.
class KLCrosshairlinesBehavior : public KLEventBehavior
{
public:
    KLCrosshairlinesBehavior() : KLEventBehavior(QStringLiteral("KLCrosshairlinesBehavior")) {}

    // The crosshair among the behaviours; null without one.
    static std::shared_ptr<KLCrosshairlinesBehavior> inList(const KLEventBehaviorList &behaviors);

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
