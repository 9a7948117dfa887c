#pragma once

// The public face of libQFCommunicator.

#include "QFCommunicator/QFAES256Encryptor.h"
#include "QFCommunicator/QFCommunicationManager.h"
#include "QFCommunicator/QFCommunicationRequest.h"
#include "QFCommunicator/QFCommunicationResponse.h"
#include "QFCommunicator/QFCommunicationTask.h"
#include "QFCommunicator/QFCommunicatorErrors.h"
#include "QFCommunicator/QFCommunicatorExport.h"
#include "QFCommunicator/QFEncrypter.h"
#include "QFCommunicator/QFHTTPHandler.h"

extern "C" {
// The library's version: 1.0, and its identification string (program, project and
// project version), null-terminated.
QFCOMMUNICATOR_EXPORT extern const double QFCommunicatorVersionNumber;
QFCOMMUNICATOR_EXPORT extern const char QFCommunicatorVersionString[];
}
