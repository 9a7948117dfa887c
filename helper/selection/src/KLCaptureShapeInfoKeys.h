#pragma once

#include <QString>

// The key of a window shape's info that holds the window's id, as the window
// finder writes it.
inline const QString kWindowIdKey = QStringLiteral("windowID");
