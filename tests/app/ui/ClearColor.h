#pragma once

#include <QColor>

// No ink: what a view leaves where it draws nothing.
inline const QColor kClear(Qt::transparent);
