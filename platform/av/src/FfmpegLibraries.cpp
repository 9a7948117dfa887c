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

namespace platform::av {

const LibrariesOpenedLater &ffmpegLibraries()
{
    // The names the libraries were installed under, for the major versions
    // the facility was built against (FFmpeg's sonames on Linux), in the
    // order of FfmpegLibrary.
    static const LibrariesOpenedLater libraries(
        {
            "libavutil.so." QT_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
            "libavcodec.so." QT_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
            "libavformat.so." QT_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
            "libswscale.so." QT_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
            "libswresample.so." QT_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
        },
        [](const LibrariesOpenedLater::Finder &find) {
            const auto setLogCallback = reinterpret_cast<decltype(&av_log_set_callback)>(find(size_t(FfmpegLibrary::Util), "av_log_set_callback"));
            setLogCallback(&forwardFfmpegLog);
        });
    return libraries;
}

} // namespace platform::av
