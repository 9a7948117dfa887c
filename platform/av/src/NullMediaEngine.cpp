/*
 * Stands in where no media engine can be used: opening and creating movies both fail with
 * kMovieMediaUnavailable, and the error carries mReason to say why.
 */
#include "platform/av/NullMediaEngine.h"

#include "MovieErrors.h"

namespace platform {

QString NullMediaEngine::name() const
{
    return QStringLiteral("no media engine");
}

Result<std::unique_ptr<MovieReader>> NullMediaEngine::openMovie(const QString &path, std::chrono::milliseconds)
{
    return unavailable(path);
}

Result<std::unique_ptr<MovieWriter>> NullMediaEngine::createMovie(const QString &path, const MovieSettings &)
{
    return unavailable(path);
}

Error NullMediaEngine::unavailable(const QString &path) const
{
    return av::movieError(kMovieMediaUnavailable, path, mReason);
}

} // namespace platform
