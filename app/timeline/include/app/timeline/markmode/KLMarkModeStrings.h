#pragma once

#include <QString>

// A text of mark mode's string table ("MarkMode") by its key.
QString markModeString(const QString &key);
