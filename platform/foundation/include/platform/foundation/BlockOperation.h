#pragma once

#include "platform/foundation/Operation.h"

#include <functional>

namespace platform {

// An operation whose work is a function.
class BlockOperation : public Operation
{
public:
    explicit BlockOperation(std::function<void()> block);

    static std::shared_ptr<BlockOperation> create(std::function<void()> block);

protected:
    void main() override;

private:
    std::function<void()> mBlock;
};

} // namespace platform
