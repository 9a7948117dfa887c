#include "QFPacketWriter.h"

#include "PeerwickLogging.h"

#include "Peerwick/QFConnection.h"
#include "Peerwick/QFFrameParser.h"
#include "Peerwick/QFPeerwickConstants.h"

#include "platform/foundation/Dispatch.h"
#include "platform/network/TcpStream.h"

#include <QIODevice>
#include <algorithm>

QFPacketWriter::QFPacketWriter(QFConnection &connection, QFPacketSender *sender)
    : QObject(connection.threadContext()), mConnection(connection), mSender(sender), mQualityCheck(connection.clock()), mStallCheck(connection.clock())
{
}

QFPacketWriter::~QFPacketWriter() = default;

void QFPacketWriter::setShouldDropDelayedMessages(bool drop)
{
    mShouldDropDelayedMessages = drop;
    startQualityCheck();
}

void QFPacketWriter::setShouldMonitorNetwork(bool monitor)
{
    mShouldMonitorNetwork = monitor;
    startQualityCheck();
}

void QFPacketWriter::submit(Message message)
{
    if (mStopped)
        return;
    if (!mStarted)
        start();
    if (message.followsPrevious && mLastSubmissionDropped)
        return;
    // A message that has not begun to go out is waiting: the newest is counted, and dropped.
    const bool waiting = mQueue.size() > 1 || (mQueue.size() == 1 && !mHeadBegun);
    mLastSubmissionDropped = false;
    if ((mShouldDropDelayedMessages || mShouldMonitorNetwork) && waiting && !message.followsPrevious) {
        ++mNumberOfMessagesDropped;
        mLastSubmissionDropped = mShouldDropDelayedMessages;
        if (mLastSubmissionDropped)
            return;
    }
    mQueue.push_back(std::move(message));
    pump();
}

void QFPacketWriter::stopStreaming()
{
    mStopped = true;
    mQueue.clear();
    mSent.clear();
    mQualityCheck.stop();
    mStallCheck.stop();
    if (platform::TcpStream *stream = mConnection.stream())
        stream->disconnect(this);
}

void QFPacketWriter::start()
{
    mStarted = true;
    platform::TcpStream *stream = mConnection.stream();
    if (stream) {
        connect(&stream->device(), &QIODevice::bytesWritten, this, &QFPacketWriter::pump);
        connect(stream, &platform::TcpStream::connected, this, &QFPacketWriter::pump);
        connect(stream, &platform::TcpStream::closed, this, [this] { end("the connection ended"); });
    }
    startQualityCheck();
    mStallCheck.start(std::chrono::milliseconds(QFPacketSender::kStallPollIntervalMs), [this] { pollStall(); });
}

void QFPacketWriter::startQualityCheck()
{
    if (mStarted && (mShouldDropDelayedMessages || mShouldMonitorNetwork) && !mQualityCheck.isRunning())
        mQualityCheck.start(std::chrono::milliseconds(QFPacketSender::kQualityCheckIntervalMs), [this] { checkQuality(); });
}

// Writes steps while the connection's buffer has room, and hands the buffer
// to the system as far as it takes it, until either is full.
void QFPacketWriter::pump()
{
    platform::TcpStream *stream = mConnection.stream();
    if (mStopped || mPumping)
        return;
    if (!mQueue.empty() && (!stream || stream->isClosed())) {
        end("the connection is closed");
        return;
    }
    if (!stream || !stream->isConnected())
        return; // still connecting: the rest goes once it is
    // The buffer's flush may tell of what left from within this call.
    mPumping = true;
    bool moved = true;
    while (moved && !mStopped) {
        while (!mStopped && !mQueue.empty() && stream->device().bytesToWrite() < QFPacketSender::kSendBufferBound) {
            if (!writeStep(mQueue.front()))
                break;
        }
        moved = !mStopped && stream->flush();
        updateTaken();
    }
    mPumping = false;
}

// One step of the head message: its header, or a piece of its payload.
bool QFPacketWriter::writeStep(Message &message)
{
    if (!mHeadBegun) {
        mHeadBegun = true;
        mHeadWritten = 0;
        if (message.bare) {
            if (!writeBytes(message.payload.constData(), message.payload.size()))
                return false;
            finishHead();
            return true;
        }
        const QByteArray header = QFFrameParser::encodeHeader(message.type, quint32(message.length));
        if (!writeBytes(header.constData(), header.size()))
            return false;
    } else if (message.file) {
        if (!writeFileData(message))
            return false;
    } else {
        const qint64 size = qint64(std::min<quint64>(kPacketSize, message.length - mHeadWritten));
        if (!writeBytes(message.payload.constData() + mHeadWritten, size))
            return false;
        mHeadWritten += quint64(size);
        if (message.progress)
            message.progress(quint64(size), mHeadWritten, message.length);
    }
    // A payload of length 0 is complete with its header.
    if (mHeadWritten >= message.length)
        finishHead();
    return true;
}

