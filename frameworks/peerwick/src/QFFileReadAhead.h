#pragma once

#include "QFBlockPool.h"

#include <QByteArrayView>
#include <QFile>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

// A file being sent, read a block of kBlockSize bytes at a time on a thread
// of its own, a few blocks ahead of the sender, so that the connection's
// thread only writes. At most kBlocksAhead blocks wait read; a block handed
// out comes back to be filled again once the next one is taken. Taken from
// one thread (the connection's).
class QFFileReadAhead
{
public:
    static constexpr qsizetype kBlockSize = 256 * 1024;
    static constexpr qsizetype kBlocksAhead = 8;

    // Reads length bytes of the open file.
    QFFileReadAhead(std::unique_ptr<QFile> file, quint64 length);
    ~QFFileReadAhead();
    QFFileReadAhead(const QFFileReadAhead &) = delete;
    QFFileReadAhead &operator=(const QFFileReadAhead &) = delete;

    // The next bytes, at most most of them, as they lie in a block read:
    // fewer where the block ends; empty when the file ended before them or
    // could not be read. Waits for the reading when it is behind. The bytes
    // stay valid until the next call.
    QByteArrayView next(qsizetype most);

private:
    using Block = QFBlockPool::Block;

    void readAhead();

    std::unique_ptr<QFile> mFile;
    const quint64 mLength;
    Block mCurrent;
    qsizetype mCurrentOffset = 0;

    std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<Block> mBlocks;
    QFBlockPool mPool { kBlockSize };
    bool mFinished = false; // the reading ended, whole or not
    bool mStopping = false;
    std::thread mThread;
};
