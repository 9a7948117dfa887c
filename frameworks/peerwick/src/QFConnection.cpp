#include "Peerwick/QFConnection.h"

#include "PeerwickLogging.h"

#include "platform/network/TcpListener.h"
#include "platform/network/TcpStream.h"

#include <QObject>
#include <QThread>

namespace {

// Runs the connection's event loop, then lets what lives on the connection's
// thread go there: after its children, the stream.
class QFConnectionThread final : public QThread
{
public:
    explicit QFConnectionThread(std::function<void()> cleanup) : mCleanup(std::move(cleanup)) {}

protected:
    void run() override
    {
        exec();
        mCleanup();
    }

private:
    std::function<void()> mCleanup;
};

} // namespace

std::shared_ptr<QFConnection> QFConnection::adopt(qintptr descriptor, platform::Clock &clock)
{
    std::shared_ptr<QFConnection> connection(new QFConnection(clock));
    // A connection closed before its thread took the handle over closes the handle.
    connection->mAbandon = [descriptor] { platform::TcpListener::closeDescriptor(descriptor); };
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

QFConnection::QFConnection(platform::Clock &clock)
    : mClock(clock), mThread(std::make_unique<QFConnectionThread>([this] {
          delete mContext;
          mContext = nullptr;
          mStream.reset();
          if (!mStreamMade && mAbandon)
              mAbandon();
      }))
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
    post([this, makeStream = std::move(makeStream)] {
        mStreamMade = true;
        mStream = makeStream();
    });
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
    }
    // Work posted and not yet run is dropped; the thread cleans up after its loop.
    mThread->quit();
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
