#pragma once

// The public face of libQFCaptureKitUI.

#include "QFCaptureKitUI/QFCaptureKitUIExport.h"

extern "C" {
// The library's version: 1.0, and its identification string (program, project
// and project version), null-terminated.
QFCAPTUREKITUI_EXPORT extern const double QFCaptureKitUIVersionNumber;
QFCAPTUREKITUI_EXPORT extern const char QFCaptureKitUIVersionString[];
}
