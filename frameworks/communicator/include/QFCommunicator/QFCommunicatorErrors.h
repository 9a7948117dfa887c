#pragma once

#include "QFCommunicator/QFCommunicatorExport.h"

#include <QString>

#include <atomic>

// The domain of the communicator's own errors. Failures of the exchange itself
// (no connection, a certificate not trusted) keep the network client's domain.
inline const QString kQFCommunicatorErrorDomain = QStringLiteral("com.quenfield.QFCommunicator");

enum QFCommunicatorErrorCode : qint64 {
    kQFCommunicator_noAnswerError = -2000,            // neither a body nor an error came back
    kQFCommunicator_communicationTimeoutError = 1404, // the task's time-out passed before the answer
    kQFCommunicator_missingKeyError = 1405,           // an enciphered request in a build without the payload key
    kQFCommunicator_insecureAddressError = 1406,      // not https (plain http reaches this machine only)
    kQFCommunicator_serverStatusError = 1407,         // the server answered with a status other than 2xx
    kQFCommunicator_unreadableAnswerError = 1408,     // the answer's body is not JSON
    kQFCommunicator_unwritableParametersError = 1409, // the parameters cannot be written as JSON
};

// The user-info key of a server status error: the HTTP status, an integer.
inline const QString kQFCommunicator_HTTPStatusKey = QStringLiteral("HTTPStatus");

// Logs every exchange (method, address without its query, status) for the
// whole process; never its parameters or bodies. Off at start.
QFCOMMUNICATOR_EXPORT extern std::atomic<bool> kShouldEnableLogs;
