#pragma once

#include "platform/foundation/Error.h"

#include <QString>

inline const QString kKLDocumentExportErrorDomain = QStringLiteral("KLDocumentExportErrorDomain");
// The movie project plays a media file that is missing.
inline constexpr qint64 kKLDocumentExportMissingClipSourceErrorCode = 7781;
// Copying the document bundle or the recording failed; the cause under
// platform::kUnderlyingErrorKey.
inline constexpr qint64 kKLDocumentExportCopyErrorCode = 7782;
// The document's recording is missing.
inline constexpr qint64 kKLDocumentExportMissingOriginalFileErrorCode = 7784;
// The export was cancelled before anything was written.
inline constexpr qint64 kKLDocumentExportCancelledErrorCode = 7786;
// The export was given no file to write, or a document of no known kind.
inline constexpr qint64 kKLDocumentExportInvalidRequestErrorCode = 7787;
// A movie rendering failed.
inline const QString kKLDocumentImportErrorDomain = QStringLiteral("KLDocumentImportErrorDomain");
inline constexpr qint64 kKLDocumentImportErrorCode = 7779;
// The image could not be made or written.
inline const QString kQFUnknownErrorDomain = QStringLiteral("QFUnknownErrorDomain");
inline constexpr qint64 kQFUnknownErrorCode = 5983;

// The errors of an export, each with a sentence the user can read; a cause
// from below (a file error) under platform::kUnderlyingErrorKey. A volume
// that ran full is the disk-full error (kQFDiskFullErrorDomain, 7777)
// whatever step found it.
class KLExportErrors
{
public:
    KLExportErrors() = delete;

    static platform::Error missingClipSource(const QString &documentName);
    static platform::Error missingOriginalFile(const QString &documentName);
    // Rendering the movie failed: the disk-full error when the volume ran
    // full, else kKLDocumentImportErrorCode with the cause.
    static platform::Error renderFailed(const QString &path, const platform::Error &cause);
    static platform::Error cancelled();
    static platform::Error invalidRequest(const QString &reason);
    // The document's image could not be made (its files are gone, it could
    // not be read).
    static platform::Error noImage(const QString &documentName, const QString &reason);
    // Writing the image file failed: the disk-full error when the volume ran
    // full, else kQFUnknownErrorDomain.
    static platform::Error writeFailed(const QString &path, const platform::Error &cause);
    // A copy failed: the disk-full error, else kKLDocumentExportCopyErrorCode.
    static platform::Error copyFailed(const QString &path, const platform::Error &cause);
    // Whether the error says that the volume ran full.
    static bool isDiskFull(const platform::Error &error);
};
