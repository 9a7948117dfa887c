#include "app/ui/KLCustomTextField.h"

#include "shared/ui/KLStringDrawing.h"

KLCustomTextField::KLCustomTextField(QWidget *parent) : View(parent)
{
}

void KLCustomTextField::setAttributedStringValue(const platform::AttributedString &value)
{
    mValue = value;
    setNeedsDisplay(true);
}

void KLCustomTextField::drawRect(const QRectF &)
{
    KLStringDrawing::drawInRect(mValue, bounds());
}
