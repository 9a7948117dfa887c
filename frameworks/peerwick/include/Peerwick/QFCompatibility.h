#pragma once

#include "Peerwick/PeerwickExport.h"

#include <QString>

// Which peers two devices pair with, by their versions, in the order of
// platform::compareVersions().
class PEERWICK_EXPORT QFCompatibility
{
public:
    QFCompatibility() = delete;

    // Advertising side, of a peer's context line: a version whose leading
    // integer is positive, not older than the supported version (with none
    // set, any version that starts with a number), and a peer id.
    static bool acceptsInvitingPeer(const QString &version, const QString &peerId, const QString &supportedVersion);
    // Browsing side, of an advertised version: not older than the supported
    // version, and never "101.2.107".
    static bool isCompatiblePeer(const QString &version, const QString &supportedVersion);
    // Browsing side, before an invitation: the leading decimal value is at least 0.7.
    static bool canBeInvited(const QString &version);
};