// File data goes in larger writes, which the system takes straight from the
// file; progress is still told by piece.
bool QFPacketWriter::writeFileData(Message &message)
{
    const qint64 size = qint64(std::min<quint64>(kFileWriteSize, message.length - mHeadWritten));
    const qint64 went = mConnection.stream()->sendFile(*message.file, qint64(mHeadWritten), size);
    if (went < 0) {
        qCWarning(lcPeerwick) << "Stream Error";
        end("a write failed");
        return false;
    }
    mAppended += quint64(went);
    if (went < size) {
        // A file that shrank while it was sent: its length cannot be kept.
        end("the file being sent can no longer be read");
        return false;
    }
    for (qint64 told = 0; told < went;) {
        const qint64 piece = std::min<qint64>(qint64(kPacketSize), went - told);
        told += piece;
        mHeadWritten += quint64(piece);
        if (message.progress)
            message.progress(quint64(piece), mHeadWritten, message.length);
    }
    return true;
}

bool QFPacketWriter::writeBytes(const char *data, qint64 size)
{
    if (size != 0 && !mConnection.stream()->send(data, size)) {
        qCWarning(lcPeerwick) << "Stream Error";
        end("a write failed");
        return false;
    }
    mAppended += quint64(size);
    return true;
}

void QFPacketWriter::finishHead()
{
    Message &message = mQueue.front();
    mSent.push_back({ mAppended, message.type, std::move(message.file), std::move(message.written) });
    mQueue.pop_front();
    mHeadBegun = false;
    mHeadWritten = 0;
    // Nothing left to take (a bare line of no bytes): complete at once.
    updateTaken();
}

// What left the connection's buffer is what was put in less what still waits there.
void QFPacketWriter::updateTaken()
{
    if (platform::TcpStream *stream = mConnection.stream())
        mTaken = mAppended - quint64(stream->device().bytesToWrite());
    while (!mSent.empty() && mSent.front().endOffset <= mTaken) {
        Sent sent = std::move(mSent.front());
        mSent.pop_front();
        complete(sent);
    }
}

void QFPacketWriter::complete(Sent &sent)
{
    if (sent.written)
        platform::dispatchMain(std::move(sent.written));
    switch (sent.type) {
    case QFPacketTypeFileData:
        sent.file.reset();
        tell(&QFPacketSenderDelegate::didFinishedSendingFile);
        break;
    case QFPacketTypeDisconnectInfo:
        tell(&QFPacketSenderDelegate::didFinishedSendingDiconnectInfo);
        break;
    case QFPacketTypeContextInfo:
    case QFPacketTypeFileName:
    case QFPacketTypeAcceptInfo:
        break;
    default:
        tell(&QFPacketSenderDelegate::didFinishedSendingPacket);
        break;
    }
}

void QFPacketWriter::checkQuality()
{
    if (mNumberOfMessagesDropped != 0) {
        platform::dispatchMain([delegate = mDelegate, sender = mSender, drop = mShouldDropDelayedMessages,
                                monitor = mShouldMonitorNetwork] {
            const std::shared_ptr<QFPacketSenderDelegate> alive = delegate.lock();
            if (alive && drop)
                alive->didDropConsiderableAmountOfPackets(sender);
            if (alive && monitor)
                alive->didQueuePackets(sender);
        });
    }
    mNumberOfMessagesDropped = 0;
}

// A stall is no progress across several polls while something waits; a slow
// peer that keeps taking is never one.
void QFPacketWriter::pollStall()
{
    platform::TcpStream *stream = mConnection.stream();
    const bool waiting = !mQueue.empty() || !mSent.empty();
    if (!stream || !waiting || mTaken != mTakenAtLastPoll)
        mPollsWithoutProgress = 0;
    else
        ++mPollsWithoutProgress;
    mTakenAtLastPoll = mTaken;
    if (mPollsWithoutProgress >= QFPacketSender::kStallPolls)
        end("the connection took nothing for a minute");
}

void QFPacketWriter::end(const char *why)
{
    if (mStopped)
        return;
    qCInfo(lcPeerwick) << "the sender ends:" << why;
    stopStreaming();
    // A connection that cannot carry what is sent is of no more use.
    if (platform::TcpStream *stream = mConnection.stream())
        stream->close();
    tell(&QFPacketSenderDelegate::streamEndOccured);
}

void QFPacketWriter::tell(void (QFPacketSenderDelegate::*method)())
{
    platform::dispatchMain([delegate = mDelegate, method] {
        if (const std::shared_ptr<QFPacketSenderDelegate> alive = delegate.lock())
            (alive.get()->*method)();
    });
}
