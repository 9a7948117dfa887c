/*
 * Answers Qt's questions about scroll bar geometry from the Scroller widget itself. Each override
 * steps in only when the widget is a Scroller and leaves everything else to QProxyStyle. Hit
 * testing goes through subControlRect(), which turns Qt's sub-control into a Scroller part and
 * asks rectForPart() for its place, so both give the same answer for a point.
 */
#include "ScrollerStyle.h"

#include "platform/ui/Scroller.h"

namespace platform {

namespace {

// Sub-controls without a counterpart, such as the first and last line buttons, become NoPart.
Scroller::Part partOf(QStyle::SubControl subControl)
{
    switch (subControl) {
    case QStyle::SC_ScrollBarAddLine:
        return Scroller::IncrementLine;
    case QStyle::SC_ScrollBarSubLine:
        return Scroller::DecrementLine;
    case QStyle::SC_ScrollBarAddPage:
        return Scroller::IncrementPage;
    case QStyle::SC_ScrollBarSubPage:
        return Scroller::DecrementPage;
    case QStyle::SC_ScrollBarSlider:
        return Scroller::Knob;
    case QStyle::SC_ScrollBarGroove:
        return Scroller::KnobSlot;
    default:
        return Scroller::NoPart;
    }
}

} // namespace

ScrollerStyle::ScrollerStyle(QObject *owner)
{
    // QProxyStyle's constructors take a base style, not a parent, so the owner is set here; it
    // deletes the style along with its other children.
    setParent(owner);
}

QRect ScrollerStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                                    const QWidget *widget) const
{
    const auto *scroller = qobject_cast<const Scroller *>(widget);
    if (control != CC_ScrollBar || !scroller)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    // Rounds outwards to whole pixels: a part from 10.4 to 20.2 covers 10 to 21, so neighbouring
    // parts may share a pixel.
    return scroller->rectForPart(partOf(subControl)).toAlignedRect();
}

QStyle::SubControl ScrollerStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                                        const QPoint &point, const QWidget *widget) const
{
    if (control != CC_ScrollBar || !qobject_cast<const Scroller *>(widget))
        return QProxyStyle::hitTestComplexControl(control, option, point, widget);
    // The first match wins. With the slider first and the pages last, a pixel shared after
    // rounding goes to the knob rather than to the page beside it.
    for (const SubControl part : { SC_ScrollBarSlider, SC_ScrollBarSubLine, SC_ScrollBarAddLine,
                                   SC_ScrollBarSubPage, SC_ScrollBarAddPage }) {
        if (subControlRect(control, option, part, widget).contains(point))
            return part;
    }
    return SC_None;
}

int ScrollerStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    const auto *scroller = qobject_cast<const Scroller *>(widget);
    if (scroller && metric == PM_ScrollBarExtent)
        return qRound(scroller->scrollerWidth());
    if (scroller && metric == PM_ScrollBarSliderMin)
        return qRound(Scroller::kMinimumKnobLength);
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int ScrollerStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                             QStyleHintReturn *returnData) const
{
    // Scrollers keep their place in the layout; they never fade away.
    if (hint == SH_ScrollBar_Transient && qobject_cast<const Scroller *>(widget))
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace platform
