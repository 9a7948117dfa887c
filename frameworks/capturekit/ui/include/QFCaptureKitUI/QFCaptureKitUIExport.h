#pragma once

#include <QtCore/qglobal.h>

// Marks the classes that libQFCaptureKitUI exports; everything else in the
// library stays hidden.
#if defined(QFCAPTUREKITUI_LIBRARY)
#define QFCAPTUREKITUI_EXPORT Q_DECL_EXPORT
#else
#define QFCAPTUREKITUI_EXPORT Q_DECL_IMPORT
#endif
