/*
 * Checks percentage text while it is being typed, and converts between finished text and a float.
 * Both directions of input share one scan that takes "." as the decimal point, while the
 * formatter's minimum and maximum are applied to partial text alone.
 */
#include "shared/values/KLPercentageFormatter.h"

#include "KLNumberScanner.h"

#include "platform/foundation/Bundle.h"

namespace {

const QString kDecimalPoint = QStringLiteral(".");

bool isOneNumber(const QString &text)
{
    return KLNumberScanner::scansWholeFloat(text, kDecimalPoint);
}

bool isNumberType(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    // Bool counts as a number here, so true is shown as "1".
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

} // namespace

bool KLPercentageFormatter::isPartialStringValid(const QString &partialString,
                                                 QString *newEditingString,
                                                 QString *errorDescription) const
{
    Q_UNUSED(errorDescription);
    // Empty text skips the scan and, below, the minimum, so a field can be cleared before a new
    // number is typed.
    bool valid = partialString.isEmpty()
        || (isOneNumber(partialString) && !partialString.contains(QLatin1Char(' ')));
    if (valid) {
        const qint64 value = KLNumberScanner::integerValue(partialString);
        valid = value <= mMaximumNumber && (partialString.isEmpty() || value >= mMinimumNumber);
    }
    if (!valid && newEditingString)
        *newEditingString = QString();
    return valid;
}

QString KLPercentageFormatter::stringForObjectValue(const QVariant &value) const
{
    if (!isNumberType(value))
        return QString();
    // No decimals are shown: 49.6 becomes "50".
    return QString::asprintf("%.0f", double(value.toFloat()));
}

bool KLPercentageFormatter::getObjectValue(QVariant *value, const QString &string,
                                           QString *errorDescription) const
{
    // Empty text succeeds without writing to value, so the caller's variant keeps what it held.
    if (string.isEmpty())
        return true;
    if (isOneNumber(string)) {
        if (value)
            *value = QVariant(string.trimmed().toFloat());
        return true;
    }
    if (errorDescription)
        *errorDescription = platform::Bundle::mainBundle().localizedString(
            QStringLiteral("Couldn\u2019t convert  to float"), QString());
    return false;
}
