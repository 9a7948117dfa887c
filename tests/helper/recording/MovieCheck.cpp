/*
 * Turns a recorded movie back into times in seconds that a test can compare. The picture checks
 * walk the reader's list of frame start times and ask for the frame at each; the sound checks scan
 * interleaved samples, where one moment takes up `channels` neighbouring values. Nothing is kept
 * between calls.
 */
#include "MovieCheck.h"

#include <algorithm>
#include <cmath>

namespace moviecheck {

bool isNear(QRgb pixel, QRgb colour, int tolerance)
{
    return std::abs(qRed(pixel) - qRed(colour)) <= tolerance && std::abs(qGreen(pixel) - qGreen(colour)) <= tolerance
        && std::abs(qBlue(pixel) - qBlue(colour)) <= tolerance;
}

std::optional<ColourChange> changeTo(platform::MovieReader &reader, QRgb colour)
{
    // An unreadable list or frame gives the same empty result as a colour that never shows.
    const auto times = reader.videoFrameTimes();
    if (!times)
        return std::nullopt;
    double before = 0;
    for (const platform::MediaTime &start : times->starts) {
        const auto frame = reader.frameAt(start);
        if (!frame)
            return std::nullopt;
        const QImage picture = frame->image();
        if (isNear(picture.pixel(picture.width() / 2, picture.height() / 2), colour))
            return ColourChange { std::min(before, start.seconds()), start.seconds() };
        before = start.seconds();
    }
    return std::nullopt;
}

std::optional<double> soundOnset(const std::vector<float> &samples, int channels, int rate, double from, float threshold)
{
    // Whole frames first, then channels, so the scan starts on a frame's first channel: 0.5 s at
    // 48000 Hz stereo is sample 48000.
    for (size_t i = size_t(from * rate) * size_t(channels); i < samples.size(); ++i)
        if (std::abs(samples[i]) > threshold)
            return double(i / size_t(channels)) / rate;
    return std::nullopt;
}

double longestQuietStretch(const std::vector<float> &samples, int channels, int rate, double from, double to, float threshold)
{
    // A `to` beyond the sound stops at its last whole frame; a stretch that is empty after this
    // gives 0.
    const size_t end = std::min(samples.size() / size_t(channels), size_t(std::max(0.0, to * rate)));
    size_t longest = 0;
    size_t quiet = 0;
    for (size_t frame = size_t(std::max(0.0, from * rate)); frame < end; ++frame) {
        bool silent = true;
        for (int channel = 0; channel < channels && silent; ++channel)
            silent = std::abs(samples[frame * size_t(channels) + size_t(channel)]) <= threshold;
        quiet = silent ? quiet + 1 : 0;
        longest = std::max(longest, quiet);
    }
    return double(longest) / rate;
}

bool everyFrameDecodes(platform::MovieReader &reader, double *playsFor)
{
    const auto times = reader.videoFrameTimes();
    if (!times || times->starts.isEmpty())
        return false;
    double end = 0;
    for (const platform::MediaTime &start : times->starts) {
        const auto frame = reader.frameAt(start);
        if (!frame || frame->start() != start)
            return false;
        end = start.seconds() + frame->duration().seconds();
    }
    // Written on success only: after a false the caller's value is as it was.
    if (playsFor)
        *playsFor = end;
    return true;
}

} // namespace moviecheck
