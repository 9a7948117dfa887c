#pragma once

#include <QLoggingCategory>

// The pairing handler's console lines.
Q_DECLARE_LOGGING_CATEGORY(lcPairing)
