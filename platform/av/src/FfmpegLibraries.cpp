#include "FfmpegLibraries.h"

#include "FfmpegLog.h"

extern "C" {
#include <libavcodec/version.h>
#include <libavformat/version.h>
#include <libavutil/log.h>
#include <libavutil/version.h>
#include <libswresample/version.h>
#include <libswscale/version.h>
}

#include <QtGlobal>

#include <dlfcn.h>

#include <array>

namespace platform::av {

namespace {

// The names the libraries were installed under, for the major versions the
// facility was built against (FFmpeg's sonames on Linux), in the order of
// FfmpegLibrary.
constexpr std::array<const char *, 5> kSonames {
    "libavutil.so." QT_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libavcodec.so." QT_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." QT_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
    "libswscale.so." QT_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
    "libswresample.so." QT_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
};

class OpenedFfmpegLibraries
{
public:
    OpenedFfmpegLibraries()
    {
        for (size_t index = 0; index < kSonames.size(); ++index) {
            mHandles.at(index) = dlopen(kSonames.at(index), RTLD_NOW | RTLD_LOCAL);
            if (!mHandles.at(index))
                qFatal("FFmpeg's library %s cannot be opened: %s", kSonames.at(index), dlerror());
        }
        // Straight to the library: its forwarder would ask for these libraries again.
        const auto setLogCallback = reinterpret_cast<decltype(&av_log_set_callback)>(function(FfmpegLibrary::Util, "av_log_set_callback"));
        setLogCallback(&forwardFfmpegLog);
    }

    void *function(FfmpegLibrary library, const char *name) const
    {
        void *address = dlsym(mHandles.at(size_t(library)), name);
        if (!address)
            qFatal("FFmpeg's library %s has no function %s", kSonames.at(size_t(library)), name);
        return address;
    }

private:
    std::array<void *, kSonames.size()> mHandles {};
};

} // namespace

void *ffmpegFunction(FfmpegLibrary library, const char *name)
{
    static const OpenedFfmpegLibraries libraries;
    return libraries.function(library, name);
}

} // namespace platform::av
