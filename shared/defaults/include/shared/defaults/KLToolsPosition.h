#pragma once

#include <QString>

// The side of the main window that carries the tools (the palette, the
// library's source list): 0 left, any other value right.
inline const QString kToolPosition = QStringLiteral("ToolPosition");
// Posted when the user chose the other side; kToolsPositionKey holds the new side.
inline const QString kToolsPositionChanged = QStringLiteral("ToolsPositionChanged");
inline const QString kToolsPositionKey = QStringLiteral("ToolsPositionKey");
