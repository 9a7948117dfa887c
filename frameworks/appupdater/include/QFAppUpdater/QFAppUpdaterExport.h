#pragma once

#include <QtCore/qglobal.h>

// Marks the classes and functions that libQFAppUpdater exports; everything
// else in the library stays hidden.
#if defined(QFAPPUPDATER_LIBRARY)
#define QFAPPUPDATER_EXPORT Q_DECL_EXPORT
#else
#define QFAPPUPDATER_EXPORT Q_DECL_IMPORT
#endif
