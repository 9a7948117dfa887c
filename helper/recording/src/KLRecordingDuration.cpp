/*
 * Turns the typed hours, minutes and seconds into a total and into the values to show, carrying
 * any excess upwards.
 */
#include "helper/recording/KLRecordingDuration.h"

#include <QRegularExpression>

#include <cstdlib>

KLRecordingDuration::Normalised KLRecordingDuration::normalise(qint64 hours, qint64 minutes, qint64 seconds)
{
    hours = std::llabs(hours);
    minutes = std::llabs(minutes);
    seconds = std::llabs(seconds);
    Normalised shown;
    // Taken before the carrying, which only redistributes the same number of seconds.
    shown.total = hours * 3600 + minutes * 60 + seconds;
    // Seconds go first because their carry can fill the minutes. 0 h 59 min 75 s becomes 0:60:15,
    // then 1:00:15 with the focus on hours, the last field carried into.
    if (seconds >= 60) {
        minutes += seconds / 60;
        seconds %= 60;
        shown.focus = Field::Minutes;
    }
    if (minutes >= 60) {
        hours += minutes / 60;
        minutes %= 60;
        shown.focus = Field::Hours;
    }
    shown.hours = int(hours);
    shown.minutes = int(minutes);
    shown.seconds = int(seconds);
    return shown;
}

qint64 KLRecordingDuration::fieldValue(const QString &text)
{
    // At most nine digits are taken, so the conversion cannot overflow. "12abc" gives 12, and text
    // without a leading number gives 0.
    static const QRegularExpression leading(QStringLiteral(R"(^\s*([+-]?\d{1,9}))"));
    const QRegularExpressionMatch match = leading.match(text);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}
