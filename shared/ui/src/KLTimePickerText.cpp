/*
 * Converts between a time in seconds and the hour, minute and second texts of a time picker, and
 * steps a single field up or down. Reading is lenient: the number at the start of a text counts
 * and a text without one gives 0, so unreadable input still yields a time. The decimal point of
 * the seconds follows the user's locale in both directions.
 */
#include "shared/ui/KLTimePickerText.h"

#include "shared/utilities/NSStringServices.h"

#include <QLocale>
#include <QStringList>

namespace {

// The single-precision number a seconds text starts with, in the user's
// locale; 0 when it starts with none.
float secondsValue(const QString &text)
{
    const QLocale locale;
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    bool seenPoint = false;
    while (end < trimmed.size()) {
        const QChar c = trimmed.at(end);
        // A sign counts only as the first character, so "1-2" reads as 1.
        if (c.isDigit() || (end == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'))))
            ++end;
        else if (!seenPoint && trimmed.mid(end).startsWith(locale.decimalPoint())) {
            end += locale.decimalPoint().size();
            seenPoint = true;
        } else {
            break;
        }
    }
    bool ok = false;
    const float value = locale.toFloat(trimmed.left(end), &ok);
    return ok ? value : 0.0f;
}

} // namespace

KLTimePickerText::Fields KLTimePickerText::fieldsForTime(double seconds)
{
    const QStringList parts = NSStringServices::precisedTimeFormatFromInterval(seconds).split(QLatin1Char(':'));
    // Two parts are minutes and seconds. The hour text is then empty and reads as 0, which shows
    // as "00".
    const bool withHours = parts.size() >= 3;
    const QString hour = withHours ? parts.at(0) : QString();
    const QString minute = parts.value(withHours ? 1 : 0);
    const QString second = parts.value(withHours ? 2 : 1);
    return Fields { fieldText(integerValue(hour), false), fieldText(integerValue(minute), false),
                    fieldText(secondsValue(second), true) };
}

double KLTimePickerText::timeForFields(const Fields &fields)
{
    // The texts "01", "02" and "03.5" give 3600 + 120 + 3.5 = 3723.5.
    return double(integerValue(fields.hour)) * 3600.0 + double(integerValue(fields.minute)) * 60.0
        + double(secondsValue(fields.seconds));
}

int KLTimePickerText::integerValue(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed.at(end) == QLatin1Char('-') || trimmed.at(end) == QLatin1Char('+')))
        ++end;
    while (end < trimmed.size() && trimmed.at(end).isDigit())
        ++end;
    bool ok = false;
    // The conversion also fails when the number overflows an int, which gives 0 as well.
    const int value = trimmed.left(end).toInt(&ok);
    return ok ? value : 0;
}

QString KLTimePickerText::fieldText(double value, bool isSeconds)
{
    if (!isSeconds)
        return QString::asprintf("%02lld", static_cast<long long>(value));
    // The width of 4 includes the point: 7.5 becomes "07.5".
    QString text = QString::asprintf("%04.1f", value);
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

std::optional<QString> KLTimePickerText::steppedText(const QString &text, int direction, bool isSeconds)
{
    // Stepping drops the fraction: "07.5" stepped up within the limits becomes "08.0".
    const int value = integerValue(text);
    if (direction > 0 && value >= kMaximumFieldValue)
        return std::nullopt;
    if (direction < 0 && value <= kMinimumFieldValue)
        return std::nullopt;
    return fieldText(value + (direction > 0 ? 1 : -1), isSeconds);
}

bool KLTimePickerText::needsNormalising(const QString &text)
{
    return integerValue(text) > kLargestNormalValue;
}
