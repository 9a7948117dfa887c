#pragma once

#include "Peerwick/QFFrameParser.h"
#include "Peerwick/QFPacketReciever.h"
#include "Peerwick/QFPeerwickConstants.h"

#include "platform/foundation/ClockTicker.h"

#include <QObject>

class QFConnection;
class QFDownloadWriter;

namespace platform {
class TcpStream;
}

// The receiver's work on the connection's thread (see QFPacketReciever): the
// parser fed from the connection, packets gathered, file data written, and
// the stop while the client prepares a file's place.
class QFPacketReader : public QObject
{
public:
    QFPacketReader(QFConnection &connection, QFPacketReciever *reciever, std::shared_ptr<QFPacketReciever::Settings> settings,
                   QFPacketReciever::Limits limits);
    ~QFPacketReader() override;

    void setDelegate(std::weak_ptr<QFPacketRecieverDelegate> delegate) { mDelegate = std::move(delegate); }
    void start();
    void stopStreaming();

private:
    void process();
    void handle(const QFFrameParser::Event &event);
    void beginMessage(quint32 type, quint64 length);
    void payload(QByteArrayView bytes);
    bool receiveIntoDownload(platform::TcpStream &stream);
    void downloaded(qsizetype bytes);
    void endMessage(quint32 type);
    void prepareDownload(quint64 length);
    void beginDownload(quint64 generation);
    void finishDownload();
    void takeFileName(const QByteArray &name);
    void connectionClosed();
    void end(const QString &why);
    void discardDownload();
    // Runs work with the delegate on the main thread, while the delegate lives.
    void tell(std::function<void(QFPacketRecieverDelegate &)> work);

    QFConnection &mConnection;
    QFPacketReciever *mReciever;
    std::shared_ptr<QFPacketReciever::Settings> mSettings;
    QFPacketReciever::Limits mLimits;
    std::weak_ptr<QFPacketRecieverDelegate> mDelegate;

    QFFrameParser mParser;
    // What was read of the connection and not yet parsed; file data bypasses it.
    QByteArray mPending { qsizetype(64 * 1024), Qt::Uninitialized };
    qsizetype mPendingSize = 0;
    qsizetype mPendingOffset = 0;
    quint32 mType = 0;
    quint64 mLength = 0;
    QByteArray mMessageData;

    bool mDownloading = false;
    std::unique_ptr<QFDownloadWriter> mDownload; // none while the data is read and dropped
    quint64 mDownloaded = 0;
    QFPacketReciever::ProgressBlock mProgress;

    bool mWaitingForPlace = false;
    quint64 mPreparation = 0;
    platform::ClockTicker mPreparationTimeout;
    bool mConnectionClosed = false;
    bool mStopped = false;
};
