#pragma once

#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Scroller.h"

#include <QColor>

// The flat colour scrollers over a scroller class: the track painted in
// `scrollerColor`, the knob a plain rectangle in `backgroundColor`, both
// with the context's blend mode. Changing a colour redraws.
template<typename Base>
class KLColourScroller : public Base
{
public:
    KLColourScroller(Qt::Orientation orientation, const QColor &backgroundColor, const QColor &scrollerColor,
                     QWidget *parent)
        : Base(orientation, parent), mBackgroundColor(backgroundColor), mScrollerColor(scrollerColor)
    {
    }

    QColor backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const QColor &color)
    {
        mBackgroundColor = color;
        this->update();
    }
    QColor scrollerColor() const { return mScrollerColor; }
    void setScrollerColor(const QColor &color)
    {
        mScrollerColor = color;
        this->update();
    }

    void drawRect(const QRectF &dirtyRect) override
    {
        platform::GraphicsContext *context = platform::GraphicsContext::current();
        context->setFillColor(mScrollerColor);
        context->fillRect(dirtyRect);
        drawKnob();
    }

    void drawKnob() override
    {
        platform::GraphicsContext *context = platform::GraphicsContext::current();
        context->setFillColor(mBackgroundColor);
        context->fillRect(this->rectForPart(platform::Scroller::Knob));
    }

private:
    QColor mBackgroundColor;
    QColor mScrollerColor;
};
