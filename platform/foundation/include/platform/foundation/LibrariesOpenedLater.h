#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// Shared libraries of the system that the programs call only on some paths
// (movies, uploads), opened together the first time a function of theirs is
// asked for rather than by the loader at start, and kept open for the rest of
// the process: each library mapped costs a program its resident memory
// whether it is called or not. The code that calls them goes through
// forwarders of their functions (ForwardedFunctions.h).
class LibrariesOpenedLater
{
public:
    // Finds a function of one of the libraries, once they are open.
    using Finder = std::function<void *(std::size_t library, const char *name)>;

    // The libraries by their sonames; `opened` runs once when they are open,
    // before any function of theirs is handed out (to set a log callback).
    explicit LibrariesOpenedLater(std::vector<const char *> sonames, std::function<void(const Finder &)> opened = {});

    // The address of a function of the library (its index among the sonames),
    // opening the libraries first. Ends the program when a library or the
    // function is missing, as the system's loader did when they were linked.
    void *function(std::size_t library, const char *name) const;

private:
    void open() const;
    void *find(std::size_t library, const char *name) const;

    std::vector<const char *> mSonames;
    std::function<void(const Finder &)> mOpened;
    mutable std::once_flag mOpen;
    mutable std::vector<void *> mHandles;
};

} // namespace platform
