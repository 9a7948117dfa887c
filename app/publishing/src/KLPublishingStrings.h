#pragma once

#include <QString>

// A text of "Publishing.strings"; the key itself when it has none.
QString publishingString(const QString &key);
