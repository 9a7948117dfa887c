/*
 * Builds the errors a recording can end with, and rewrites the writer's disk-full error into the
 * status domain.
 */
#include "helper/recording/KLRecordingErrors.h"

#include "platform/av/MovieError.h"

platform::Error KLRecordingErrors::driverHidden()
{
    return platform::Error::make(kDriverErrorDomain, kDriverHiddenCode,
                                 QStringLiteral("The device that carries the computer's sound went away during the recording."));
}

platform::Error KLRecordingErrors::noSession()
{
    return platform::Error::make(kRecorderErrorDomain, kNoSessionCode, QStringLiteral("Nothing was being recorded."));
}

platform::Error KLRecordingErrors::fromWriter(const platform::Error &error)
{
    // Any other error passes through untouched, keeping its own domain and code.
    if (error.domain() != platform::kMovieErrorDomain || error.code() != platform::kMovieDiskFull)
        return error;
    QVariantMap userInfo = error.userInfo();
    // The original error travels inside the new one, so its domain and code can still be found.
    userInfo.insert(QStringLiteral("NSUnderlyingError"), QVariant::fromValue(error));
    return platform::Error(kStatusErrorDomain, kDiskFullCode, userInfo);
}
