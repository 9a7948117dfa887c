#pragma once

#include "platform/foundation/Error.h"
#include "platform/network/HttpClientError.h"
#include "platform/network/HttpClientRequest.h"

namespace platform {

// An error of kHttpClientErrorDomain: the sentence a user reads, and what
// caused it, when known, as its failure reason.
Error httpError(HttpClientErrorCode code, const QString &description, const QString &reason = {});
// The error of an exchange with server that a back-end's transport ended:
// the sentence each code has, whichever back-end moved the bytes.
Error transportError(HttpClientErrorCode code, const QString &server, const QString &reason);
// kHttpBodyUnreadable for the body file at path.
Error bodyFileError(const QString &path, const QString &reason);
// kHttpFileNotWritten for the response file at path.
Error responseFileError(const QString &path, const QString &reason);

// kHttpInvalidRequest for a request no back-end may send: an address that is
// not http or https with a host, a method or header field that is no token
// or holds a line break (outside input could otherwise add fields); the
// null error for one that may be sent.
Error requestRefusal(const HttpClientRequest &request);

} // namespace platform
