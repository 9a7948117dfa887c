#pragma once

// The public face of libQFDeviceUtilityKit_macOS. qf_copySerialNumber is
// QFDeviceKit's, which this library links for its callers.

#include "QFDeviceKit/SerialNumber.h"
#include "QFDeviceUtilityKit_macOS/QFAppleDevice.h"
#include "QFDeviceUtilityKit_macOS/QFDeviceUtilityKit_macOSExport.h"
#include "QFDeviceUtilityKit_macOS/QFSystemActivity.h"

extern "C" {
// The library's version: 1.0, and its identification string (program, project and
// project version), null-terminated.
QFDEVICEUTILITYKIT_MACOS_EXPORT extern const double QFDeviceUtilityKit_macOSVersionNumber;
QFDEVICEUTILITYKIT_MACOS_EXPORT extern const char QFDeviceUtilityKit_macOSVersionString[];
}
