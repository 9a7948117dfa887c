/*
 * Turns the ways reading or writing a movie can fail into errors that a user can be shown.
 * movieError() joins a sentence chosen by the code with the path and an optional technical reason;
 * writingError() builds on it for FFmpeg error numbers, whose text comes from avErrorText().
 */
#include "MovieErrors.h"

#include <QFileInfo>

extern "C" {
#include <libavutil/error.h>
}

namespace platform::av {

namespace {

QString sentence(MovieErrorCode code)
{
    switch (code) {
    case kMovieFileNotFound:
        return QStringLiteral("The movie file “%1” does not exist.");
    case kMovieNotAFile:
        return QStringLiteral("“%1” is not a movie file on disk.");
    case kMovieFileNotReadable:
        return QStringLiteral("The movie file “%1” cannot be read.");
    case kMovieNotAMovie:
        return QStringLiteral("The file “%1” is not a movie.");
    case kMovieNoVideo:
        return QStringLiteral("The movie “%1” has no video.");
    case kMovieUnsupportedCodec:
        return QStringLiteral("The video of the movie “%1” is in a format that cannot be shown.");
    case kMovieDamaged:
        return QStringLiteral("The movie “%1” is damaged.");
    case kMovieTooLarge:
        return QStringLiteral("The video of the movie “%1” is too large to be shown.");
    case kMovieTimedOut:
        return QStringLiteral("Reading the movie “%1” took too long.");
    case kMovieNoSize:
        return QStringLiteral("A picture of the movie “%1” was asked for without a size.");
    case kMovieMediaUnavailable:
        return QStringLiteral("The movie “%1” cannot be read or written in this session.");
    case kMovieEncoderMissing:
        return QStringLiteral("The movie “%1” cannot be written: an encoder it needs is missing.");
    case kMovieNotWritable:
        return QStringLiteral("The movie file “%1” cannot be written.");
    case kMovieBadInput:
        return QStringLiteral("The movie “%1” cannot be written as asked.");
    case kMovieNoAudio:
        return QStringLiteral("The movie “%1” has no sound.");
    case kMovieDiskFull:
        return QStringLiteral("The disk is full: the movie “%1” cannot be written on.");
    case kMovieCancelled:
        return QStringLiteral("Making the movie “%1” was cancelled.");
    }
    // Reached by a code that has no case above, so that the error still carries a sentence.
    return QStringLiteral("The movie “%1” cannot be read.");
}

} // namespace

Error movieError(MovieErrorCode code, const QString &path, const QString &reason)
{
    // The sentence names the file without its folders, “trip.mov” for /films/trip.mov, while the
    // full path goes in under its own key.
    QVariantMap userInfo {
        { kLocalizedDescriptionKey, sentence(code).arg(QFileInfo(path).fileName()) },
        { kFilePathErrorKey, path },
    };
    // Without a reason the key is left out, so its presence tells that there is something to show.
    if (!reason.isEmpty())
        userInfo.insert(kLocalizedFailureReasonKey, reason);
    return Error(kMovieErrorDomain, code, userInfo);
}

QString avErrorText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    // A number FFmpeg does not know still leaves a generic text in the buffer.
    av_strerror(error, text, sizeof text);
    return QString::fromUtf8(text);
}

Error writingError(const QString &path, const QString &what, int error)
{
    // FFmpeg's numbers are negated errno values, hence AVERROR() around ENOSPC. Both texts are put
    // in by one arg() call, so that a “%2” inside `what` is not taken for a placeholder.
    return movieError(error == AVERROR(ENOSPC) ? kMovieDiskFull : kMovieNotWritable, path,
                      QStringLiteral("%1: %2").arg(what, avErrorText(error)));
}

} // namespace platform::av
