#include "shared/ui/KLTextFieldCellOffsetText.h"

KLTextFieldCellOffsetText::KLTextFieldCellOffsetText(QWidget *parent) : QLineEdit(parent)
{
    // The line is centred between the margins: 2 below and none above lift
    // it by one point.
    setTextMargins(1, 0, 0, 2);
}
