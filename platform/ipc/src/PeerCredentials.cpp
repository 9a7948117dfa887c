/*
 * Reads who is at the other end of a connected socket from the kernel and accepts only the
 * expected user. checkedPeerCredentials combines the steps: a failed read or a refused user comes
 * back as the error, otherwise the credentials do.
 */
#include "platform/ipc/PeerCredentials.h"

#include "platform/ipc/LinkError.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <type_traits>
#include <unistd.h>

static_assert(sizeof(uid_t) == sizeof(quint32) && std::is_unsigned_v<uid_t>);
static_assert(sizeof(gid_t) == sizeof(quint32) && std::is_unsigned_v<gid_t>);

namespace platform {

namespace {
std::optional<quint32> gPeerUserForTesting;
}

Result<PeerCredentials> readPeerCredentials(int socketFd)
{
    // The kernel recorded these when the connection was made, so a later change of user in the
    // peer does not show here.
    struct ucred credentials = {};
    socklen_t length = sizeof(credentials);
    if (::getsockopt(socketFd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        return linkError(LinkErrorCode::SystemError,
                         QStringLiteral("cannot read the peer's credentials: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    return PeerCredentials { credentials.pid, credentials.uid, credentials.gid };
}

Error verifyPeer(const PeerCredentials &peer, quint32 expectedUser)
{
    // An empty Error means accepted; the process and group play no part in the decision.
    if (peer.uid == expectedUser)
        return {};
    return linkError(LinkErrorCode::PeerRefused,
                     QStringLiteral("the peer (process %1) runs as user %2, not as user %3")
                         .arg(peer.pid)
                         .arg(peer.uid)
                         .arg(expectedUser));
}

quint32 linkPeerUser()
{
    // The effective user of this process, unless a test has set another.
    return gPeerUserForTesting.value_or(::geteuid());
}

void setLinkPeerUserForTesting(std::optional<quint32> user)
{
    gPeerUserForTesting = user;
}

Result<PeerCredentials> checkedPeerCredentials(int socketFd)
{
    Result<PeerCredentials> peer = readPeerCredentials(socketFd);
    if (!peer)
        return peer;
    if (Error refusal = verifyPeer(*peer, linkPeerUser()))
        return refusal;
    return peer;
}

} // namespace platform
