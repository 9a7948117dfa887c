/*
 * Replaces an owned descriptor, closing the old one first; self-assignment leaves it open and
 * unchanged.
 */
#include "platform/ipc/UniqueFd.h"

#include <unistd.h>

namespace platform {

UniqueFd &UniqueFd::operator=(UniqueFd &&other) noexcept
{
    if (this != &other)
        reset(other.release());
    return *this;
}

void UniqueFd::reset(int fd)
{
    if (mFd >= 0)
        ::close(mFd);
    mFd = fd;
}

} // namespace platform
