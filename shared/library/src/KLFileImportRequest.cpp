/*
 * Decides what a path is and reads it for import, without entering anything into the library.
 * kindOfPath picks the reader: readMovie and readImage prove that the content decodes and give a
 * picture, while stageBundle checks a whole bundle before it copies or converts it to a staging
 * path. The operations share no state. Failures come back as errors, with a full disk kept apart
 * from the rest so that a caller can stop instead of trying the next file.
 */
#include "shared/library/KLFileImportRequest.h"

#include "shared/library/KLKelvanoConversion.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLImageQuicklookDocument.h"
#include "shared/capturedocuments/KLMovie.h"

#include "platform/av/MovieProbe.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/graphics/ImageIO.h"
#include "platform/graphics/ImageReduction.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// The most a file of the bundle may hold, by its name.
qint64 limitForBundleFile(const QFileInfo &file)
{
    const QString suffix = file.suffix().toLower();
    if (suffix == QStringLiteral("plist"))
        return KLFileImportRequest::kMaximumPlistBytes;
    if (suffix == QStringLiteral("xml"))
        return KLFileImportRequest::kMaximumXmlBytes;
    // Movies may be of any size; what bounds them is the disk space check on the bundle's total.
    if (KLAppInfo::supportedMovieFiles().contains(file.suffix()))
        return std::numeric_limits<qint64>::max();
    return KLFileImportRequest::kMaximumImageFileBytes;
}

// A JPEG or PNG that shows upright as it is stays the file it came as (a
// photo keeps its size), named for its format. Other pictures, and those that
// must be turned, are stored as PNG.
bool keepsOwnBytes(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // With no file name to go by, the format comes from the bytes, so a PNG named .jpg counts as
    // png.
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    return (format == "jpeg" || format == "png") && reader.transformation() == QImageIOHandler::TransformationNone;
}

// Why the decoder refused a picture, in its own words.
QString decoderReason(const platform::Error &error)
{
    const QString reason = error.userInfo().value(platform::kImageIOReasonKey).toString();
    return reason.isEmpty() ? error.localizedDescription() : reason;
}

// The size is rounded up and the limit down, so a file barely over the limit never shows the
// limit's own number: 5242881 bytes, one more than 5 MB, read as 6 MB.
platform::Error fileTooLarge(qint64 bytes)
{
    constexpr qint64 kMegabyte = 1024 * 1024;
    return KLFileImportRequest::importError(QStringLiteral("too large: a file of %L1 MB, the limit is %L2 MB")
                                                .arg((bytes + kMegabyte - 1) / kMegabyte)
                                                .arg(KLFileImportRequest::kMaximumImageFileBytes / kMegabyte));
}

} // namespace

// A file that is neither movie nor sound counts as an image, and the decoder has the last word on
// it. Sound files go to the movie reader, which can then say that pictures are missing. Links,
// missing paths, special files and folders without a compatible extension are unsupported.
KLFileImportRequest::Kind KLFileImportRequest::kindOfPath(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.exists())
        return Kind::Unsupported;
    if (info.isDir())
        return KLAppInfo::isCompatibleAppExtension(info.suffix()) ? Kind::Bundle : Kind::Unsupported;
    if (!info.isFile())
        return Kind::Unsupported;
    const bool movie = KLAppInfo::supportedMovieFiles().contains(info.suffix()) || KLAppInfo::supportedAudioTypes().contains(info.suffix(), Qt::CaseInsensitive);
    return movie ? Kind::Movie : Kind::Image;
}

platform::Result<QImage> KLFileImportRequest::readMovie(const QString &path)
{
    platform::Result<platform::MovieProbe> probe = platform::MovieProbe::open(path);
    if (!probe)
        return importError(QStringLiteral("it cannot be read as a movie: %1").arg(probe.error().localizedDescription()));
    if (!probe.value().hasVideo())
        return importError(probe.value().hasAudio() ? QStringLiteral("it holds sound but no pictures") : QStringLiteral("it holds no pictures"));
    platform::Result<QImage> frame = probe.value().frameAt(platform::MediaTime(0), KLMovie::kThumbnailBound);
    if (!frame)
        return importError(QStringLiteral("its pictures cannot be decoded: %1").arg(frame.error().localizedDescription()));
    return frame;
}

