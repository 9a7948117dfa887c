/*
 * Sorts media files into video, audio and image by their extension alone, without opening them.
 * The lists are built once, on first use, and returned by reference.
 */
#include "app/videoeditor/media/KLMediaFileTypes.h"

#include <QFileInfo>

namespace {

bool hasExtensionIn(const QString &path, const QStringList &types)
{
    // The suffix is the part after the last dot, so "take.1.mp4" gives "mp4". The comparison is
    // case sensitive.
    return types.contains(QFileInfo(path).suffix());
}

} // namespace

namespace KLMediaFileTypes {

const QStringList &videoSupportedTypes()
{
    static const QStringList types { QStringLiteral("mov"), QStringLiteral("mp4") };
    return types;
}

const QStringList &audioSupportedTypes()
{
    static const QStringList types { QStringLiteral("aac"), QStringLiteral("wav"), QStringLiteral("mp3"), QStringLiteral("m4a") };
    return types;
}

const QStringList &imageSupportedTypes()
{
    // Holds both upper and lower case spellings because the lookup does not fold case.
    static const QStringList types { QStringLiteral("PNG"), QStringLiteral("JPG"), QStringLiteral("jpg"), QStringLiteral("JPEG"),
                                     QStringLiteral("jpeg"), QStringLiteral("TIF"), QStringLiteral("tif"), QStringLiteral("TIFF"),
                                     QStringLiteral("tiff"), QStringLiteral("png"), QStringLiteral("GIF"), QStringLiteral("gif"),
                                     QStringLiteral("BMP"), QStringLiteral("bmp") };
    return types;
}

const QStringList &supportedTypes()
{
    // Built from the other three lists, so a type added to one of them is included here too.
    static const QStringList types = videoSupportedTypes() + imageSupportedTypes() + audioSupportedTypes();
    return types;
}

bool isVideo(const QString &path)
{
    return hasExtensionIn(path, videoSupportedTypes());
}

bool isAudio(const QString &path)
{
    return hasExtensionIn(path, audioSupportedTypes());
}

bool isImage(const QString &path)
{
    return hasExtensionIn(path, imageSupportedTypes());
}

} // namespace KLMediaFileTypes
