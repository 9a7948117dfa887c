/*
 * Wraps a callable as an operation whose main() runs it on each call; an empty callable makes
 * main() do nothing.
 */
#include "platform/foundation/BlockOperation.h"

namespace platform {

BlockOperation::BlockOperation(std::function<void()> block)
    : mBlock(std::move(block))
{
}

std::shared_ptr<BlockOperation> BlockOperation::create(std::function<void()> block)
{
    return std::make_shared<BlockOperation>(std::move(block));
}

void BlockOperation::main()
{
    if (mBlock)
        mBlock();
}

} // namespace platform
