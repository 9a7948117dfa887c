#pragma once

#include "Peerwick/QFPacketRecieverDelegate.h"

#include <functional>
#include <memory>
#include <mutex>

class QFConnection;
class QFPacketReader;

// Reads the framed packets of one connection on the connection's thread and
// hands them to its delegate: application packets, invitation answers and
// disconnect notices whole, file data straight from the connection into the
// download file's blocks, as much at a time as has arrived. A message of
// length 0 is complete with its header.
//
// What the peer may make it do is bounded: a packet held in memory (anything
// but file data) longer than maximumPacketLength ends the connection, and
// file data is written only while the download's volume keeps
// minimumFreeSpace free, else the partial file is deleted and the connection
// ends. A file goes to the path the client set before its data (see the
// delegate), else into the private download folder under the name its name
// packet gave: the last component of a path, refused when it holds a path
// separator, is "." or "..", holds control characters or is empty. An
// existing file is never replaced: a free name beside it is taken.
//
// Made and used on the main thread; setFileDownloadPath() and
// setDownloadProgressBlock() from any thread.
class PEERWICK_EXPORT QFPacketReciever
{
public:
    // Bytes read this step, bytes of the file read so far, its size; on the
    // connection's thread.
    using ProgressBlock = std::function<void(quint64 read, quint64 total, quint64 size)>;

    struct Limits
    {
        quint64 maximumPacketLength = quint64(64) * 1024 * 1024;
        qint64 minimumFreeSpace = qint64(64) * 1024 * 1024;
        // How long the client may take to give a file's place.
        int downloadPreparationTimeoutMs = 10000;
    };

    // Where files whose place the client did not give go: a folder of the
    // program's own data that only its user may enter.
    static QString defaultDownloadFolder();

    QFPacketReciever(std::shared_ptr<QFConnection> connection, QString senderDevice);
    QFPacketReciever(std::shared_ptr<QFConnection> connection, QString senderDevice, Limits limits);
    ~QFPacketReciever();
    QFPacketReciever(const QFPacketReciever &) = delete;
    QFPacketReciever &operator=(const QFPacketReciever &) = delete;

    const QString &senderDevice() const { return mSenderDevice; }
    void setDelegate(std::weak_ptr<QFPacketRecieverDelegate> delegate);

    void startRecievingData();
    void stopStreaming();

    // The path of the next file received; a name packet replaces it.
    void setFileDownloadPath(const QString &path);
    void setDownloadProgressBlock(ProgressBlock progress);

    // What the connection's thread reads of the client's settings.
    struct Settings
    {
        std::mutex mutex;
        QString downloadPath;
        ProgressBlock progress;
    };

private:
    std::shared_ptr<QFConnection> mConnection;
    QString mSenderDevice;
    std::shared_ptr<Settings> mSettings;
    // Used only on the connection's thread; it lives there until the connection closes.
    std::shared_ptr<QFPacketReader *> mReader;
};
