#pragma once

#include <QLocale>
#include <QString>

namespace platform {

// The medium date style, which QLocale lacks: the month's abbreviated name,
// the day and the year in the locale's order. It is the locale's long date
// format with the weekday left out (with the separators that set it off) and
// the month's full name abbreviated: "MMM d, yyyy" in American English
// ("Dec 17, 2026"), "d. MMM yyyy" in German ("17. Dez. 2026"). A locale whose
// long date has no month name keeps its numeric month.
//
// The answer is a QLocale date format, for QLocale::toString().
QString mediumDateFormat(const QLocale &locale);

} // namespace platform
