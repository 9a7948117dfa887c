/*
 * Writes files and pictures to the general pasteboard in the forms other programs read, and keeps
 * the folder they lie in alive. copyImageToClipboard() encodes and saves a picture, passes it to
 * writeFiles() and then hands over its folder. One process-wide slot holds the current folder.
 */
#include "shared/transfer/KLSystemClipboard.h"

#include "shared/transfer/KLTransferFolders.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/graphics/ImageIO.h"
#include "platform/pasteboard/Pasteboard.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QUrl>

namespace {

const QStringList &pictureTypes()
{
    static const QStringList types = { QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
                                       QStringLiteral("image/tiff"), QStringLiteral("image/gif"),
                                       QStringLiteral("image/bmp") };
    return types;
}

// Owns the folder behind the clipboard's files. QTemporaryDir removes its directory when
// destroyed, so replacing the pointer or ending the program deletes those files.
std::unique_ptr<QTemporaryDir> &copiedFilesFolderSlot()
{
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

QByteArray fileContent(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened yields empty bytes, not an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QByteArray KLSystemClipboard::uriList(const QStringList &paths)
{
    QByteArray list;
    // Each URI ends in CRLF, the last one too, as the format asks.
    for (const QString &path : paths)
        list += QUrl::fromLocalFile(path).toEncoded() + "\r\n";
    return list;
}

QByteArray KLSystemClipboard::copiedFilesList(const QStringList &paths)
{
    QByteArray list("copy");
    for (const QString &path : paths)
        list += '\n' + QUrl::fromLocalFile(path).toEncoded();
    return list;
}

QString KLSystemClipboard::pictureTypeOfFile(const QString &path)
{
    // Judged by content and not by the extension: a JPEG named "a.png" gives "image/jpeg", so its
    // bytes go out under their true type.
    const QString type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent).name();
    return pictureTypes().contains(type) ? type : QString();
}

void KLSystemClipboard::writeFiles(const QStringList &paths, bool withFirstPicture)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    platform::Pasteboard &pasteboard = platform::Pasteboard::generalPasteboard();
    pasteboard.setData(uriList(paths), kUriListType);
    pasteboard.setData(copiedFilesList(paths), kCopiedFilesType);
    // The file lists are already written here; what follows adds the picture alone.
    if (!withFirstPicture || paths.isEmpty())
        return;
    const QString type = pictureTypeOfFile(paths.first());
    if (!type.isEmpty())
        pasteboard.setData(fileContent(paths.first()), type);
}

platform::Error KLSystemClipboard::copyImageToClipboard(const QImage &image)
{
    // A null picture counts as nothing to do: no error, and the clipboard is not touched.
    if (image.isNull())
        return {};
    platform::Result<std::unique_ptr<QTemporaryDir>> folder = KLTransferFolders::newFolder(QStringLiteral("Clipboard"));
    if (!folder)
        return folder.error();
    const QString path = QDir((*folder)->path()).filePath(kAnnotationFileName);
    // Encoding and saving both come before the first write to the clipboard, so a failure in
    // either leaves its content alone, and the new folder goes with the local result.
    const platform::Result<QByteArray> png = platform::ImageIO::encode(image, platform::ImageFileFormat::PNG);
    if (!png)
        return png.error();
    if (platform::Error error = platform::FileUtilities::writeNewFile(path, *png))
        return error;
    writeFiles({ path }, true);
    // Only now may the previous folder go, since the clipboard no longer refers to its files.
    keepCopiedFilesFolder(std::move(folder).value());
    return {};
}

void KLSystemClipboard::keepCopiedFilesFolder(std::unique_ptr<QTemporaryDir> folder)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    // The assignment destroys the previous folder and its files; a null pointer just lets them go.
    copiedFilesFolderSlot() = std::move(folder);
}

QString KLSystemClipboard::copiedFilesFolder()
{
    const std::unique_ptr<QTemporaryDir> &folder = copiedFilesFolderSlot();
    return folder ? folder->path() : QString();
}
