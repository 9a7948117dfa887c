#pragma once

#include "shared/values/KLNumberFormatter.h"

// Accepts whole numbers, or decimal numbers when isFloat() is set, with at most
// noOfDigits() characters besides the decimal separator (-1: no limit). The
// decimal separator is that of the default QLocale. A text over the limit is
// refused silently; any other refused text beeps.
class KLCustomIntegerFormatter : public KLNumberFormatter
{
    Q_OBJECT

public:
    using KLNumberFormatter::KLNumberFormatter;

    static constexpr qint64 kNoDigitLimit = -1;

    qint64 noOfDigits() const { return mNoOfDigits; }
    void setNoOfDigits(qint64 noOfDigits) { mNoOfDigits = noOfDigits; }
    bool isFloat() const { return mIsFloat; }
    void setIsFloat(bool isFloat) { mIsFloat = isFloat; }

    bool isPartialStringValid(const QString &partialString, QString *newEditingString,
                              QString *errorDescription) const override;

private:
    qint64 mNoOfDigits = kNoDigitLimit;
    bool mIsFloat = false;
};
