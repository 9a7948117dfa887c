#pragma once

#include <QString>
#include <QVariantList>

// The texts of the preferences window live in the string table "Preferences"
// of the program's bundle (the resource Preferences.strings).
inline const QString kPreferenceStringTable = QStringLiteral("Preferences");

// The text under key in that table; the key itself when the table lacks it.
QString localizedPreferenceString(const QString &key);
// The localized text of key used as a format ("%@", "%d" …) with the arguments.
QString formattedPreferenceString(const QString &key, const QVariantList &arguments);
