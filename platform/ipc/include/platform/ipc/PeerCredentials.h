#pragma once

#include "platform/foundation/Error.h"

#include <optional>
#include <sys/types.h>

namespace platform {

// Who runs the process at the far end of a Unix domain socket, as the kernel
// reports it (SO_PEERCRED): for an accepted socket the connecting process, for a
// connected one the process that listens.
struct PeerCredentials
{
    pid_t pid = 0;
    uid_t uid = 0;
    gid_t gid = 0;
};

Result<PeerCredentials> readPeerCredentials(int socketFd);

// A null error when the peer runs as expectedUser; PeerRefused otherwise.
Error verifyPeer(const PeerCredentials &peer, uid_t expectedUser);

// The user every peer of the link must run as: this process's effective user.
uid_t linkPeerUser();

// Makes linkPeerUser() answer another user, so a test can watch both ends refuse
// a peer that runs as someone else; nullopt restores the effective user.
void setLinkPeerUserForTesting(std::optional<uid_t> user);

// The peer's credentials when it runs as linkPeerUser(); the error says why it is refused.
Result<PeerCredentials> checkedPeerCredentials(int socketFd);

} // namespace platform
