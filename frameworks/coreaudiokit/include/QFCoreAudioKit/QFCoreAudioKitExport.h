#pragma once

#include <QtCore/qglobal.h>

// Marks the classes and functions that libQFCoreAudioKit exports; everything
// else in the library stays hidden.
#if defined(QFCOREAUDIOKIT_LIBRARY)
#define QFCOREAUDIOKIT_EXPORT Q_DECL_EXPORT
#else
#define QFCOREAUDIOKIT_EXPORT Q_DECL_IMPORT
#endif
