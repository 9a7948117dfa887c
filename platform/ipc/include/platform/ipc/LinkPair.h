#pragma once

#include "platform/ipc/LinkProxy.h"
#include "platform/ipc/LinkServer.h"

namespace platform {

// Both ends of the link inside one process, for tests of code that uses the link:
// two registrations under different names in the current link folder, each with a
// connection to the other, over real sockets. A synchronous call from one end is
// served by the other end while the caller waits, so no event loop is needed; a
// one-way message is served by the next wait or turn of the main event loop.
class LinkPair
{
public:
    static Result<LinkPair> create(const QString &firstName, std::shared_ptr<ServedObject> firstRoot,
                                   const QString &secondName, std::shared_ptr<ServedObject> secondRoot);

    LinkServer &firstServer() const { return *mFirstServer; }
    LinkServer &secondServer() const { return *mSecondServer; }
    // The first end's proxy of the second end's root object, and the reverse.
    const LinkProxy &firstToSecond() const { return mFirstToSecond; }
    const LinkProxy &secondToFirst() const { return mSecondToFirst; }

private:
    LinkPair() = default;

    std::shared_ptr<LinkServer> mFirstServer;
    std::shared_ptr<LinkServer> mSecondServer;
    LinkProxy mFirstToSecond;
    LinkProxy mSecondToFirst;
};

} // namespace platform
