/*
 * Writes captured window frames to a movie through the platform's media engine. create() settles
 * the settings and opens the movie, and hands back a writer only if that succeeded. Frames then
 * arrive one by one with their times, and stop() finishes the movie. Failures after creation are
 * only logged, so callers get no sign of them.
 */
#include "helper/recording/KLWindowWriter.h"

#include "RecordingLog.h"

#include "platform/av/MediaEngine.h"

#include <cmath>

KLWindowWriter::KLWindowWriter(std::unique_ptr<platform::MovieWriter> writer, int framesPerSecond)
    : mWriter(std::move(writer)), mFramesPerSecond(framesPerSecond)
{
}

platform::Result<std::unique_ptr<KLWindowWriter>> KLWindowWriter::create(const QString &path, const QSizeF &videoSize, int framesPerSecond)
{
    platform::MovieSettings settings;
    // Drops the fraction and the sign, then rounds down to an even number of at least 2: 1081.7
    // gives 1080, 0 gives 2.
    const auto even = [](qreal side) { return std::max(2, int(std::abs(side)) / 2 * 2); };
    settings.video.size = QSize(even(videoSize.width()), even(videoSize.height()));
    // At least 1, because this number becomes the divisor of each frame's duration.
    settings.video.framesPerSecond = std::max(framesPerSecond, 1);
    settings.video.reordersFrames = false;
    settings.video.prefersHardwareEncoder = true;
    settings.video.scalesFrames = true;
    platform::Result<std::unique_ptr<platform::MovieWriter>> writer = platform::MediaEngine::shared().createMovie(path, settings);
    if (!writer) {
        qCWarning(lcRecording).noquote() << "Failed to add video input:" << writer.error().localizedDescription();
        // Keeps the domain and code of the cause but replaces its text, which remains only in the
        // log.
        return platform::Error::make(writer.error().domain(), writer.error().code(), QStringLiteral("Failed to add video input"));
    }
    return std::unique_ptr<KLWindowWriter>(new KLWindowWriter(std::move(writer).value(), settings.video.framesPerSecond));
}

void KLWindowWriter::stop()
{
    if (const platform::Error error = mWriter->finish())
        qCWarning(lcRecording).noquote() << "FAIL" << error.localizedDescription();
}

void KLWindowWriter::didCaptureVideoPixelBuffer(const platform::VideoFrame &frame, const platform::MediaTime &time)
{
    // The caller's frame is const, so the time and the duration of 1/mFramesPerSecond second go on
    // a copy.
    platform::VideoFrame timed = frame;
    timed.setTimes(time, platform::MediaTime(1, mFramesPerSecond));
    if (const platform::Error error = mWriter->addVideoFrame(timed))
        qCWarning(lcRecording).noquote() << "FAIL" << error.localizedDescription();
}
