#pragma once

// The public face of libQFDeviceKit.

#include "QFDeviceKit/QFDeviceInfo.h"
#include "QFDeviceKit/QFDeviceKitExport.h"
#include "QFDeviceKit/SerialNumber.h"

extern "C" {
// The library's version: 1.0, and its identification string (program, project and
// project version), null-terminated.
QFDEVICEKIT_EXPORT extern const double QFDeviceKitVersionNumber;
QFDEVICEKIT_EXPORT extern const char QFDeviceKitVersionString[];
}
