#include "helper/ui/KLColouredTextButtonCell.h"

#include "shared/ui/KLStringDrawing.h"

#include "platform/graphics/AttributedString.h"
#include "platform/ui/Button.h"

QRectF KLColouredTextButtonCell::drawTitle(const platform::AttributedString &title, const QRectF &frame,
                                           platform::Button &button)
{
    platform::TextAttributes attributes;
    platform::ParagraphStyle paragraph;
    paragraph.lineBreakMode = platform::LineBreakMode::TruncatingTail;
    paragraph.alignment = button.alignment();
    attributes.paragraphStyle = paragraph;
    attributes.foregroundColor = button.isEnabled() ? mEnabledStateTextColor : mDisabledStateTextColor;
    attributes.font = KLStringDrawing::systemFontOfSize(12);
    // Drawn as it stands: the state's colour is this cell's, not the desktop's.
    return drawPlainTitle(platform::AttributedString(title.string(), attributes), frame);
}
