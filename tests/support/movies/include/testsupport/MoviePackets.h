#pragma once

#include <QList>
#include <QString>

// A movie's packets as they stand in the file, read by FFmpeg's demuxer (as
// ffprobe -show_packets reads them), without decoding.
namespace testsupport {

struct PacketTime
{
    qint64 dts = 0;
    qint64 pts = 0;
};

// The times of the first video track's packets in file order, in its time
// base; empty with what failed in `error` when the file cannot be read.
QList<PacketTime> videoPacketTimes(const QString &path, QString *error);

// The first packet whose decoding time is not after the one before, as
// "dts N after M (packet i)"; empty when they all strictly increase.
QString firstUnorderedDecodingTime(const QList<PacketTime> &packets);

} // namespace testsupport
