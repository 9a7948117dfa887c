#pragma once

#include "shared/values/KLNumberFormatter.h"

#include <QVariant>

// Accepts numbers within minimumNumber() and maximumNumber() and shows them
// without decimals. A new formatter has the minimum 1 and the maximum 0, so it
// refuses every non-empty text until its limits are set. Refusals make no
// sound.
class KLPercentageFormatter : public KLNumberFormatter
{
    Q_OBJECT

public:
    using KLNumberFormatter::KLNumberFormatter;

    qint64 minimumNumber() const { return mMinimumNumber; }
    void setMinimumNumber(qint64 minimumNumber) { mMinimumNumber = minimumNumber; }
    qint64 maximumNumber() const { return mMaximumNumber; }
    void setMaximumNumber(qint64 maximumNumber) { mMaximumNumber = maximumNumber; }

    // A non-empty text must be one number (a "." decimal point) without any
    // blank, and its integer part within the limits; the empty text passes.
    bool isPartialStringValid(const QString &partialString, QString *newEditingString,
                              QString *errorDescription) const override;

    // A number rounded to no decimals ("%.0f" of its float value); a null
    // string for a value that is not a number.
    QString stringForObjectValue(const QVariant &value) const;

    // The float of a text that is one number. The empty text succeeds and
    // leaves `value` unchanged; any other text fails, setting
    // `errorDescription` (when given) to the localized "Couldn’t convert  to float".
    bool getObjectValue(QVariant *value, const QString &string, QString *errorDescription) const;

private:
    qint64 mMinimumNumber = 1;
    qint64 mMaximumNumber = 0;
};
