#pragma once

#include <QtCore/qglobal.h>

// Marks the classes and functions that libQFDeviceKit exports; everything else in
// the library stays hidden.
#if defined(QFDEVICEKIT_LIBRARY)
#define QFDEVICEKIT_EXPORT Q_DECL_EXPORT
#else
#define QFDEVICEKIT_EXPORT Q_DECL_IMPORT
#endif
