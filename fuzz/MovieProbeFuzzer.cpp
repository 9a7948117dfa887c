// Movie files through MovieProbe: a file opens with facts within the limits,
// or is refused with an error of its own; each frame asked of it fits the size
// asked, or is refused the same way.
#include "FuzzSupport.h"

#include "platform/av/MovieProbe.h"

#include <QTemporaryDir>

#include <cmath>

using platform::MediaTime;
using platform::MovieProbe;

namespace {

constexpr std::chrono::milliseconds kTimeBudget { 2000 };
const QSize kThumbnailSize(64, 48);

// The domain alone is not enough: an error with an empty description fails too.
bool isMovieError(const platform::Error &error)
{
    return error.domain() == platform::kMovieErrorDomain && !error.localizedDescription().isEmpty();
}

// isfinite is needed beside the test against 0, which infinity would pass. The track count may
// exceed the codecs listed, but not fall short: one video and two audio codecs need at least 3
// tracks.
bool withinLimits(const MovieProbe &probe)
{
    const QSize size = probe.pixelSize();
    return size.width() <= MovieProbe::kMaximumSide && size.height() <= MovieProbe::kMaximumSide
        && std::isfinite(probe.frameRate()) && probe.frameRate() >= 0 && probe.duration() >= MediaTime(0)
        && probe.hasVideo() == !probe.videoCodecs().isEmpty()
        && probe.trackCount() >= probe.videoCodecs().size() + probe.audioCodecs().size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input"));
    // Each input replaces the one before at the same path. The file is closed when writeInput
    // returns, so open finds all its bytes.
    fuzz::writeInput(path, fuzz::bytes(data, size));

    auto probe = MovieProbe::open(path, kTimeBudget);
    if (!probe) {
        fuzz::expect(isMovieError(probe.error()), "a file refused says why");
        return 0;
    }
    fuzz::expect(withinLimits(*probe), "what a movie holds is within the limits");
    // A movie of 10 seconds is asked for frames at 0 and 5; one of length 0 is asked for time 0
    // twice.
    const MediaTime middle = MediaTime::fromSeconds(probe->duration().seconds() / 2);
    for (const MediaTime &time : { MediaTime(0), middle }) {
        const auto frame = probe.value().frameAt(time, kThumbnailSize);
        if (frame) {
            // Each side has its own bound, so a 48 by 64 frame fails on its height.
            fuzz::expect(!frame->isNull() && frame->width() <= kThumbnailSize.width()
                             && frame->height() <= kThumbnailSize.height(),
                         "a frame fits the size asked");
        } else {
            // A refused frame does not end the loop; the next time is still tried.
            fuzz::expect(isMovieError(frame.error()), "a frame refused says why");
        }
    }
    return 0;
}
