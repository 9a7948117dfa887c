/*
 * Turns dates into the database's local-time text and back, and also reads the digits, AM/PM
 * markers and one-digit months, days and hours that stored text may have. Parsed dates are
 * returned in UTC; unusable text gives an invalid QDateTime, and an invalid date a null string.
 */
#include "shared/database/KLDatabaseDateFormatter.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
// Older databases were written in the user's locale, which may use other digits.
QString withAsciiDigits(const QString &text)
{
    QString ascii;
    ascii.reserve(text.size());
    for (const QChar c : text) {
        const int digit = c.digitValue();
        // The category test leaves characters such as a superscript two alone, which have a digit
        // value but are no decimal digits.
        ascii.append(c.category() == QChar::Number_DecimalDigit && digit >= 0 ? QChar(u'0' + digit) : c);
    }
    return ascii;
}

// -1 for a 12-hour hour that is not 1 to 12.
int hourOfDay(int hour, const QString &marker)
{
    if (marker.isEmpty())
        return hour;
    if (hour < 1 || hour > 12)
        return -1;
    const bool afternoon = marker.startsWith(u'p', Qt::CaseInsensitive);
    // The remainder makes 12 AM hour 0 and 12 PM hour 12; 3 PM gives 15.
    return hour % 12 + (afternoon ? 12 : 0);
}
} // namespace

QString KLDatabaseDateFormatter::textFromDate(const QDateTime &date)
{
    if (!date.isValid())
        return QString();
    return QLocale::c().toString(date.toLocalTime(), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QDateTime KLDatabaseDateFormatter::dateFromText(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(
        "^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})[ T](\\d{1,2}):(\\d{2}):(\\d{2})(?:\\.(\\d{1,3}))?\\s*"
        "(?:([AaPp])\\.?[Mm]\\.?)?\\s*$"));
    const QRegularExpressionMatch match = form.match(withAsciiDigits(text));
    if (!match.hasMatch())
        return QDateTime();
    const auto number = [&match](int group) { return match.captured(group).toInt(); };
    const QString milliseconds = match.captured(7);
    const QDate day(number(1), number(2), number(3));
    // The milliseconds are a decimal fraction, so ".5" is padded to 500, not read as 5.
    const QTime time(hourOfDay(number(4), match.captured(8)), number(5), number(6),
                     milliseconds.isEmpty() ? 0 : milliseconds.leftJustified(3, u'0').toInt());
    if (!day.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(day, time).toUTC();
}
