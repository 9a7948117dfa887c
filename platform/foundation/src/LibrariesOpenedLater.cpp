#include "platform/foundation/LibrariesOpenedLater.h"

#include <QtGlobal>

#include <dlfcn.h>

namespace platform {

LibrariesOpenedLater::LibrariesOpenedLater(std::vector<const char *> sonames, std::function<void(const Finder &)> opened)
    : mSonames(std::move(sonames)), mOpened(std::move(opened))
{
}

void *LibrariesOpenedLater::function(std::size_t library, const char *name) const
{
    std::call_once(mOpen, [this] { open(); });
    return find(library, name);
}

void LibrariesOpenedLater::open() const
{
    for (const char *soname : mSonames) {
        void *handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            qFatal("The library %s cannot be opened: %s", soname, dlerror());
        mHandles.push_back(handle);
    }
    if (mOpened)
        mOpened([this](std::size_t library, const char *name) { return find(library, name); });
}

void *LibrariesOpenedLater::find(std::size_t library, const char *name) const
{
    void *address = dlsym(mHandles.at(library), name);
    if (!address)
        qFatal("The library %s has no function %s", mSonames.at(library), name);
    return address;
}

} // namespace platform
