#pragma once

#include "shared/values/KLPercentageFormatter.h"

// The formatter of the width and height fields of the size sheets: whole
// numbers from minimumNumber() (1) up to maximumNumber(), typed without
// blanks; it refuses every other keystroke, as the percentage field's does.
class KLDimensionFormatter : public KLPercentageFormatter
{
    Q_OBJECT

public:
    using KLPercentageFormatter::KLPercentageFormatter;
};
