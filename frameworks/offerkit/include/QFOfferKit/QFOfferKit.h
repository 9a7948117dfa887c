#pragma once

// The public face of libQFOfferKit.

#include "QFOfferKit/QFEmailSubscriptionManager.h"
#include "QFOfferKit/QFOfferKitExport.h"

extern "C" {
// The library's version: 1.0, and its identification string (program, project and
// project version), null-terminated.
QFOFFERKIT_EXPORT extern const double QFOfferKitVersionNumber;
QFOFFERKIT_EXPORT extern const char QFOfferKitVersionString[];
}
