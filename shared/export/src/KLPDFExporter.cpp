/*
 * Builds a PDF with one page for each image its datasource delivers. The pages go through a
 * checked file at the destination's temporary path, and the result is committed only after all
 * pages are written and the file is flushed and closed. Failed writes are kept apart from page
 * errors and cancellation, because the PDF writer does not pass them on.
 */
#include "shared/export/KLPDFExporter.h"

#include "shared/export/KLExportDestination.h"
#include "shared/export/KLExportErrors.h"
#include "shared/export/KLPdfImageWriter.h"
#include "shared/export/KLPdfPage.h"

#include "platform/foundation/FileUtilities.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

// What the file system answered a write of the file.
platform::Error fileError(const QFile &file)
{
    // errno still has to hold the answer of the failed call here, so this is called before
    // anything else touches the file.
    const bool full = file.error() == QFileDevice::ResourceError || errno == ENOSPC || errno == EDQUOT;
    return platform::Error(platform::kFileErrorDomain,
                           full ? platform::FileUtilities::DiskFullError : platform::FileUtilities::WriteError,
                           { { platform::kLocalizedDescriptionKey, file.errorString() },
                             { platform::kFilePathErrorKey, file.fileName() } });
}

// The file the writer fills, which keeps the first failed write: the PDF
// writer does not look at what its writes answer, and a later write of the
// file clears the error of an earlier one.
class CheckedFile : public QIODevice
{
public:
    explicit CheckedFile(const QString &path) : mFile(path) {}

    bool openNew()
    {
        // NewOnly makes opening fail when a file already has this path, so nothing there is
        // overwritten.
        if (!mFile.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            mFailure = fileError(mFile);
            return false;
        }
        // The device itself must be open too, or QIODevice refuses a write before it reaches
        // writeData.
        return open(QIODevice::WriteOnly);
    }
    // The first failure, or the one of the last flush.
    platform::Error finish()
    {
        errno = 0;
        // QFile buffers, so a full disk may show only at this flush. It is skipped once a failure
        // is held, which keeps the first cause.
        if (!mFailure && !mFile.flush())
            mFailure = fileError(mFile);
        mFile.close();
        return mFailure;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        // After one failure nothing more is written, as the file already has a gap.
        if (mFailure)
            return -1;
        errno = 0;
        const qint64 written = mFile.write(data, length);
        if (written != length)
            mFailure = fileError(mFile);
        return mFailure ? -1 : written;
    }

private:
    QFile mFile;
    platform::Error mFailure;
};

} // namespace

KLPDFExporter::KLPDFExporter(QString pdfPath, std::weak_ptr<KLPDFExporterDatasource> datasource)
    : mPdfPath(std::move(pdfPath)), mDatasource(std::move(datasource))
{
}

platform::Error KLPDFExporter::createPdf()
{
    KLExportDestination destination(mPdfPath, KLExportDestination::Existing::Replace);
    if (platform::Error error = destination.checkFolder())
        return KLExportErrors::writeFailed(destination.destination(), error);
    CheckedFile file(destination.temporaryPath());
    if (!file.openNew())
        return KLExportErrors::writeFailed(destination.destination(), file.finish());
    // The PDF writer lives inside writePages and ends its output there at the latest, so the file
    // must be finished after this call and not before.
    const platform::Error pages = writePages(file);
    const platform::Error written = file.finish();
    // A failed write goes first, since it can be the cause of a page error. Page errors are
    // returned unwrapped, so a cancelled export stays recognisable as one.
    if (written)
        return KLExportErrors::writeFailed(destination.destination(), written);
    if (pages)
        return pages;
    if (platform::Error error = destination.commit())
        return KLExportErrors::writeFailed(destination.destination(), error);
    return {};
}

platform::Error KLPDFExporter::writePages(QIODevice &device)
{
    KLPdfImageWriter writer(device, QFileInfo(mPdfPath).completeBaseName());
    for (qsizetype index = 0;; ++index) {
        // The lock keeps the datasource alive while its page is made, and the number of images is
        // asked anew each round.
        const std::shared_ptr<KLPDFExporterDatasource> datasource = mDatasource.lock();
        if (!datasource || index >= datasource->numberOfImages())
            break;
        if (mCancelled)
            return KLExportErrors::cancelled();
        platform::Result<QImage> image = datasource->imageAtIndex(index);
        if (!image)
            return image.error();
        if (platform::Error error = writer.addPage(KLPdfPage(std::move(image).value()).writerPage()))
            return error;
        // Reports the count of pages done: 1, 2, 3 for three images.
        if (mProgressHandler)
            mProgressHandler(index + 1);
    }
    // Catches a cancel that came during the last page, for instance from the progress handler;
    // without it the file would still be committed.
    if (mCancelled)
        return KLExportErrors::cancelled();
    if (platform::Error error = writer.finish())
        return error;
    return {};
}
