#pragma once

#include "shared/ui/KLCustomTypeTextField.h"

// The field of a colour value; it edits in its own text colour.
class KLColorTextField : public KLCustomTypeTextField
{
    Q_OBJECT
public:
    using KLCustomTypeTextField::KLCustomTypeTextField;
};
