#include "platform/ui/ProgramStyle.h"

#include "platform/ui/SystemColors.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace platform {

namespace {

// How far the outline goes from the window's colour towards the text's: far
// enough for 3:1 against the window (what a control's edge needs to be seen)
// even where the text is a translucent white.
constexpr qreal kOutlineTextShare = 0.65;

bool isKeyboardFocused(const QStyleOption &option)
{
    return option.state.testFlag(QStyle::State_HasFocus) && option.state.testFlag(QStyle::State_KeyboardFocusChange);
}

} // namespace

ProgramStyle::ProgramStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

QColor ProgramStyle::darkCheckBoxOutline(const QPalette &palette)
{
    const QColor ground = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    const qreal share = kOutlineTextShare * text.alphaF();
    const auto blend = [share](float from, float to) { return from + (to - from) * float(share); };
    return QColor::fromRgbF(blend(ground.redF(), text.redF()), blend(ground.greenF(), text.greenF()),
                            blend(ground.blueF(), text.blueF()));
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // The focus ring Fusion draws instead of the outline stays.
    if (element != PE_IndicatorCheckBox || !option || !SystemColors::isDark(option->palette) || isKeyboardFocused(*option))
        return;
    // Drawn over Fusion's outline, on the same pixels: the box's rectangle,
    // half a pixel in, antialiased.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->translate(0.5, 0.5);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(darkCheckBoxOutline(option->palette)));
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

} // namespace platform
