#pragma once

#include "Peerwick/PeerwickExport.h"

#include "platform/foundation/Clock.h"

#include <QString>
#include <functional>
#include <memory>
#include <mutex>

class QObject;
class QThread;

namespace platform {
class TcpStream;
}

// One TCP connection of the pairing protocol and the thread it lives on: a
// socket belongs to one thread, so that connection's sender and receiver
// both run there, with their timers on the connection's clock. The object
// itself is made, kept and closed on the main thread; nothing on the
// connection's thread ever waits for the main thread, which only ever waits
// for the connection's thread when it closes it.
class PEERWICK_EXPORT QFConnection
{
public:
    // An accepted connection's native handle, taken over.
    static std::shared_ptr<QFConnection> adopt(qintptr descriptor, platform::Clock &clock = platform::Clock::steady());
    // A connection started to host and port.
    static std::shared_ptr<QFConnection> connectTo(const QString &host, quint16 port,
                                                   platform::Clock &clock = platform::Clock::steady());

    ~QFConnection();
    QFConnection(const QFConnection &) = delete;
    QFConnection &operator=(const QFConnection &) = delete;

    // Runs work on the connection's thread after everything posted before;
    // dropped once the connection is closed. Any thread.
    void post(std::function<void()> work);
    // Ends the stream and the thread, and returns once the thread has ended.
    // Main thread.
    void close();
    bool isClosed() const;

    // On the connection's thread: the stream (null when it could not be
    // taken over, and once it is closed), the object whose children live on
    // this thread and go when the connection closes, and the clock.
    platform::TcpStream *stream() const;
    QObject *threadContext() const { return mContext; }
    platform::Clock &clock() const { return mClock; }

private:
    explicit QFConnection(platform::Clock &clock);
    void start(std::function<std::unique_ptr<platform::TcpStream>()> makeStream);

    platform::Clock &mClock;
    std::unique_ptr<QThread> mThread;
    QObject *mContext = nullptr;
    std::unique_ptr<platform::TcpStream> mStream;
    bool mStreamMade = false;
    std::function<void()> mAbandon;
    mutable std::mutex mMutex;
    bool mClosed = false;
};
