#pragma once

#include <QString>

// A text of "Export.strings"; the key itself when it has none.
QString exportString(const QString &key);
