#include "Peerwick/QFCompatibility.h"

#include "platform/foundation/VersionComparator.h"

namespace {

const QString kNeverCompatibleVersion = QStringLiteral("101.2.107");
constexpr double kLowestInvitedVersion = 0.7;

// The value of the digits the text begins with, as the version's first run
// reads; 0 when it begins otherwise.
double leadingValue(const QString &text, bool withFraction)
{
    qsizetype end = 0;
    while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128)
        ++end;
    if (withFraction && end < text.size() && text.at(end) == u'.') {
        ++end;
        while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128)
            ++end;
    }
    return text.left(end).toDouble();
}

bool startsWithNumber(const QString &version)
{
    return !version.isEmpty() && version.front().isDigit() && version.front().unicode() < 128;
}

} // namespace

bool QFCompatibility::acceptsInvitingPeer(const QString &version, const QString &peerId, const QString &supportedVersion)
{
    if (leadingValue(version, false) <= 0 || peerId.isEmpty())
        return false;
    if (supportedVersion.isEmpty())
        return startsWithNumber(version);
    return !platform::isOlderVersion(version, supportedVersion);
}

bool QFCompatibility::isCompatiblePeer(const QString &version, const QString &supportedVersion)
{
    return !platform::isOlderVersion(version, supportedVersion)
        && platform::compareVersions(version, kNeverCompatibleVersion) != platform::VersionOrder::Same;
}

bool QFCompatibility::canBeInvited(const QString &version)
{
    return leadingValue(version, true) >= kLowestInvitedVersion;
}
