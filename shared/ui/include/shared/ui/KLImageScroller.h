#pragma once

#include "platform/ui/Scroller.h"

// What the two picture scrollers share: a slot picture stretched along the
// track and a knob of three pieces 13 points thick, in an enabled set of
// pictures while the window is active and a disabled one otherwise; the
// arrows, together at the far end, are pictures too. Pressing the knob or an
// arrow brackets Qt's tracking between start() and end(), which subclasses
// may fill; end() comes on the pass of the event loop after the release.
class KLImageScroller : public platform::Scroller
{
    Q_OBJECT
public:
    static constexpr qreal kKnobThickness = 13.0;
    static constexpr qreal kKnobEndLength = 10.0;

    // The pieces of the knob over the knob rectangle: start, middle, end.
    struct KnobPieces
    {
        QRectF start;
        QRectF middle;
        QRectF end;
    };
    KnobPieces knobPieces(const QRectF &knob) const;
    // Whether the knob is drawn: only while it is longer than it is thick.
    bool drawsKnob(const QRectF &knob) const;

    void drawKnob() override;
    void drawArrow(Arrow arrow, int highlightPart) override;
    // The slot picture over the knob slot.
    void drawKnobSlot();

protected:
    KLImageScroller(Qt::Orientation orientation, QWidget *parent);

    virtual void start() {}
    virtual void end() {}

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void drawTogetherArrows(Arrow arrow, int highlightPart);
};
