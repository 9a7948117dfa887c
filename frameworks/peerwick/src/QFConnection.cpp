#include "Peerwick/QFConnection.h"

#include "PeerwickLogging.h"

#include "platform/network/TcpStream.h"

#include <QObject>
#include <QThread>

std::shared_ptr<QFConnection> QFConnection::adopt(qintptr descriptor, platform::Clock &clock)
{
    std::shared_ptr<QFConnection> connection(new QFConnection(clock));
    connection->start([descriptor]() -> std::unique_ptr<platform::TcpStream> {
        platform::Result<std::unique_ptr<platform::TcpStream>> stream = platform::TcpStream::adopt(descriptor);
        if (!stream) {
            qCWarning(lcPeerwick).noquote() << stream.error().localizedDescription();
            return nullptr;
        }
        return std::move(stream).value();
    });
    return connection;
}

std::shared_ptr<QFConnection> QFConnection::connectTo(const QString &host, quint16 port, platform::Clock &clock)
{
    std::shared_ptr<QFConnection> connection(new QFConnection(clock));
    connection->start([host, port] { return platform::TcpStream::connectTo(host, port); });
    return connection;
}

QFConnection::QFConnection(platform::Clock &clock) : mClock(clock), mThread(std::make_unique<QThread>())
{
    mThread->setObjectName(QStringLiteral("Peerwick connection"));
    mContext = new QObject;
    mContext->moveToThread(mThread.get());
}

QFConnection::~QFConnection()
{
    close();
}

void QFConnection::start(std::function<std::unique_ptr<platform::TcpStream>()> makeStream)
{
    mThread->start();
    post([this, makeStream = std::move(makeStream)] { mStream = makeStream(); });
}

void QFConnection::post(std::function<void()> work)
{
    const std::lock_guard lock(mMutex);
    if (!mClosed)
        QMetaObject::invokeMethod(mContext, std::move(work), Qt::QueuedConnection);
}

void QFConnection::close()
{
    {
        const std::lock_guard lock(mMutex);
        if (mClosed)
            return;
        mClosed = true;
        // The last work of the thread: what lives there goes, the stream last.
        QMetaObject::invokeMethod(mContext, [this] {
            delete mContext;
            mContext = nullptr;
            mStream.reset();
            QThread::currentThread()->quit();
        }, Qt::QueuedConnection);
    }
    mThread->wait();
}

bool QFConnection::isClosed() const
{
    const std::lock_guard lock(mMutex);
    return mClosed;
}

platform::TcpStream *QFConnection::stream() const
{
    return mStream.get();
}
