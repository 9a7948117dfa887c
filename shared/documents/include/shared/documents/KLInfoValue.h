#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// Reads the values of summaries and info dictionaries. Both come from files that
// other programs and older versions wrote, so a value of an unexpected type reads
// as if it were absent instead of being converted by chance.
class KLInfoValue
{
public:
    // An integer, a boolean (0 or 1), a real cut towards zero (within 64 bits),
    // or a string that holds an integer; absent for anything else.
    static qint64 integerValue(const QVariant &value, qint64 absent = 0);
    // A string; a null string for anything else.
    static QString stringValue(const QVariant &value);
    // The strings of an array, in order; other elements are skipped.
    static QStringList stringListValue(const QVariant &value);
    // The integers of an array (as qint64), in order; other elements are skipped.
    static QVariantList integerListValue(const QVariant &value);
    // The entries of a dictionary whose values are strings.
    static QVariantMap stringMapValue(const QVariant &value);
};
