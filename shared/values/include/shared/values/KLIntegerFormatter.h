#pragma once

#include "shared/values/KLNumberFormatter.h"

// Accepts whole numbers only: the empty text, or a text that is one integer
// (an optional sign and digits, white space aside). Refuses anything else with
// a beep.
class KLIntegerFormatter : public KLNumberFormatter
{
    Q_OBJECT

public:
    using KLNumberFormatter::KLNumberFormatter;

    bool isPartialStringValid(const QString &partialString, QString *newEditingString,
                              QString *errorDescription) const override;
};
