#include "QFFileReadAhead.h"

#include "Peerwick/QFPeerwickConstants.h"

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

QByteArrayView QFFileReadAhead::next(qsizetype size)
{
    if (mCurrentOffset == mCurrent.size()) {
        std::unique_lock lock(mMutex);
        mChanged.wait(lock, [this] { return !mBlocks.empty() || mFinished; });
        if (mBlocks.empty())
            return {};
        mCurrent = std::move(mBlocks.front());
        mBlocks.pop_front();
        mCurrentOffset = 0;
        mChanged.notify_all();
    }
    if (mCurrent.size() - mCurrentOffset < size)
        return {};
    const QByteArrayView piece = QByteArrayView(mCurrent).sliced(mCurrentOffset, size);
    mCurrentOffset += size;
    return piece;
}

// The reading thread: the file a piece at a time into blocks, while few enough wait.
void QFFileReadAhead::readAhead()
{
    quint64 read = 0;
    bool whole = true;
    while (read < mLength && whole) {
        QByteArray block(qsizetype(std::min<quint64>(kBlockSize, mLength - read)), Qt::Uninitialized);
        for (qsizetype filled = 0; filled < block.size() && whole;) {
            const qint64 piece = mFile->read(block.data() + filled, std::min<qsizetype>(qsizetype(kPacketSize), block.size() - filled));
            whole = piece > 0;
            filled += std::max<qint64>(piece, 0);
            if (!whole)
                block.truncate(filled);
        }
        read += quint64(block.size());
        std::unique_lock lock(mMutex);
        mChanged.wait(lock, [this] { return mBlocks.size() < size_t(kBlocksAhead) || mStopping; });
        if (mStopping)
            break;
        mBlocks.push_back(std::move(block));
        mChanged.notify_all();
    }
    const std::lock_guard lock(mMutex);
    mFinished = true;
    mChanged.notify_all();
}
