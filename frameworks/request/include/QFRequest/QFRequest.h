#pragma once

// The public face of libQFRequest.

#include "QFRequest/QFBaseRequest.h"
#include "QFRequest/QFBatchRequest.h"
#include "QFRequest/QFRequestCallback.h"
#include "QFRequest/QFRequestDelegate.h"
#include "QFRequest/QFRequestExport.h"
#include "QFRequest/QFRequestOperation.h"
#include "QFRequest/QFRequestProtocol.h"

extern "C" {
// The library's version: 1.0, and its identification string (program, project and
// project version), null-terminated.
QFREQUEST_EXPORT extern const double QFRequestVersionNumber;
QFREQUEST_EXPORT extern const char QFRequestVersionString[];
}
