#pragma once

#include <QtCore/qglobal.h>

// Marks the classes and functions that libQFReachability exports.
#if defined(QFREACHABILITY_LIBRARY)
#define QFREACHABILITY_EXPORT Q_DECL_EXPORT
#else
#define QFREACHABILITY_EXPORT Q_DECL_IMPORT
#endif
