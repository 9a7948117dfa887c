/*
 * Passes Qt's validation call to the subclass's check, never answering Intermediate.
 */
#include "shared/values/KLNumberFormatter.h"

QValidator::State KLNumberFormatter::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos);
    return isPartialStringValid(input, nullptr, nullptr) ? Acceptable : Invalid;
}
