/*
 * Takes bytes into one block on the connection's thread and passes filled blocks through a locked
 * queue to a second thread that writes them. append() is room() and commit() with a copy in
 * between; a full block goes through handOver(), which waits on mChanged while the queue is full.
 * mProblem is shared by both threads: once set it is never cleared, and later calls to handOver()
 * fail. finish() and discard() end the thread through stop() before they touch the file.
 */
#include "QFDownloadWriter.h"

#include "platform/foundation/FileUtilities.h"

#include <algorithm>

QFDownloadWriter::QFDownloadWriter(std::unique_ptr<QFile> file, quint64 length, qint64 minimumFreeSpace)
    : mFile(std::move(file)), mPath(mFile->fileName()), mLength(length), mMinimumFreeSpace(minimumFreeSpace), mBlock(mPool.take())
{
    mThread = std::thread([this] { write(); });
}

QFDownloadWriter::~QFDownloadWriter()
{
    stop();
}

bool QFDownloadWriter::append(QByteArrayView bytes)
{
    // 300 KiB into an empty block goes as 256 KiB, which commit() hands over, then 44 KiB that
    // stay in the next block.
    while (!bytes.isEmpty()) {
        const std::span<char> place = room(bytes.size());
        if (place.empty())
            return false;
        std::copy_n(bytes.data(), place.size(), place.data());
        bytes = bytes.sliced(qsizetype(place.size()));
        if (!commit(qsizetype(place.size())))
            return false;
    }
    return problem().isEmpty();
}

std::span<char> QFDownloadWriter::room(qsizetype most)
{
    // The block is still full here only when an earlier handOver() failed, so this one fails too
    // and the span is empty.
    if (mBlock.size == kBlockSize && !handOver())
        return {};
    return { mBlock.bytes.get() + mBlock.size, size_t(std::min(most, kBlockSize - mBlock.size)) };
}

bool QFDownloadWriter::commit(qsizetype filled)
{
    mBlock.size += filled;
    if (mBlock.size == kBlockSize)
        return handOver();
    return true;
}

// Once fewer than kBytesInFlight wait there.
bool QFDownloadWriter::handOver()
{
    std::unique_lock lock(mMutex);
    // mQueued also counts the block being written: 31 full blocks, 7.75 MiB, let one more in,
    // while 32 make the caller wait.
    mChanged.wait(lock, [this] { return mQueued < kBytesInFlight || !mProblem.isEmpty(); });
    if (!mProblem.isEmpty())
        return false;
    if (mBlock.size == 0)
        return true;
    mQueued += mBlock.size;
    mBlocks.push_back(std::move(mBlock));
    mBlock = mPool.take();
    mChanged.notify_all();
    return true;
}

bool QFDownloadWriter::finish()
{
    // The result can be ignored, since a failure stays in mProblem, which is read below once the
    // thread is joined and no lock is needed.
    handOver();
    stop();
    if (mFile) {
        if (!mFile->flush() && mProblem.isEmpty())
            mProblem = mFile->errorString();
        mFile->close();
    }
    return mProblem.isEmpty();
}

void QFDownloadWriter::discard()
{
    {
        const std::lock_guard lock(mMutex);
        mBlocks.clear();
        if (mProblem.isEmpty())
            mProblem = QStringLiteral("the download was given up");
    }
    stop();
    if (mFile)
        mFile->close();
    QFile::remove(mPath);
}

QString QFDownloadWriter::problem() const
{
    const std::lock_guard lock(mMutex);
    return mProblem;
}

void QFDownloadWriter::stop()
{
    {
        const std::lock_guard lock(mMutex);
        mClosing = true;
    }
    mChanged.notify_all();
    if (mThread.joinable())
        mThread.join();
}

// The disk's thread: blocks in order, until closing and nothing is left.
void QFDownloadWriter::write()
{
    std::unique_lock lock(mMutex);
    for (;;) {
        mChanged.wait(lock, [this] { return !mBlocks.empty() || mClosing; });
        if (mBlocks.empty() || !mProblem.isEmpty())
            return;
        Block block = std::move(mBlocks.front());
        mBlocks.pop_front();
        lock.unlock();
        const bool written = writeBlock(block);
        lock.lock();
        mQueued -= block.size;
        // writeBlock() may have set the reason itself, for lack of space; the file's error must
        // not replace it.
        if (!written && mProblem.isEmpty())
            mProblem = mFile->errorString();
        mPool.giveBack(std::move(block));
        mChanged.notify_all();
    }
}

QString QFDownloadWriter::roomProblem(const QString &path, quint64 coming, qint64 minimumFreeSpace)
{
    const platform::Result<qint64> free = platform::FileUtilities::freeSpaceForPath(path);
    if (!free || *free - qint64(coming) < minimumFreeSpace)
        return QStringLiteral("the download would leave too little space on its volume");
    return {};
}

bool QFDownloadWriter::writeBlock(const Block &block)
{
    if (mWritten >= mNextSpaceCheck) {
        // For 20 MiB the checks come at 0, 8 and 16 MiB and ask for 8, 8 and 4 MiB. The inner min
        // keeps the unsigned subtraction from wrapping once mWritten passes mLength.
        const QString room = roomProblem(mPath, std::min<quint64>(kSpaceCheckInterval, mLength - std::min(mLength, mWritten)),
                                         mMinimumFreeSpace);
        if (!room.isEmpty()) {
            // write() calls this with the lock released, so taking it here does not deadlock.
            const std::lock_guard lock(mMutex);
            mProblem = room;
            return false;
        }
        mNextSpaceCheck = mWritten + kSpaceCheckInterval;
    }
    mWritten += quint64(block.size);
    return mFile->write(block.bytes.get(), block.size) == block.size;
}
