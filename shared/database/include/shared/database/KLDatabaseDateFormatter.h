#pragma once

#include <QDateTime>
#include <QString>

// The text form of dates in the library database: "yyyy-MM-dd HH:mm:ss.SSS" in
// the local time zone, with ASCII digits and a 24-hour clock whatever the
// user's locale, so that SQLite's date functions and text ordering work on it.
// Local time keeps the calendar date the user sees, which smart rules compare.
class KLDatabaseDateFormatter
{
public:
    // A null string for an invalid date.
    static QString textFromDate(const QDateTime &date);
    // The date in UTC; invalid when the text is no date. Besides the form above
    // it reads what older databases hold: digits of any script, times without
    // milliseconds, and 12-hour times followed by an AM or PM marker.
    static QDateTime dateFromText(const QString &text);
};
