#include "platform/ipc/PeerCredentials.h"

#include "platform/ipc/LinkError.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {
std::optional<uid_t> gPeerUserForTesting;
}

Result<PeerCredentials> readPeerCredentials(int socketFd)
{
    struct ucred credentials = {};
    socklen_t length = sizeof(credentials);
    if (::getsockopt(socketFd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        return linkError(LinkErrorCode::SystemError,
                         QStringLiteral("cannot read the peer's credentials: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    return PeerCredentials{credentials.pid, credentials.uid, credentials.gid};
}

Error verifyPeer(const PeerCredentials &peer, uid_t expectedUser)
{
    if (peer.uid == expectedUser)
        return {};
    return linkError(LinkErrorCode::PeerRefused,
                     QStringLiteral("the peer (process %1) runs as user %2, not as user %3")
                         .arg(peer.pid)
                         .arg(peer.uid)
                         .arg(expectedUser));
}

uid_t linkPeerUser()
{
    return gPeerUserForTesting.value_or(::geteuid());
}

void setLinkPeerUserForTesting(std::optional<uid_t> user)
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
