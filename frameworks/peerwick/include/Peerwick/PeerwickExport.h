#pragma once

#include <QtCore/qglobal.h>

// Marks the classes and functions that libPeerwick exports; everything else in
// the library stays hidden.
#if defined(PEERWICK_LIBRARY)
#define PEERWICK_EXPORT Q_DECL_EXPORT
#else
#define PEERWICK_EXPORT Q_DECL_IMPORT
#endif
