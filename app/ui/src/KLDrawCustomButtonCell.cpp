#include "app/ui/KLDrawCustomButtonCell.h"

#include "platform/ui/Button.h"

QRectF KLDrawCustomButtonCell::drawTitle(const platform::AttributedString &, const QRectF &frame,
                                         platform::Button &button)
{
    platform::TextAttributes attributes;
    const QColor color = button.isEnabled() ? mEnabledStateTextColor : mDisabledStateTextColor;
    if (color.isValid())
        attributes.foregroundColor = color;
    platform::ParagraphStyle style;
    style.lineBreakMode = platform::LineBreakMode::TruncatingTail;
    style.alignment = button.alignment();
    attributes.paragraphStyle = style;
    attributes.font = button.font();
    return drawPlainTitle(platform::AttributedString(button.title(), attributes), frame);
}
