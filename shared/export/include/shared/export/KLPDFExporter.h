#pragma once

#include "shared/export/KLPDFExporterDatasource.h"

#include "platform/foundation/Error.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

// Writes one PDF file of square pages (KLPdfPage), one a picture of the data
// source, in its order, page by page: a page's picture is asked for when its
// turn comes and dropped once the page is written. The file is written under
// a hidden name beside the destination and takes its name only when whole
// (replacing what the user chose to replace there), so a failed page, a full
// volume or a cancellation leaves nothing behind. Runs on a thread of its
// own; the data source is held weakly.
class KLPDFExporter
{
public:
    // Pages written so far; from the exporter's thread.
    using ProgressHandler = std::function<void(qsizetype pagesWritten)>;

    KLPDFExporter(QString pdfPath, std::weak_ptr<KLPDFExporterDatasource> datasource);

    const QString &pdfPath() const { return mPdfPath; }
    void setProgressHandler(ProgressHandler handler) { mProgressHandler = std::move(handler); }

    // Builds and writes the file on the calling thread: no error when it is
    // whole at its path; the cancelled error after cancel().
    platform::Error createPdf();
    // From any thread: no further page is written.
    void cancel() { mCancelled = true; }

private:
    platform::Error writePages(QIODevice &device);

    QString mPdfPath;
    std::weak_ptr<KLPDFExporterDatasource> mDatasource;
    ProgressHandler mProgressHandler;
    std::atomic<bool> mCancelled = false;
};
