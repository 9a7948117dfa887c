#pragma once

#include <QLoggingCategory>

// The log category of the settings layer.
Q_DECLARE_LOGGING_CATEGORY(lcDefaults)
