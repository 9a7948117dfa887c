#include "platform/av/FfmpegMediaEngine.h"

#include "FfmpegMovieReader.h"
#include "FfmpegMovieWriter.h"

namespace platform {

QString FfmpegMediaEngine::unavailableReason()
{
    // Encoders are looked for when a movie is written, so that the error
    // names the one missing; without a decoder of the screen recordings'
    // codec there is nothing to serve.
    if (!avcodec_find_decoder(AV_CODEC_ID_H264))
        return QStringLiteral("the FFmpeg libraries of this system cannot decode H.264");
    return {};
}

QString FfmpegMediaEngine::name() const
{
    return QStringLiteral("ffmpeg");
}

Result<std::unique_ptr<MovieReader>> FfmpegMediaEngine::openMovie(const QString &path, std::chrono::milliseconds timeBudget)
{
    return av::FfmpegMovieReader::open(path, timeBudget);
}

Result<std::unique_ptr<MovieWriter>> FfmpegMediaEngine::createMovie(const QString &path, const MovieSettings &settings)
{
    return av::FfmpegMovieWriter::create(path, settings);
}

} // namespace platform
