#include "app/ui/KLHoverButton.h"

#include "shared/values/NSColorFromHex.h"

#include "platform/graphics/FontNames.h"

KLHoverButton::KLHoverButton(const QRectF &frame, QWidget *parent)
    : KLAbstractHoverButton(frame, parent), mNormalColor(NSColorFromHex(0x222222, 1.0)), mHoverColor(NSColorFromHex(0xDCDCDC, 0.7))
{
    renderTitle(mNormalColor, titleFont());
}

QFont KLHoverButton::titleFont() const
{
    return testAttribute(Qt::WA_SetFont) ? font() : platform::fontWithName(QStringLiteral("Helvetica Neue"), 16);
}

void KLHoverButton::renderTitle(const QColor &color, const QFont &font)
{
    platform::TextAttributes attributes;
    attributes.foregroundColor = color;
    attributes.font = font;
    setAttributedTitle(platform::AttributedString(title(), attributes));
}

void KLHoverButton::setMouseHover(bool hover)
{
    KLAbstractHoverButton::setMouseHover(hover);
    renderTitle(mouseHover() ? mHoverColor : mNormalColor, titleFont());
}

void KLHoverButton::setFontColorWithTitleColor(const QColor &titleColor, const QColor &hoverColor)
{
    mNormalColor = titleColor;
    mHoverColor = hoverColor;
    renderTitle(titleColor, titleFont());
}

void KLHoverButton::setFontColorWithTitleColor(const QColor &titleColor, const QColor &hoverColor, const QFont &font)
{
    setFont(font);
    mNormalColor = titleColor;
    mHoverColor = hoverColor;
    renderTitle(titleColor, font);
}
