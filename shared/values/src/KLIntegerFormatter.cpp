/*
 * Accepts an empty text or one whole integer, and beeps on anything else. A lone "-" has no digit,
 * so it is refused too.
 */
#include "shared/values/KLIntegerFormatter.h"

#include "KLNumberScanner.h"
#include "shared/values/KLFormatterBeep.h"

bool KLIntegerFormatter::isPartialStringValid(const QString &partialString, QString *newEditingString,
                                              QString *errorDescription) const
{
    Q_UNUSED(errorDescription);
    if (partialString.isEmpty() || KLNumberScanner::scansWholeInteger(partialString))
        return true;
    KLFormatterBeep::beep();
    if (newEditingString)
        *newEditingString = QString();
    return false;
}
