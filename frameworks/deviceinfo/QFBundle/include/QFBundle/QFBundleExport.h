#pragma once

#include <QtCore/qglobal.h>

// Marks the classes and functions that libQFBundle exports; everything else in
// the library stays hidden.
#if defined(QFBUNDLE_LIBRARY)
#define QFBUNDLE_EXPORT Q_DECL_EXPORT
#else
#define QFBUNDLE_EXPORT Q_DECL_IMPORT
#endif
