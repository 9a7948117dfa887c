#pragma once

#include "Peerwick/PeerwickExport.h"

#include <QString>

// The instance name of a published device: its version, "-", the supported
// version ("sup" here), "-" and its peer id, run together ("1.0-sup-Studio").
// Read by splitting at every "-": the version, the supported version, and
// the peer id, which may itself hold "-" ("1.0-sup-Studio-2" is Studio-2).
struct PEERWICK_EXPORT QFServiceName
{
    QString version;
    QString supportedVersion;
    QString peerId;

    static QString build(const QString &version, const QString &peerId);
    static QFServiceName parse(const QString &name);
};