platform::Result<KLFileImportRequest::Picture> KLFileImportRequest::readImage(const QString &path)
{
    if (const qint64 size = QFileInfo(path).size(); size > kMaximumImageFileBytes)
        return fileTooLarge(size);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return importError(QStringLiteral("unreadable: %1").arg(file.errorString()));
    // One byte more than the limit is asked for, which tells a file that grew after the size check
    // from one that just fits.
    const QByteArray bytes = file.read(kMaximumImageFileBytes + 1);
    if (bytes.size() > kMaximumImageFileBytes)
        return fileTooLarge(bytes.size());
    platform::Result<QImage> image = platform::ImageIO::readUprightData(bytes);
    if (!image)
        return importError(decoderReason(image.error()));
    // The own bytes stay empty for a picture that must be encoded anew, such as a JPEG whose
    // metadata asks for a turn.
    Picture picture { *image, keepsOwnBytes(bytes) ? bytes : QByteArray(), {} };
    picture.thumbnail = platform::ImageReduction::reduced(picture.image,
                                                          KLImageQuicklookDocument::thumbnailSizeForCanvas(picture.image.size()));
    return picture;
}

// The folder of the staged path must exist for its free space to be read. All entries are checked
// before copying begins, so a bundle refused by these checks leaves nothing staged.
platform::Error KLFileImportRequest::stageBundle(const QString &bundlePath, const QString &stagedPath)
{
    qint64 total = 0;
    // Hidden and System are needed to see dot files, broken links and special files; unseen, they
    // would escape the checks below.
    QDirIterator entries(bundlePath, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        if (entry.isSymLink())
            return importError(QStringLiteral("the bundle holds a symbolic link: %1").arg(entry.filePath()));
        if (!entry.isDir() && !entry.isFile())
            return importError(QStringLiteral("the bundle holds a special file: %1").arg(entry.filePath()));
        if (entry.isFile() && entry.size() > limitForBundleFile(entry))
            return importError(QStringLiteral("a file of the bundle is too large: %1").arg(entry.filePath()));
        total += entry.size();
    }
    if (const platform::Error space = checkDiskSpace(QFileInfo(stagedPath).absolutePath(), total); !space.isNull())
        return space;
    const bool earlier = QFileInfo(bundlePath).suffix() == KLAppInfo::kelvanoAppExtension();
    const platform::Error error = earlier
        ? KLKelvanoConversion::convertBundle(bundlePath, stagedPath, KLKelvanoConversion::Purpose::Import)
        : platform::FileUtilities::copyItem(bundlePath, stagedPath);
    if (!error.isNull())
        return isDiskFull(error) ? diskFullError() : error;
    return {};
}

// The reserve comes on top of the bytes asked for, so an import that would eat into it is refused.
platform::Error KLFileImportRequest::checkDiskSpace(const QString &packagePath, qint64 bytes)
{
    const platform::Result<qint64> free = platform::FileUtilities::freeSpaceForPath(packagePath);
    // A volume whose room cannot be read is not taken as full.
    if (free && *free < kMinimumSpaceForRecording + bytes)
        return diskFullError();
    return {};
}

platform::Error KLFileImportRequest::importError(const QString &reason)
{
    return platform::Error::make(kImportErrorDomain, kImportErrorCode, reason);
}

platform::Error KLFileImportRequest::diskFullError()
{
    return platform::Error::make(kDiskFullErrorDomain, kDiskFullErrorCode,
                                 QStringLiteral("The library's disk has no room for the import."));
}

// Knows both forms of a full disk, this class's own and the file layer's, so that a caller can
// turn either into diskFullError.
bool KLFileImportRequest::isDiskFull(const platform::Error &error)
{
    return (error.domain() == kDiskFullErrorDomain && error.code() == kDiskFullErrorCode)
        || (error.domain() == platform::kFileErrorDomain && error.code() == platform::FileUtilities::DiskFullError);
}
