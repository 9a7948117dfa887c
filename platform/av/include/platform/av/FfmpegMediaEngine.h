#pragma once

#include "platform/av/MediaEngine.h"

namespace platform {

// The engine over FFmpeg's libraries (libavformat, libavcodec, libswscale):
// reads the self-contained movie containers, writes H.264 video and AAC audio
// with the encoders the installed libraries have.
class FfmpegMediaEngine : public MediaEngine
{
public:
    // Why it cannot serve: empty when FFmpeg can decode H.264 here.
    static QString unavailableReason();

    QString name() const override;
    Result<std::unique_ptr<MovieReader>> openMovie(const QString &path, std::chrono::milliseconds timeBudget) override;
    Result<std::unique_ptr<MovieWriter>> createMovie(const QString &path, const MovieSettings &settings) override;
};

} // namespace platform
