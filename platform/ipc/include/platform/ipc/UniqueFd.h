/*
 * Move-only ownership of a descriptor, where -1 marks the empty state that moving from an object
 * or releasing it leaves behind.
 */
#pragma once

#include <utility>

namespace platform {

// Owns one file descriptor and closes it when destroyed.
class UniqueFd
{
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : mFd(fd) {}
    UniqueFd(UniqueFd &&other) noexcept : mFd(std::exchange(other.mFd, -1)) {}
    UniqueFd &operator=(UniqueFd &&other) noexcept;
    UniqueFd(const UniqueFd &) = delete;
    UniqueFd &operator=(const UniqueFd &) = delete;
    ~UniqueFd() { reset(); }

    int get() const { return mFd; }
    bool isValid() const { return mFd >= 0; }
    // The caller must close the returned descriptor; this object no longer will.
    int release() { return std::exchange(mFd, -1); }
    void reset(int fd = -1);

private:
    int mFd = -1;
};

} // namespace platform
