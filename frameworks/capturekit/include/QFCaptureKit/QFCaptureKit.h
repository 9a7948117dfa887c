#pragma once

// The public face of libQFCaptureKit.

#include "QFCaptureKit/QFCaptureKitExport.h"
#include "QFCaptureKit/QFCaptureKitFunctions.h"
#include "QFCaptureKit/QFSampleBuffer.h"

extern "C" {
// The library's version: 1.0, and its identification string (program, project
// and project version), null-terminated.
QFCAPTUREKIT_EXPORT extern const double QFCaptureKitVersionNumber;
QFCAPTUREKIT_EXPORT extern const char QFCaptureKitVersionString[];
}
