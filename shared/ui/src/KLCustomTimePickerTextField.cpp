/*
 * Gaining focus turns the field's action on again before the base class handles the event.
 */
#include "shared/ui/KLCustomTimePickerTextField.h"

void KLCustomTimePickerTextField::focusInEvent(QFocusEvent *event)
{
    mActionEnabled = true;
    KLCustomTypeTextField::focusInEvent(event);
}
