/*
 * Turns a track's coded size, sample aspect ratio and display matrix into the size its pictures
 * are shown at; the functions keep no state, and displaySize takes the turns that
 * clockwiseQuarterTurns counts.
 */
#include "DisplayGeometry.h"

#include "platform/av/MovieError.h"

extern "C" {
#include <libavutil/display.h>
}

#include <algorithm>
#include <cmath>

namespace platform::av {

bool isWithinLimits(QSize coded)
{
    // The product is taken in 64 bits, as two large sides could overflow an int.
    return !coded.isEmpty() && coded.width() <= kMovieMaximumSide && coded.height() <= kMovieMaximumSide
        && qint64(coded.width()) * coded.height() <= kMovieMaximumPixels;
}

int clockwiseQuarterTurns(const AVStream &stream)
{
    size_t size = 0;
    const uint8_t *data = av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (!data || size < 9 * sizeof(int32_t))
        return 0;
    // FFmpeg's angle is counter-clockwise; NaN for a matrix that turns nothing.
    const double clockwise = -av_display_rotation_get(reinterpret_cast<const int32_t *>(data));
    if (!std::isfinite(clockwise))
        return 0;
    // A matrix angle of 90 gives -90 clockwise, so -1 turn; the remainder keeps the sign, and
    // adding 4 makes it 3.
    const long turns = std::lround(clockwise / 90.0) % 4;
    return int(turns < 0 ? turns + 4 : turns);
}

QSize displaySize(QSize coded, AVRational sampleAspectRatio, int quarterTurns)
{
    if (coded.isEmpty())
        return {};
    int width = coded.width();
    // 720 pixels at 16:15 become 768; an unknown ratio (0 in either part) keeps the coded width.
    if (sampleAspectRatio.num > 0 && sampleAspectRatio.den > 0)
        width = int(std::clamp<long long>(std::llround(double(width) * sampleAspectRatio.num / sampleAspectRatio.den),
                                          1, kMovieMaximumSide));
    const QSize shown(width, coded.height());
    return quarterTurns % 2 ? shown.transposed() : shown;
}

QSize fittedSize(QSize size, QSize bounds)
{
    if (size == bounds || size.isEmpty() || bounds.isEmpty())
        return bounds;
    // The tighter side decides: 1920 × 1080 into 500 × 500 scales by 0.26 to 500 × 281.
    const double factor = std::min(double(bounds.width()) / size.width(), double(bounds.height()) / size.height());
    const auto side = [factor](int length) { return int(std::max<long long>(1, std::llround(length * factor))); };
    return QSize(side(size.width()), side(size.height()));
}

} // namespace platform::av
