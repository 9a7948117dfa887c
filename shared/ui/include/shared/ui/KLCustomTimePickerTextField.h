#pragma once

#include "shared/ui/KLCustomTypeTextField.h"

// One number field of the time picker. `actionEnabled` says whether the
// field was entered or changed since the last Return.
class KLCustomTimePickerTextField : public KLCustomTypeTextField
{
    Q_OBJECT
public:
    using KLCustomTypeTextField::KLCustomTypeTextField;

    bool actionEnabled() const { return mActionEnabled; }
    void setActionEnabled(bool enabled) { mActionEnabled = enabled; }

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    bool mActionEnabled = false;
};
