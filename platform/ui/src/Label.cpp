/*
 * Shows a text that is held as an attributed string, either built here from font, colour and
 * alignment or taken over as given. mPlain tells which. While it is true, a change to one of those
 * three builds the value again; a given attributed string keeps its own attributes.
 */
#include "platform/ui/Label.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/SystemColors.h"

#include <QEvent>

namespace platform {

Label::Label(QWidget *parent) : Control(parent)
{
}

AttributedString Label::plainValue(const QString &value) const
{
    TextAttributes attributes;
    attributes.font = font();
    attributes.foregroundColor = textColor();
    ParagraphStyle style;
    style.alignment = mAlignment;
    attributes.paragraphStyle = style;
    return AttributedString(value, attributes);
}

void Label::setStringValue(const QString &value)
{
    mPlain = true;
    mValue = plainValue(value);
    setNeedsDisplay(true);
}

void Label::setAttributedStringValue(const AttributedString &value)
{
    mPlain = false;
    mValue = value;
    setNeedsDisplay(true);
}

QColor Label::textColor() const
{
    // An invalid colour means that none was chosen.
    return mTextColor.isValid() ? mTextColor : SystemColors::labelColor();
}

void Label::setTextColor(const QColor &color)
{
    mTextColor = color;
    if (mPlain)
        setStringValue(mValue.string());
}

void Label::setAlignment(TextAlignment alignment)
{
    mAlignment = alignment;
    if (mPlain)
        setStringValue(mValue.string());
}

void Label::changeEvent(QEvent *event)
{
    Control::changeEvent(event);
    // The font is stored inside the built value, so without this both drawing and fittingHeight
    // would go on with the old one.
    if (event->type() == QEvent::FontChange && mPlain)
        setStringValue(mValue.string());
}

qreal Label::fittingHeight() const
{
    // The height holds for the present width, so the width has to be set before asking.
    return TextLayout::sizeForWidth(mValue, bounds().width()).height();
}

QString Label::accessibilityLabel() const
{
    return accessibleName().isEmpty() ? stringValue() : accessibleName();
}

void Label::drawRect(const QRectF &)
{
    GraphicsContext::current()->drawAttributedString(mValue, bounds());
}

} // namespace platform
