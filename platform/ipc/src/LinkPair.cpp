/*
 * Registers two named servers in one program and connects to each by name, giving one proxy for
 * each direction. Any failing step returns its error, and the local pair lets go of the servers it
 * had taken so far.
 */
#include "platform/ipc/LinkPair.h"

namespace platform {

Result<LinkPair> LinkPair::create(const QString &firstName, std::shared_ptr<ServedObject> firstRoot,
                                  const QString &secondName, std::shared_ptr<ServedObject> secondRoot)
{
    LinkPair pair;
    Result<std::shared_ptr<LinkServer>> first = LinkServer::registerName(firstName, std::move(firstRoot));
    if (!first)
        return first.error();
    pair.mFirstServer = first.value();
    Result<std::shared_ptr<LinkServer>> second = LinkServer::registerName(secondName, std::move(secondRoot));
    if (!second)
        return second.error();
    pair.mSecondServer = second.value();
    // Lookups come only after both registrations, since a name can be found only once its server
    // is registered.
    const Result<std::shared_ptr<LinkConnection>> toSecond = LinkConnection::lookup(secondName);
    if (!toSecond)
        return toSecond.error();
    const Result<std::shared_ptr<LinkConnection>> toFirst = LinkConnection::lookup(firstName);
    if (!toFirst)
        return toFirst.error();
    pair.mFirstToSecond = toSecond.value()->rootProxy();
    pair.mSecondToFirst = toFirst.value()->rootProxy();
    return pair;
}

} // namespace platform
