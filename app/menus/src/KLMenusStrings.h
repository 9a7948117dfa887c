#pragma once

#include <QString>

// The texts of the menus, by key in the string table "Menus"; a missing key is shown as it is.
QString localizedMenuString(const QString &key);
