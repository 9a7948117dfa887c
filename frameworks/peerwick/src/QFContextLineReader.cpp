#include "QFContextLineReader.h"

#include "Peerwick/QFConnection.h"
#include "Peerwick/QFContextLine.h"
#include "Peerwick/QFPeerwickConstants.h"

#include "platform/foundation/Dispatch.h"
#include "platform/network/TcpStream.h"

#include <QIODevice>

QFContextLineReader::QFContextLineReader(QFConnection &connection, QFSocket::ContextInfoRead read)
    : QObject(connection.threadContext()), mConnection(connection), mRead(std::move(read))
{
    platform::TcpStream *stream = connection.stream();
    if (!stream || stream->isClosed()) {
        finish(QFSocket::ContextInfo { {}, false });
        return;
    }
    connect(&stream->device(), &QIODevice::readyRead, this, &QFContextLineReader::readAvailable);
    connect(stream, &platform::TcpStream::closed, this, &QFContextLineReader::readAvailable);
    readAvailable();
}

void QFContextLineReader::readAvailable()
{
    platform::TcpStream *stream = mConnection.stream();
    if (mFinished || !stream)
        return;
    // Only the line is taken: what follows stays for the receiver.
    QIODevice &device = stream->device();
    const QByteArray start = device.peek(QFContextLine::kMaximumLength + 1);
    const qsizetype end = start.indexOf(kContextInfoDelimeter);
    if (end >= 0) {
        const QByteArray line = device.read(end + 1).chopped(1);
        finish(QFSocket::ContextInfo { line, true });
    } else if (start.size() > QFContextLine::kMaximumLength) {
        finish(platform::Error::make(kDeviceAdvertiserErrorDomain, 0,
                                     QStringLiteral("the context line is longer than %1 bytes").arg(QFContextLine::kMaximumLength)));
    } else if (stream->isClosed()) {
        finish(QFSocket::ContextInfo { device.readAll(), false });
    }
}

void QFContextLineReader::finish(const platform::Result<QFSocket::ContextInfo> &info)
{
    mFinished = true;
    if (platform::TcpStream *stream = mConnection.stream()) {
        stream->disconnect(this);
        stream->device().disconnect(this);
    }
    platform::dispatchMain([read = mRead, info] { read(info); });
}
