/*
 * Copies a file in bounded pieces, so memory use stays small and a cancel request is noticed
 * between pieces. The size read at the start drives the loop and the progress, and is checked
 * against the source at the end.
 */
#include "shared/jobs/KLFileCopyJobKind.h"

#include "shared/jobs/KLJob.h"

#include "platform/foundation/ClassRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

PLATFORM_REGISTER_CLASS(KLJobKind, KLFileCopyJobKind, "copyFile");

namespace {
// The reason comes from the file's own last error, so the caller passes whichever file failed,
// source or output.
platform::Error copyError(const QFile &file, const QString &description)
{
    return platform::Error(kKLJobErrorDomain, kKLJobFailed,
                           { { platform::kLocalizedDescriptionKey, description },
                             { platform::kLocalizedFailureReasonKey, file.errorString() },
                             { platform::kFilePathErrorKey, file.fileName() } });
}

QString progressText(qint64 copied, qint64 total)
{
    const QLocale locale;
    return QStringLiteral("%1 of %2").arg(locale.formattedDataSize(copied), locale.formattedDataSize(total));
}
} // namespace

platform::Error KLFileCopyJobKind::run(const QStringList &arguments, const QString &outputPath, KLJobContext &context)
{
    QFile source(arguments.value(0));
    // With no argument, value(0) gives an empty name and the size check fails before any open.
    if (arguments.size() != 1 || !source.open(QIODevice::ReadOnly))
        return copyError(source, QStringLiteral("The file “%1” could not be read.").arg(QFileInfo(source).fileName()));
    QFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return copyError(output, QStringLiteral("The copy could not be written."));
    const qint64 total = source.size();
    qint64 copied = 0;
    // A source of size 0 skips the loop and succeeds with an empty output and no progress report.
    while (copied < total) {
        if (context.isCancelled())
            return cancelledError();
        const QByteArray piece = source.read(kPieceSize);
        // An empty piece means a read error or an early end; without this exit the loop would
        // never advance.
        if (piece.isEmpty())
            return copyError(source, QStringLiteral("The file “%1” ended before its size.").arg(QFileInfo(source).fileName()));
        if (output.write(piece) != piece.size())
            return copyError(output, QStringLiteral("The copy could not be written."));
        copied += piece.size();
        context.reportProgress(double(copied) / double(total), progressText(copied, total));
    }
    if (!source.atEnd())
        return copyError(source, QStringLiteral("The file “%1” grew while it was copied.").arg(QFileInfo(source).fileName()));
    // QFile buffers writes, so a full disk may show only here.
    if (!output.flush())
        return copyError(output, QStringLiteral("The copy could not be written."));
    return {};
}
