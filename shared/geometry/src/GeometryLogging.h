#pragma once

#include <QLoggingCategory>

// pixmosa.shared.geometry: the callers' errors the geometry reports.
Q_DECLARE_LOGGING_CATEGORY(lcGeometry)
