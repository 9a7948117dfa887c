#pragma once

#include "QFCommunicator/QFCommunicatorExport.h"

#include "platform/foundation/LibrariesOpenedLater.h"

// OpenSSL's libcrypto (the enciphered payloads, the signatures of the
// downloads), opened at the first call into it, not when the program starts:
// both are rare, and libcrypto costs each program over a MiB of resident
// memory whether it is called or not. Each framework that calls it forwards
// its own functions to this library (platform/foundation/ForwardedFunctions.h).
QFCOMMUNICATOR_EXPORT const platform::LibrariesOpenedLater &qfCryptoLibrary();
