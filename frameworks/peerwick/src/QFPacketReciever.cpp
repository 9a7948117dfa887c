/*
 * Passes the client's calls to a QFPacketReader that lives on the connection's thread. The calls
 * that steer it post work, which finds the reader through the shared cell mReader and does nothing
 * while that holds null. The work keeps the cell and not this object, so what the destructor posts
 * may still run afterwards. The download path and progress block are not posted but stored in
 * mSettings under its mutex.
 */
#include "Peerwick/QFPacketReciever.h"

#include "QFPacketReader.h"

#include "Peerwick/QFConnection.h"

#include <QStandardPaths>

QString QFPacketReciever::defaultDownloadFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/Downloads");
}

QFPacketReciever::QFPacketReciever(std::shared_ptr<QFConnection> connection, QString senderDevice)
    : QFPacketReciever(std::move(connection), std::move(senderDevice), Limits())
{
}

QFPacketReciever::QFPacketReciever(std::shared_ptr<QFConnection> connection, QString senderDevice, Limits limits)
    : mConnection(std::move(connection)), mSenderDevice(std::move(senderDevice)), mSettings(std::make_shared<Settings>()), mReader(std::make_shared<QFPacketReader *>(nullptr))
{
    mConnection->post([connection = mConnection.get(), reader = mReader, reciever = this, settings = mSettings, limits] {
        *reader = new QFPacketReader(*connection, reciever, settings, limits);
    });
}

QFPacketReciever::~QFPacketReciever()
{
    stopStreaming();
}

void QFPacketReciever::setDelegate(std::weak_ptr<QFPacketRecieverDelegate> delegate)
{
    mConnection->post([reader = mReader, delegate = std::move(delegate)] {
        if (*reader)
            (*reader)->setDelegate(delegate);
    });
}

void QFPacketReciever::startRecievingData()
{
    mConnection->post([reader = mReader] {
        if (*reader)
            (*reader)->start();
    });
}

void QFPacketReciever::stopStreaming()
{
    mConnection->post([reader = mReader] {
        if (*reader)
            (*reader)->stopStreaming();
    });
}

void QFPacketReciever::setFileDownloadPath(const QString &path)
{
    const std::lock_guard lock(mSettings->mutex);
    // The next file uses this path up; a file name packet arriving before it replaces or clears
    // the path.
    mSettings->downloadPath = path;
}

void QFPacketReciever::setDownloadProgressBlock(ProgressBlock progress)
{
    const std::lock_guard lock(mSettings->mutex);
    // Copied when a download begins, so a change during one counts from the next; it is called on
    // the connection's thread.
    mSettings->progress = std::move(progress);
}
