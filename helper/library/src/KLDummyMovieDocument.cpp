/*
 * Completes a recording's document folder around a movie that is already in it, adding a summary,
 * a thumbnail image and an XML description. saveDocument() runs the steps in order and first
 * checks that the movie is there, since the others refer to it. The summary and the description
 * decide the result; a missing thumbnail is only logged.
 */
#include "helper/library/KLDummyMovieDocument.h"

#include "KLDocumentFiles.h"
#include "KLLibraryLogging.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/documents/KLDocumentSummaryKeys.h"

#include "platform/av/MovieProbe.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/graphics/ImageIO.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QSize kThumbnailSize { 640, 480 };

} // namespace

// completeBaseName() cuts only the last suffix, so a folder "Demo.v2.ext" is named "Demo.v2". A
// path that ends in a slash gives an empty name, which writeInfo() leaves out.
KLDummyMovieDocument::KLDummyMovieDocument(const QString &documentPath)
    : documentName(QFileInfo(documentPath).completeBaseName()), documentPath(documentPath)
{
}

QString KLDummyMovieDocument::moviePath() const
{
    return QDir(documentPath).filePath(QStringLiteral("Original/") + movieName());
}

bool KLDummyMovieDocument::saveDocument() const
{
    if (!QFileInfo(moviePath()).isFile()) {
        qCWarning(lcLibrary).noquote() << "no movie in the recording's document" << documentPath;
        return false;
    }
    const bool written = writeInfo();
    saveThumbnail();
    // The call stands before the && so that the description is written even when the summary
    // failed.
    return writeDataToXml() && written;
}

bool KLDummyMovieDocument::writeInfo() const
{
    QVariantMap summary { { kMovieName, movieName() }, { kDocType, qint64(4) }, { kDocFormat, KLAppInfo::appExtension() }, { kDocMediaType, qint64(1) } };
    if (!documentName.isEmpty())
        summary.insert(kDocName, documentName);
    if (creationDate.isValid())
        summary.insert(kDocCreationDate, creationDate.toUTC());
    return KLDocumentFiles::writeSummary(summary, documentPath);
}

void KLDummyMovieDocument::saveThumbnail() const
{
    // boundedTo() takes the smaller value for each side on its own: a 1920x1080 movie asks for
    // 640x480, a 320x200 one for 320x200.
    platform::Result<platform::MovieProbe> movie = platform::MovieProbe::open(moviePath());
    // At most the thumbnail's size, never larger than the movie.
    platform::Result<QImage> frame = movie
        ? movie.value().frameAt(platform::MediaTime(), movie->pixelSize().boundedTo(kThumbnailSize))
        : platform::Result<QImage>(movie.error());
    const QString folder = QDir(documentPath).filePath(QStringLiteral("Thumbnail"));
    // An error from any earlier step is carried along here, skips the image write and ends in the
    // one warning below.
    platform::Error error = frame ? platform::FileUtilities::createDirectory(folder) : frame.error();
    if (error.isNull())
        error = platform::ImageIO::write(*frame, QDir(folder).filePath(QStringLiteral("Thumbnail.png")),
                                         platform::ImageFileFormat::PNG);
    if (!error.isNull())
        qCWarning(lcLibrary).noquote() << "no movie thumbnail:" << error.localizedDescription();
}

bool KLDummyMovieDocument::writeDataToXml() const
{
    const KLXmlWriter writer;
    const KLXmlWriter::Element root = KLDocumentFiles::rootElement(writer);
    const KLXmlWriter::Element movie = writer.createElement(QStringLiteral("Movie"));
    writer.setStringAttribute(kMovieName, movieName(), movie);
    writer.setParentElement(movie, root);
    return KLDocumentFiles::writeDescription(writer, root, documentPath);
}
