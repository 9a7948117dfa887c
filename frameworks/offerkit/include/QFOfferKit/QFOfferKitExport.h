#pragma once

#include <QtCore/qglobal.h>

// Marks the classes and functions that libQFOfferKit exports; everything
// else in the library stays hidden.
#if defined(QFOFFERKIT_LIBRARY)
#define QFOFFERKIT_EXPORT Q_DECL_EXPORT
#else
#define QFOFFERKIT_EXPORT Q_DECL_IMPORT
#endif
