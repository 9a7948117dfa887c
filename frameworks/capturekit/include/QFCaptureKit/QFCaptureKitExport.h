#pragma once

#include <QtCore/qglobal.h>

// Marks the classes and functions that libQFCaptureKit exports; everything
// else in the library stays hidden.
#if defined(QFCAPTUREKIT_LIBRARY)
#define QFCAPTUREKIT_EXPORT Q_DECL_EXPORT
#else
#define QFCAPTUREKIT_EXPORT Q_DECL_IMPORT
#endif
