/*
 * Reads a movie's video packet times with FFmpeg's demuxer and checks a list of them for decoding
 * times that do not increase. The two functions share only the PacketTime list, in file order.
 */
#include "testsupport/MoviePackets.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <QFile>

namespace testsupport {

QList<PacketTime> videoPacketTimes(const QString &path, QString *error)
{
    AVFormatContext *input = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (avformat_open_input(&input, name.constData(), nullptr, nullptr) < 0 || avformat_find_stream_info(input, nullptr) < 0) {
        // Valid after either failure: a failed open leaves the pointer null, which this accepts.
        avformat_close_input(&input);
        *error = QStringLiteral("cannot open %1").arg(path);
        return {};
    }
    const int video = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    QList<PacketTime> times;
    AVPacket *packet = av_packet_alloc();
    while (video >= 0 && packet && av_read_frame(input, packet) >= 0) {
        if (packet->stream_index == video)
            times.append({ packet->dts, packet->pts });
        // Each read hands over a new reference, also for packets of other tracks, so it is
        // released every time.
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&input);
    if (times.isEmpty())
        *error = QStringLiteral("no video packets in %1").arg(path);
    return times;
}

QString firstUnorderedDecodingTime(const QList<PacketTime> &packets)
{
    // Equal times count as unordered too. Lists of no or one packet pass.
    for (qsizetype i = 1; i < packets.size(); ++i)
        if (packets[i].dts <= packets[i - 1].dts)
            return QStringLiteral("dts %1 after %2 (packet %3)").arg(packets[i].dts).arg(packets[i - 1].dts).arg(i);
    return {};
}

} // namespace testsupport
