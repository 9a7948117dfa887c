#include "shared/ui/KLCustomRadioButtonCell.h"

#include "platform/ui/Button.h"

QRectF KLCustomRadioButtonCell::drawTitle(const platform::AttributedString &title, const QRectF &frame,
                                          platform::Button &button)
{
    const QRectF moved = frame.translated(3, 0);
    if (button.isEnabled())
        return ButtonCell::drawTitle(title, moved, button);
    platform::ParagraphStyle style;
    style.lineBreakMode = platform::LineBreakMode::TruncatingTail;
    platform::TextAttributes attributes;
    attributes.foregroundColor = QColor::fromRgbF(88 / 255.0f, 88 / 255.0f, 88 / 255.0f, 1.0f);
    attributes.font = button.font();
    attributes.paragraphStyle = style;
    // Drawn as it stands: the base would dim it once more.
    return drawPlainTitle(platform::AttributedString(title.string(), attributes), moved);
}
