#pragma once

#include <QtCore/qglobal.h>

// Marks the classes and functions that libQFRequest exports; everything else in
// the library stays hidden.
#if defined(QFREQUEST_LIBRARY)
#define QFREQUEST_EXPORT Q_DECL_EXPORT
#else
#define QFREQUEST_EXPORT Q_DECL_IMPORT
#endif
