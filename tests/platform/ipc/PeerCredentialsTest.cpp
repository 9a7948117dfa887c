/*
 * Checks how the identity of a socket's peer is read, compared with the expected user, and how
 * tests can shift that expectation. Both ends of a socket pair belong to the test process, so the
 * ids to expect are its own.
 */
#include "platform/ipc/PeerCredentials.h"

#include "platform/ipc/LinkError.h"
#include "platform/ipc/UniqueFd.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace platform;

TEST(PeerCredentials, KernelReportsTheProcessAtTheOtherEnd)
{
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    const UniqueFd first(ends[0]);
    const UniqueFd second(ends[1]);
    const Result<PeerCredentials> peer = readPeerCredentials(first.get());
    ASSERT_TRUE(peer.ok());
    EXPECT_EQ(peer->pid, ::getpid());
    EXPECT_EQ(peer->uid, ::geteuid());
    EXPECT_EQ(peer->gid, ::getegid());
    EXPECT_TRUE(checkedPeerCredentials(first.get()).ok());

    // A descriptor that cannot be queried is reported as a system error, distinct from a peer that
    // was read and refused.
    EXPECT_TRUE(isLinkError(readPeerCredentials(-1).error(), LinkErrorCode::SystemError));
}

TEST(PeerCredentials, APeerOfAnotherUserIsRefused)
{
    const PeerCredentials peer { 1234, 1000, 1000 };
    EXPECT_TRUE(verifyPeer(peer, 1000).isNull());
    // User 0 gets no special treatment: the user must match exactly.
    const Error refused = verifyPeer(peer, 0);
    EXPECT_TRUE(isLinkError(refused, LinkErrorCode::PeerRefused));
    EXPECT_EQ(refused.localizedDescription(), QStringLiteral("the peer (process 1234) runs as user 1000, not as user 0"));
}

TEST(PeerCredentials, ExpectedUserCanBeMismatchedForTests)
{
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    const UniqueFd first(ends[0]);
    const UniqueFd second(ends[1]);
    EXPECT_EQ(linkPeerUser(), ::geteuid());
    setLinkPeerUserForTesting(::geteuid() + 1);
    EXPECT_TRUE(isLinkError(checkedPeerCredentials(first.get()).error(), LinkErrorCode::PeerRefused));
    // The override is global to the process; left in place, it would make later checks refuse
    // genuine peers.
    setLinkPeerUserForTesting(std::nullopt);
    EXPECT_EQ(linkPeerUser(), ::geteuid());
}
