/*
 * Builds the errors that exports report, each with a domain, a code and a message for the user,
 * and with the error beneath it where one is given. All of them are put together by exportError.
 * The functions that wrap a failed render, write or copy ask isDiskFull first, so that a full disk
 * is reported alike whichever step ran into it.
 */
#include "shared/export/KLExportErrors.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDuplicateDocumentRequest.h"

#include "platform/av/MovieError.h"

#include <QFileInfo>

namespace {

platform::Error exportError(const QString &domain, qint64 code, const QString &description,
                            const platform::Error &cause = {}, const QString &path = {})
{
    QVariantMap info { { platform::kLocalizedDescriptionKey, description } };
    // An error that holds nothing converts to false, so without a cause neither the underlying
    // error nor a failure reason is entered.
    if (cause) {
        // Stored as a platform::Error inside the variant, the form in which isDiskFull takes it
        // out again.
        info.insert(platform::kUnderlyingErrorKey, QVariant::fromValue(cause));
        const QString reason = cause.userInfo().value(platform::kLocalizedFailureReasonKey).toString();
        // The cause's own failure reason is preferred; its full description stands in when it has
        // none.
        info.insert(platform::kLocalizedFailureReasonKey, reason.isEmpty() ? cause.localizedDescription() : reason);
    }
    if (!path.isEmpty())
        info.insert(platform::kFilePathErrorKey, path);
    return platform::Error(domain, code, info);
}

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

platform::Error diskFull(const QString &path, const platform::Error &cause)
{
    // The cause goes along, so the original failure can still be read beneath the general message.
    return exportError(kQFDiskFullErrorDomain, kQFDiskFullErrorCode,
                       QStringLiteral("“%1” could not be written: the disk is full.").arg(fileName(path)), cause, path);
}

} // namespace

platform::Error KLExportErrors::missingClipSource(const QString &documentName)
{
    return exportError(kKLDocumentExportErrorDomain, kKLDocumentExportMissingClipSourceErrorCode,
                       QStringLiteral("“%1” cannot be exported: a media file of its project is missing.").arg(documentName));
}

platform::Error KLExportErrors::missingOriginalFile(const QString &documentName)
{
    return exportError(kKLDocumentExportErrorDomain, kKLDocumentExportMissingOriginalFileErrorCode,
                       QStringLiteral("“%1” cannot be exported: its recording is missing.").arg(documentName));
}

platform::Error KLExportErrors::renderFailed(const QString &path, const platform::Error &cause)
{
    // The test looks at the cause and everything beneath it, so it has to come before the cause is
    // wrapped in the general message.
    if (isDiskFull(cause))
        return diskFull(path, cause);
    return exportError(kKLDocumentImportErrorDomain, kKLDocumentImportErrorCode,
                       QStringLiteral("“%1” could not be rendered.").arg(fileName(path)), cause, path);
}

platform::Error KLExportErrors::cancelled()
{
    return exportError(kKLDocumentExportErrorDomain, kKLDocumentExportCancelledErrorCode,
                       QStringLiteral("The export was cancelled."));
}

platform::Error KLExportErrors::invalidRequest(const QString &reason)
{
    // The reason is set in the middle of a sentence, so callers pass it without a capital or a
    // full stop: “there is no document” gives “Nothing was exported: there is no document.”
    return exportError(kKLDocumentExportErrorDomain, kKLDocumentExportInvalidRequestErrorCode,
                       QStringLiteral("Nothing was exported: %1.").arg(reason));
}

platform::Error KLExportErrors::noImage(const QString &documentName, const QString &reason)
{
    // Both texts are filled in by one arg() call, so a “%2” within the document's name is not
    // taken for a placeholder.
    return exportError(kQFUnknownErrorDomain, kQFUnknownErrorCode,
                       QStringLiteral("“%1” could not be exported: %2.").arg(documentName, reason));
}

platform::Error KLExportErrors::writeFailed(const QString &path, const platform::Error &cause)
{
    if (isDiskFull(cause))
        return diskFull(path, cause);
    return exportError(kQFUnknownErrorDomain, kQFUnknownErrorCode,
                       QStringLiteral("“%1” could not be written.").arg(fileName(path)), cause, path);
}

platform::Error KLExportErrors::copyFailed(const QString &path, const platform::Error &cause)
{
    if (isDiskFull(cause))
        return diskFull(path, cause);
    return exportError(kKLDocumentExportErrorDomain, kKLDocumentExportCopyErrorCode,
                       QStringLiteral("“%1” could not be copied.").arg(fileName(path)), cause, path);
}

bool KLExportErrors::isDiskFull(const platform::Error &error)
{
    // Recognises the error that diskFull builds, so one that is wrapped a second time is still
    // reported as a full disk.
    if (error.domain() == kQFDiskFullErrorDomain && error.code() == kQFDiskFullErrorCode)
        return true;
    if (KLDocument::isDiskFullError(error))
        return true;
    if (error.domain() == platform::kMovieErrorDomain && error.code() == platform::kMovieDiskFull)
        return true;
    const QVariant underlying = error.userInfo().value(platform::kUnderlyingErrorKey);
    // Follows the chain of underlying errors down and ends at an error without one, since an
    // invalid variant does not convert. A general error around a movie error with kMovieDiskFull
    // takes two calls and gives true.
    return underlying.canConvert<platform::Error>() && isDiskFull(underlying.value<platform::Error>());
}
