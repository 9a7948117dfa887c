#pragma once

#include <QtGlobal>
#include <memory>
#include <vector>

// Blocks of bytes of one size, handed out and given back to be used again,
// so that a long transfer touches its memory once. Not locked: its owner's
// lock guards it.
class QFBlockPool
{
public:
    struct Block
    {
        std::unique_ptr<char[]> bytes;
        qsizetype size = 0; // the bytes in use
    };

    explicit QFBlockPool(qsizetype blockSize) : mBlockSize(blockSize) {}

    // A block with no bytes in use: one given back, else a new one.
    Block take()
    {
        if (mFree.empty())
            return { std::make_unique_for_overwrite<char[]>(size_t(mBlockSize)), 0 };
        Block block = std::move(mFree.back());
        mFree.pop_back();
        return block;
    }
    void giveBack(Block block)
    {
        block.size = 0;
        mFree.push_back(std::move(block));
    }

private:
    const qsizetype mBlockSize;
    std::vector<Block> mFree;
};
