#pragma once

#include "Peerwick/PeerwickExport.h"

#include <QByteArray>
#include <QString>

// The first bytes a browsing device sends on a connection, never framed: its
// version, "-", its peer id and a line feed, in UTF-8 ("1.5-Phone-X\n").
// Read as: the version is the first "-"-separated field, the peer id the rest
// ("Phone-X"); a line without "-" has an empty peer id.
struct PEERWICK_EXPORT QFContextLine
{
    // The longest line taken, without its line feed, and how long a
    // connection may take to send it.
    static constexpr qsizetype kMaximumLength = 1024;
    static constexpr int kReadTimeoutMs = 5000;

    QString version;
    QString peerId;

    static QByteArray build(const QString &version, const QString &peerId);
    // A line as read, without its line feed.
    static QFContextLine parse(const QByteArray &line);
};
