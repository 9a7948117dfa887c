#include "shared/appservices/KLImportablePath.h"

#include "shared/appservices/KLAppInfo.h"

#include <QFileInfo>

bool isImportablePath(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return false;
    const QString extension = file.suffix();
    if (file.isDir() && !KLAppInfo::isCompatibleAppExtension(extension))
        return false;
    return KLAppInfo::supportedImageFiles().contains(extension) || KLAppInfo::supportedMovieFiles().contains(extension);
}
