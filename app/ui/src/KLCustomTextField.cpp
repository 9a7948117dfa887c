#include "app/ui/KLCustomTextField.h"

#include "shared/ui/KLStringDrawing.h"

void KLCustomTextField::drawRect(const QRectF &)
{
    KLStringDrawing::drawInRect(attributedStringValue(), bounds());
}
