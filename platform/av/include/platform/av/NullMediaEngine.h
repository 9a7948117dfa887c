#pragma once

#include "platform/av/MediaEngine.h"

namespace platform {

// The engine of a session that cannot read or write movies: every call
// answers kMovieMediaUnavailable with the reason it was given.
class NullMediaEngine : public MediaEngine
{
public:
    explicit NullMediaEngine(QString reason) : mReason(std::move(reason)) {}

    QString name() const override;
    Result<std::unique_ptr<MovieReader>> openMovie(const QString &path, std::chrono::milliseconds timeBudget) override;
    Result<std::unique_ptr<MovieWriter>> createMovie(const QString &path, const MovieSettings &settings) override;

    const QString &reason() const { return mReason; }

private:
    Error unavailable(const QString &path) const;

    QString mReason;
};

} // namespace platform
