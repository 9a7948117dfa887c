#pragma once

#include <QString>

// The texts of the settings, the hot keys and their alerts live in the string
// table "Defaults" of the program's bundle (the resource Defaults.strings).
inline const QString kDefaultsStringTable = QStringLiteral("Defaults");

// The text under key in that table; the key itself when the table lacks it.
QString localizedDefaultsString(const QString &key);
