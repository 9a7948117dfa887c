#pragma once

#include "QFBlockPool.h"

#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

// A download's file, written on a thread of its own, so that the
// connection's thread goes on reading while the disk takes the data. The
// bytes go in blocks, which the connection may fill in place (room(), then
// commit()); at most kBytesInFlight wait for the disk, beyond which the
// connection waits for it, and a block written comes back to be filled
// again. Before each kSpaceCheckInterval bytes the volume must keep the
// minimum free space for all of them, else writing fails. Used from one
// thread (the connection's).
class QFDownloadWriter
{
public:
    static constexpr qsizetype kBlockSize = 256 * 1024;
    static constexpr qsizetype kBytesInFlight = 8 * 1024 * 1024;
    static constexpr quint64 kSpaceCheckInterval = 8 * 1024 * 1024;

    // Writes into the open file; length is what is to come.
    QFDownloadWriter(std::unique_ptr<QFile> file, quint64 length, qint64 minimumFreeSpace);
    ~QFDownloadWriter();
    QFDownloadWriter(const QFDownloadWriter &) = delete;
    QFDownloadWriter &operator=(const QFDownloadWriter &) = delete;

    // Why the volume of path cannot take the next `coming` bytes and keep
    // minimumFreeSpace free; empty when it can.
    static QString roomProblem(const QString &path, quint64 coming, qint64 minimumFreeSpace);

    QString path() const { return mPath; }
    // False, with the reason, once writing has failed.
    bool append(QByteArrayView bytes);
    // Where up to most of the next bytes go, in the block being filled: at
    // least one byte, unless writing has failed (then none). What was put
    // there counts once committed.
    std::span<char> room(qsizetype most);
    bool commit(qsizetype filled);
    // Writes what is left and closes the file; false, with the reason, when that failed.
    bool finish();
    // Stops and deletes the file.
    void discard();
    QString problem() const;

private:
    using Block = QFBlockPool::Block;

    void write();
    // The block filled goes to the disk's thread, and an empty one takes its place.
    bool handOver();
    bool writeBlock(const Block &block);
    void stop();

    std::unique_ptr<QFile> mFile;
    const QString mPath;
    const quint64 mLength;
    const qint64 mMinimumFreeSpace;
    QFBlockPool mPool { kBlockSize }; // under the lock
    Block mBlock;
    quint64 mWritten = 0;
    quint64 mNextSpaceCheck = 0;

    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<Block> mBlocks;
    qsizetype mQueued = 0;
    bool mClosing = false;
    QString mProblem;
    std::thread mThread;
};
