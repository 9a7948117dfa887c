#pragma once

#include "Peerwick/QFPacketSender.h"
#include "Peerwick/QFPeerwickConstants.h"

#include "platform/foundation/ClockTicker.h"

#include <QFile>
#include <QObject>
#include <deque>

class QFConnection;

// The sender's work on the connection's thread (see QFPacketSender): the
// queue, the writes, the completions, the quality check and the stall check.
class QFPacketWriter : public QObject
{
public:
    struct Message
    {
        quint32 type = 0;
        quint64 length = 0;
        QByteArray payload;
        std::unique_ptr<QFile> file;  // the payload of file data, open unbuffered
        bool bare = false;            // the context line: the payload alone
        bool followsPrevious = false; // a file's data after its name: kept or dropped with it
        QFPacketSender::ProgressBlock progress;
        std::function<void()> written;
    };

    // The most of a file's data one step writes.
    static constexpr qsizetype kFileWriteSize = 256 * 1024;

    QFPacketWriter(QFConnection &connection, QFPacketSender *sender);
    ~QFPacketWriter() override;

    void setDelegate(std::weak_ptr<QFPacketSenderDelegate> delegate) { mDelegate = std::move(delegate); }
    void setShouldDropDelayedMessages(bool drop);
    void setShouldMonitorNetwork(bool monitor);

    void submit(Message message);
    void stopStreaming();

private:
    // A message whose last byte is in the connection's buffer, until the
    // connection took it.
    struct Sent
    {
        quint64 endOffset;
        quint32 type;
        std::unique_ptr<QFile> file;
        std::function<void()> written;
    };

    void start();
    void pump();
    bool writeStep(Message &message);
    bool writeFileData(Message &message);
    bool writeBytes(const char *data, qint64 size);
    void finishHead();
    void updateTaken();
    void complete(Sent &sent);
    void startQualityCheck();
    void checkQuality();
    void pollStall();
    void end(const char *why);
    // Runs the delegate's method on the main thread, while the delegate lives.
    void tell(void (QFPacketSenderDelegate::*method)());

    QFConnection &mConnection;
    QFPacketSender *mSender;
    std::weak_ptr<QFPacketSenderDelegate> mDelegate;
    bool mShouldDropDelayedMessages = false;
    bool mShouldMonitorNetwork = false;
    bool mStarted = false;
    bool mStopped = false;
    bool mPumping = false;

    std::deque<Message> mQueue; // the head may be partly written
    bool mHeadBegun = false;
    quint64 mHeadWritten = 0;
    std::deque<Sent> mSent;
    quint64 mAppended = 0;
    quint64 mTaken = 0;

    int mNumberOfMessagesDropped = 0;
    bool mLastSubmissionDropped = false;
    platform::ClockTicker mQualityCheck;
    platform::ClockTicker mStallCheck;
    quint64 mTakenAtLastPoll = 0;
    int mPollsWithoutProgress = 0;
};
