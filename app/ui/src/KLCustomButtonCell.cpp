#include "app/ui/KLCustomButtonCell.h"

#include "shared/values/KLValue.h"

#include "platform/ui/Button.h"

#include <QApplication>

QRectF KLCustomButtonCell::drawTitle(const platform::AttributedString &title, const QRectF &frame,
                                     platform::Button &button)
{
    if (button.isEnabled())
        return drawPlainTitle(title, frame);
    platform::TextAttributes attributes;
    platform::ParagraphStyle style;
    style.alignment = platform::TextAlignment::Center;
    style.lineSpacing = 0;
    attributes.paragraphStyle = style;
    attributes.foregroundColor = KLValue::colorFromHex(0xFFFFFF, 0.8);
    QFont font = QApplication::font();
    font.setPointSizeF(12);
    attributes.font = font;
    return drawPlainTitle(platform::AttributedString(button.title(), attributes), frame);
}
