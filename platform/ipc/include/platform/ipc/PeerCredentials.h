#pragma once

#include "platform/foundation/Error.h"

#include <QtGlobal>
#include <optional>

namespace platform {

// Who runs the process at the far end of a Unix domain socket, as the kernel
// reports it (SO_PEERCRED): for an accepted socket the connecting process, for a
// connected one the process that listens.
// User and group ids are the system's (32 bits without sign).
struct PeerCredentials
{
    qint64 pid = 0;
    quint32 uid = 0;
    quint32 gid = 0;
};

Result<PeerCredentials> readPeerCredentials(int socketFd);

// A null error when the peer runs as expectedUser; PeerRefused otherwise.
Error verifyPeer(const PeerCredentials &peer, quint32 expectedUser);

// The user every peer of the link must run as: this process's effective user.
quint32 linkPeerUser();

// Makes linkPeerUser() answer another user, so a test can watch both ends refuse
// a peer that runs as someone else; nullopt restores the effective user.
void setLinkPeerUserForTesting(std::optional<quint32> user);

// The peer's credentials when it runs as linkPeerUser(); the error says why it is refused.
Result<PeerCredentials> checkedPeerCredentials(int socketFd);

} // namespace platform
