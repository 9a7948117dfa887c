#pragma once

#include <QtCore/qglobal.h>

// Marks the classes and functions that libQFDeviceUtilityKit_macOS exports; everything else in
// the library stays hidden.
#if defined(QFDEVICEUTILITYKIT_MACOS_LIBRARY)
#define QFDEVICEUTILITYKIT_MACOS_EXPORT Q_DECL_EXPORT
#else
#define QFDEVICEUTILITYKIT_MACOS_EXPORT Q_DECL_IMPORT
#endif
