/*
 * Builds the title of a disabled control: one fixed opaque grey, in the given font and alignment,
 * ending in an ellipsis when the space is too short.
 */
#include "shared/ui/KLDisabledTitle.h"

platform::AttributedString disabledControlTitle(const QString &title, const QFont &font, platform::TextAlignment alignment)
{
    platform::ParagraphStyle style;
    style.alignment = alignment;
    style.lineBreakMode = platform::LineBreakMode::TruncatingTail;
    platform::TextAttributes attributes;
    attributes.foregroundColor = QColor::fromRgbF(88 / 255.0f, 88 / 255.0f, 88 / 255.0f, 1.0f);
    attributes.font = font;
    attributes.paragraphStyle = style;
    return platform::AttributedString(title, attributes);
}
