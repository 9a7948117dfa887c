#pragma once

#include <QColor>
#include <QRectF>
#include <QScrollBar>

namespace platform {

// A scroll bar whose look subclasses change and whose scrolling, knob
// tracking and hit testing stay Qt's. It is drawn in its own coordinates
// with y growing downwards (Qt's), through a current GraphicsContext.
//
// Parts. The knob slot is the track the knob moves in; the knob shows what
// part of the content is visible; the pages are the slot before and after
// the knob; the line parts are the arrows. In the legacy style both arrows
// sit together at the far end (right, or bottom), decrement first, and the
// scroller is 15 points thick; in the overlay style there are no arrows.
//
// Drawing. drawRect() draws the slot (drawKnobSlotInRect()), then in the
// legacy style each arrow (drawArrow()), then the knob (drawKnob()); each
// of them draws the platform's look unless a subclass changes it.
class Scroller : public QScrollBar
{
    Q_OBJECT
public:
    enum Part { NoPart,
                DecrementPage,
                Knob,
                IncrementPage,
                DecrementLine,
                IncrementLine,
                KnobSlot };
    enum Arrow { IncrementArrow = 0,
                 DecrementArrow = 1 };
    enum class Style { Legacy,
                       Overlay };
    // The knob's colouring against light or dark content.
    enum class KnobStyle { Default,
                           Dark,
                           Light };

    static constexpr qreal kLegacyWidth = 15.0;
    static constexpr qreal kOverlayWidth = 11.0;
    static constexpr qreal kArrowLength = 16.0;
    static constexpr qreal kMinimumKnobLength = 18.0;

    explicit Scroller(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~Scroller() override;

    Style scrollerStyle() const { return mStyle; }
    void setScrollerStyle(Style style);
    KnobStyle knobStyle() const { return mKnobStyle; }
    void setKnobStyle(KnobStyle style);

    // Where a part lies, in the scroller's coordinates.
    QRectF rectForPart(Part part) const;
    // The part being pressed, or NoPart.
    Part hitPart() const;
    // How thick the scroller is; subclasses may change it.
    virtual qreal scrollerWidth() const;
    // Whether the scroller's window is the active window.
    bool isWindowKey() const;

    virtual void drawRect(const QRectF &dirtyRect);
    virtual void drawKnobSlotInRect(const QRectF &slotRect, bool highlight);
    virtual void drawKnob();
    // `highlightPart` names the pressed arrow (IncrementArrow or
    // DecrementArrow); any other value: none.
    virtual void drawArrow(Arrow arrow, int highlightPart);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qreal length() const;
    QRectF axisRect(qreal start, qreal extent) const;

    Style mStyle = Style::Legacy;
    KnobStyle mKnobStyle = KnobStyle::Default;
    Part mPressedPart = NoPart;
};

} // namespace platform
