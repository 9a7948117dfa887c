#pragma once

#include "platform/network/HttpClientError.h"
#include "platform/network/HttpClientRequest.h"
#include "platform/network/HttpTransfer.h"

#include <memory>

class QObject;

namespace platform {

// Sends HTTP and HTTPS requests: the one way the programs reach a server.
// One client serves the process, chosen by the back-end loader under the
// facility name "network": "qt" (Qt Network, with the proxies of the
// environment and the desktop), else "null", which fails every request with
// kHttpNetworkUnavailable and the reason ("PIXMOSA_BACKEND_NETWORK=null" for
// a program started by a test that must reach no server). Tests install a
// FakeHttpClient with setShared().
//
// A certificate that is not trusted fails the request (kHttpTlsFailed); it is
// never accepted silently.
class HttpClient
{
public:
    virtual ~HttpClient() = default;

    virtual QString name() const = 0;

    // Starts the exchange on the calling thread, which must run an event
    // loop; the transfer reports there and belongs to owner (see HttpTransfer).
    virtual HttpTransfer *send(HttpClientRequest request, QObject *owner) = 0;

    // The client of this process, chosen on first use.
    static HttpClient &shared();
    // Replaces it; none has the loader choose again on next use (tests).
    static void setShared(std::unique_ptr<HttpClient> client);
};

} // namespace platform
