/*
 * Listens on a named local socket, accepts the peers that pass the credentials check and holds
 * their connections beside the objects served by name. registerName sets it up in order: folder,
 * listener, root object, then the poller. Readiness comes through the notifier or through a caller
 * of handlePollEvents, and both paths end in acceptConnections. invalidate takes everything down
 * again and is also what the destructor runs.
 */
#include "platform/ipc/LinkServer.h"

#include "platform/foundation/Dispatch.h"
#include "platform/ipc/LinkConnection.h"
#include "platform/ipc/ServedObject.h"

#include <QLoggingCategory>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>

namespace platform {

namespace {
Q_LOGGING_CATEGORY(lcLinkServer, "pixmosa.platform.ipc")
}

Result<std::shared_ptr<LinkServer>> LinkServer::registerName(const QString &name,
                                                             std::shared_ptr<ServedObject> rootObject)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    Result<LinkFolder> folder = LinkFolder::open();
    if (!folder)
        return folder.error();
    Result<LinkFolder::Listener> listener = folder->listen(name);
    if (!listener)
        return listener.error();
    std::shared_ptr<LinkServer> server(
        new LinkServer(name, std::move(folder.value()), std::move(listener.value())));
    // The root object is in place before the poller knows the server, so the first connection
    // accepted already finds it.
    server->vendObject(kRootObjectName, std::move(rootObject));
    LinkPoller::instance().add(server);
    return server;
}

LinkServer::LinkServer(QString name, LinkFolder folder, LinkFolder::Listener listener)
    : mName(std::move(name)), mFolder(std::move(folder)), mListener(std::move(listener))
{
    mNotifier = new QSocketNotifier(mListener.socket.get(), QSocketNotifier::Read);
    // The lambda holds a bare this, which is sound because invalidate disconnects the notifier
    // before the server is gone.
    QObject::connect(mNotifier, &QSocketNotifier::activated, mNotifier, [this] { handlePollEvents(POLLIN); });
}

LinkServer::~LinkServer()
{
    invalidate();
}

void LinkServer::vendObject(const QString &objectName, std::shared_ptr<ServedObject> object)
{
    mObjects.insert(objectName, std::move(object));
}

void LinkServer::withdrawObject(const QString &objectName)
{
    mObjects.remove(objectName);
}

std::vector<std::shared_ptr<LinkConnection>> LinkServer::connections()
{
    pruneConnections();
    return mConnections;
}

void LinkServer::invalidate()
{
    if (!isValid())
        return;
    mNotifier->disconnect();
    mNotifier->setEnabled(false);
    // Deleted later, not here: this can run inside the notifier's own activated signal, for
    // instance when handlePollEvents drops the last reference.
    mNotifier->deleteLater();
    mNotifier = nullptr;
    // The socket file goes first, then the lock that made this server its owner.
    mFolder.removeSocket(mName);
    LinkPoller::instance().remove(*this);
    mListener.socket.reset();
    mListener.lock.reset();
    // The list is emptied before the loop, so code that a connection's end calls back into cannot
    // change the vector being walked.
    const std::vector<std::shared_ptr<LinkConnection>> connections = std::exchange(mConnections, {});
    for (const std::shared_ptr<LinkConnection> &connection : connections)
        connection->invalidate();
}

short LinkServer::pollEvents() const
{
    return isValid() ? POLLIN : 0;
}

void LinkServer::handlePollEvents(short events)
{
    if (isValid() && (events & POLLIN)) {
        // Keeps the server alive until accepting is done, even if something called on the way
        // drops the last outside reference.
        const std::shared_ptr<LinkServer> self = shared_from_this();
        acceptConnections();
    }
}

void LinkServer::acceptConnections()
{
    // One event can stand for several waiting peers, so this accepts until none is left or the
    // server stops being valid.
    while (isValid()) {
        UniqueFd socket(::accept4(mListener.socket.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!socket.isValid()) {
            // These two concern a single attempt, an interrupted call or a peer that gave up while
            // queued, so the next one is tried.
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                qCWarning(lcLinkServer) << "cannot accept a connection to" << mName << ":" << std::strerror(errno);
            return;
        }
        const Result<PeerCredentials> peer = checkedPeerCredentials(socket.get());
        if (!peer) {
            qCWarning(lcLinkServer).noquote() << "refused a connection to" << mName << ":"
                                              << peer.error().localizedDescription();
            continue;
        }
        pruneConnections();
        // The connection gets a weak pointer because the server owns it; a strong one would keep
        // both alive in a cycle.
        mConnections.push_back(LinkConnection::adopt(std::move(socket), mName, *peer, weak_from_this()));
    }
}

void LinkServer::pruneConnections()
{
    std::erase_if(mConnections, [](const std::shared_ptr<LinkConnection> &connection) { return !connection->isValid(); });
}

} // namespace platform
