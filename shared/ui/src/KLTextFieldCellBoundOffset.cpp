/*
 * A frameless line edit with its text inset three points at each side.
 */
#include "shared/ui/KLTextFieldCellBoundOffset.h"

KLTextFieldCellBoundOffset::KLTextFieldCellBoundOffset(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    setTextMargins(3, 1, 3, 0);
}
