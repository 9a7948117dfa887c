#pragma once

#include <QLoggingCategory>

// The framework's console lines.
Q_DECLARE_LOGGING_CATEGORY(lcPeerwick)
