#pragma once

#include <QtCore/qglobal.h>

// Marks the classes and functions that libQFCommunicator exports; everything
// else in the library stays hidden.
#if defined(QFCOMMUNICATOR_LIBRARY)
#define QFCOMMUNICATOR_EXPORT Q_DECL_EXPORT
#else
#define QFCOMMUNICATOR_EXPORT Q_DECL_IMPORT
#endif
