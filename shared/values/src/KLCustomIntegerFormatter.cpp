/*
 * Checks a field's partial text first against an optional length limit, then as a whole integer or
 * float, as mIsFloat decides.
 */
#include "shared/values/KLCustomIntegerFormatter.h"

#include "KLNumberScanner.h"
#include "shared/values/KLFormatterBeep.h"

#include <QLocale>

bool KLCustomIntegerFormatter::isPartialStringValid(const QString &partialString,
                                                    QString *newEditingString,
                                                    QString *errorDescription) const
{
    Q_UNUSED(errorDescription);
    if (partialString.isEmpty())
        return true;

    const QString decimalSeparator = QLocale().decimalPoint();
    // Counts characters, not just digits: with "." as separator "-12.5" counts as 4, since the
    // sign is included and one separator is taken off.
    qint64 digitCount = partialString.size();
    if (partialString.contains(decimalSeparator))
        --digitCount;

    bool valid = mNoOfDigits == kNoDigitLimit || digitCount <= mNoOfDigits;
    if (valid) {
        valid = mIsFloat ? KLNumberScanner::scansWholeFloat(partialString, decimalSeparator)
                         : KLNumberScanner::scansWholeInteger(partialString);
        // Only a malformed number beeps; a text over the limit is refused silently.
        if (!valid)
            KLFormatterBeep::beep();
    }
    if (!valid && newEditingString)
        *newEditingString = QString();
    return valid;
}
