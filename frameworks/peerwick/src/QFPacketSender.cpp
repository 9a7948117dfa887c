/*
 * Turns packets and files into messages for a QFPacketWriter on the connection's thread. Files are
 * opened and measured on the caller's thread, so one that cannot be opened is logged and given up
 * there. Work reaches the writer through submit(), which posts it with the shared cell mWriter,
 * filled by the constructor's own post; while the cell holds null the work is skipped without a
 * word to the caller.
 */
#include "Peerwick/QFPacketSender.h"

#include "PeerwickLogging.h"
#include "QFPacketWriter.h"

#include "Peerwick/QFConnection.h"
#include "Peerwick/QFPeerwickConstants.h"

#include <QFileInfo>
#include <limits>
#include <optional>

namespace {

// The file's data as a message of its own: its size when opened is its length.
std::optional<QFPacketWriter::Message> fileDataMessage(const QString &path, const QFPacketSender::ProgressBlock &progress)
{
    auto file = std::make_unique<QFile>(path);
    // The size must fit a quint32, as the frame's length does: 4294967295 bytes still pass, one
    // more is refused. A sequential device has no size to announce.
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered) || file->isSequential() || file->size() > qint64(std::numeric_limits<quint32>::max())) {
        qCWarning(lcPeerwick).noquote() << "the file" << path << "cannot be sent:"
                                        << (file->isOpen() ? QStringLiteral("it is too large to be framed") : file->errorString());
        return std::nullopt;
    }
    QFPacketWriter::Message message;
    message.type = QFPacketTypeFileData;
    message.length = quint64(file->size());
    message.file = std::move(file);
    message.progress = progress;
    return message;
}

} // namespace

QFPacketSender::QFPacketSender(std::shared_ptr<QFConnection> connection, QString recieverDevice)
    : mConnection(std::move(connection)), mRecieverDevice(std::move(recieverDevice)), mWriter(std::make_shared<QFPacketWriter *>(nullptr))
{
    // The writer is made on the thread that uses it; until then the cell holds null.
    mConnection->post([connection = mConnection.get(), writer = mWriter, sender = this] {
        *writer = new QFPacketWriter(*connection, sender);
    });
}

QFPacketSender::~QFPacketSender()
{
    stopStreaming();
}

void QFPacketSender::setDelegate(std::weak_ptr<QFPacketSenderDelegate> delegate)
{
    submit([delegate = std::move(delegate)](QFPacketWriter &writer) { writer.setDelegate(delegate); });
}

void QFPacketSender::setShouldDropDelayedMessages(bool drop)
{
    submit([drop](QFPacketWriter &writer) { writer.setShouldDropDelayedMessages(drop); });
}

void QFPacketSender::setShouldMonitorNetwork(bool monitor)
{
    submit([monitor](QFPacketWriter &writer) { writer.setShouldMonitorNetwork(monitor); });
}

void QFPacketSender::sendPacket(const QFPacket &packet, ProgressBlock progress, std::function<void()> written)
{
    // std::function may copy its callable, so the message sits in a shared_ptr; the work moves it
    // out and must run only once.
    auto message = std::make_shared<QFPacketWriter::Message>();
    message->type = packet.packetType();
    message->length = quint64(packet.packetInformation().size());
    message->payload = packet.packetInformation();
    message->bare = packet.packetType() == QFPacketTypeContextInfo;
    message->progress = std::move(progress);
    message->written = std::move(written);
    submit([message](QFPacketWriter &writer) { writer.submit(std::move(*message)); });
}

void QFPacketSender::sendFileAtPath(const QString &path, ProgressBlock progress)
{
    // Opened before the name is sent, so a file that fails leaves no name without data.
    std::optional<QFPacketWriter::Message> data = fileDataMessage(path, progress);
    if (!data)
        return;
    sendPacket(QFPacket(QFPacketTypeFileName, QFileInfo(path).fileName().toUtf8()), progress);
    // Marks the data as belonging to the name submitted just before; sendURLAsset() sends no name
    // and does not set this.
    data->followsPrevious = true;
    auto message = std::make_shared<QFPacketWriter::Message>(std::move(*data));
    submit([message](QFPacketWriter &writer) { writer.submit(std::move(*message)); });
}

// No name goes along, so a QFPacketReader at the other end uses the path its client set, or drops
// the data when there is none.
void QFPacketSender::sendURLAsset(const QString &path, ProgressBlock progress)
{
    std::optional<QFPacketWriter::Message> data = fileDataMessage(path, progress);
    if (!data)
        return;
    auto message = std::make_shared<QFPacketWriter::Message>(std::move(*data));
    submit([message](QFPacketWriter &writer) { writer.submit(std::move(*message)); });
}

void QFPacketSender::stopStreaming()
{
    submit([](QFPacketWriter &writer) { writer.stopStreaming(); });
}

void QFPacketSender::submit(std::function<void(QFPacketWriter &)> work)
{
    // Captures the cell and not this object, so the stop posted by the destructor can run after
    // it.
    mConnection->post([writer = mWriter, work = std::move(work)] {
        if (*writer)
            work(**writer);
    });
}
