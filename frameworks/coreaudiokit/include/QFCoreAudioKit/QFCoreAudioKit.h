#pragma once

// The public face of libQFCoreAudioKit: the sound server's devices as the
// recording engine asks them (numbers, names, channels, defaults), and their
// changes.

#include "QFCoreAudioKit/AudioDevice.h"
#include "QFCoreAudioKit/AudioDeviceList.h"
#include "QFCoreAudioKit/QFAudioDeviceMonitor.h"
#include "QFCoreAudioKit/QFCoreAudioKitExport.h"
#include "QFCoreAudioKit/QFMonitorEvent.h"

extern "C" {
// The library's version: 1.0, and its identification string (program, project
// and project version), null-terminated.
QFCOREAUDIOKIT_EXPORT extern const double QFCoreAudioKitVersionNumber;
QFCOREAUDIOKIT_EXPORT extern const char QFCoreAudioKitVersionString[];
}
