#pragma once

// The public face of libQFBundle.

#include "QFBundle/BundleServices.h"
#include "QFBundle/QFBundleExport.h"

extern "C" {
// The library's version: 1.0, and its identification string (program, project and
// project version), null-terminated.
QFBUNDLE_EXPORT extern const double QFBundleVersionNumber;
QFBUNDLE_EXPORT extern const char QFBundleVersionString[];
}
