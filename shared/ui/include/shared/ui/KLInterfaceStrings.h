#pragma once

#include <QString>

// The texts of the interface's own windows and alerts, by key, from the
// "Interface" string table of the main bundle; a key without an entry stands
// for itself (most keys are the English text). Keys that callers pass in come
// from the main bundle's default table instead.
class KLInterfaceStrings
{
public:
    KLInterfaceStrings() = delete;

    static QString localized(const QString &key);
    // The text for key used as a format ("%@") filled with the arguments.
    static QString localizedFormat(const QString &key, const QStringList &arguments);
    // The main bundle's default table.
    static QString localizedDefault(const QString &key);
};
