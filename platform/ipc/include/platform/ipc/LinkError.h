#pragma once

#include "platform/foundation/Error.h"

namespace platform {

// The domain of every failure the link itself reports. Failures raised by a served
// operation travel to the caller with their own domain and code.
inline const QString kLinkErrorDomain = QStringLiteral("KLLinkErrorDomain");

enum class LinkErrorCode : qint64 {
    InvalidName = 1,  // a connection name that cannot name a socket file
    UnsafeFolder,     // the runtime folder is missing, not ours or open to others
    NameInUse,        // another live registrant holds the name
    NotRegistered,    // nobody is registered under the name looked up
    PeerRefused,      // the far end runs as another user
    NotConnected,     // the connection is closed (or the proxy has none)
    ConnectionDied,   // the connection died while a call waited for its reply
    Timeout,          // no reply within the call's timeout
    MessageTooLarge,  // the encoded message exceeds the size limit
    MalformedMessage, // bytes from the peer that are not a message
    NotPropertyList,  // a value that has no wire form
    UnknownObject,    // no object is vended under the name
    UnknownOperation, // the object does not serve the operation
    BadArguments,     // wrong argument count or type for the operation
    NestingTooDeep,   // call-backs nested beyond the limit
    OperationFailed,  // a served operation threw instead of answering
    SystemError,      // a socket or file call failed
};

inline Error linkError(LinkErrorCode code, const QString &description)
{
    return Error::make(kLinkErrorDomain, static_cast<qint64>(code), description);
}

inline bool isLinkError(const Error &error, LinkErrorCode code)
{
    return error.domain() == kLinkErrorDomain && error.code() == static_cast<qint64>(code);
}

} // namespace platform
