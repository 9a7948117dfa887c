/*
 * Reads the file on its own thread into a queue of blocks that next() hands out piece by piece.
 * Both sides wait on mChanged: the reader while eight blocks are queued, next() while none is and
 * the reading goes on. mFinished is set on every way out of readAhead()'s loop, so next() is woken
 * at the end too.
 */
#include "QFFileReadAhead.h"

#include <algorithm>

QFFileReadAhead::QFFileReadAhead(std::unique_ptr<QFile> file, quint64 length) : mFile(std::move(file)), mLength(length)
{
    mThread = std::thread([this] { readAhead(); });
}

QFFileReadAhead::~QFFileReadAhead()
{
    {
        const std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mChanged.notify_all();
    mThread.join();
}

QByteArrayView QFFileReadAhead::next(qsizetype most)
{
    if (mCurrentOffset == mCurrent.size) {
        std::unique_lock lock(mMutex);
        mChanged.wait(lock, [this] { return !mBlocks.empty() || mFinished; });
        if (mBlocks.empty())
            return {};
        // The pool is shared with the reading thread, so blocks are taken and given back under the
        // lock; the first call has none to give back.
        if (mCurrent.bytes)
            mPool.giveBack(std::move(mCurrent));
        mCurrent = std::move(mBlocks.front());
        mBlocks.pop_front();
        mCurrentOffset = 0;
        mChanged.notify_all();
    }
    const qsizetype size = std::min(most, mCurrent.size - mCurrentOffset);
    const QByteArrayView piece(mCurrent.bytes.get() + mCurrentOffset, size);
    mCurrentOffset += size;
    return piece;
}

// The reading thread: the file a block at a time, while few enough wait.
void QFFileReadAhead::readAhead()
{
    quint64 read = 0;
    bool whole = true;
    while (read < mLength && whole) {
        std::unique_lock lock(mMutex);
        mChanged.wait(lock, [this] { return mBlocks.size() < size_t(kBlocksAhead) || mStopping; });
        if (mStopping)
            break;
        Block block = mPool.take();
        lock.unlock();
        const qsizetype wanted = qsizetype(std::min<quint64>(kBlockSize, mLength - read));
        // A read may return fewer bytes than asked, so it is repeated; 600 KiB come as blocks of
        // 256, 256 and 88 KiB. Zero or an error ends the reading, and the part read before it is
        // still queued.
        while (block.size < wanted && whole) {
            const qint64 piece = mFile->read(block.bytes.get() + block.size, wanted - block.size);
            whole = piece > 0;
            block.size += qsizetype(std::max<qint64>(piece, 0));
        }
        read += quint64(block.size);
        lock.lock();
        if (block.size > 0)
            mBlocks.push_back(std::move(block));
        mChanged.notify_all();
    }
    const std::lock_guard lock(mMutex);
    mFinished = true;
    mChanged.notify_all();
}
