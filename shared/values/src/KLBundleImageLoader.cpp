#include "shared/values/KLBundleImageLoader.h"

#include "platform/foundation/Bundle.h"
#include "platform/graphics/ImageIO.h"

#include <QDir>
#include <QHash>
#include <QLoggingCategory>
#include <mutex>

namespace {

Q_LOGGING_CATEGORY(lcImages, "pixmosa.shared.images")

std::mutex gCacheMutex;

// By the bundle's resource folder and the resource's name: the path is made
// only for an image read the first time.
QHash<std::pair<QString, QString>, QImage> &cache()
{
    static QHash<std::pair<QString, QString>, QImage> images;
    return images;
}

} // namespace

QImage KLBundleImageLoader::imageNamed(const QString &resourceName)
{
    const std::pair<QString, QString> key { platform::Bundle::mainBundle().resourcePath(), resourceName };
    const std::lock_guard lock(gCacheMutex);
    const auto cached = cache().constFind(key);
    if (cached != cache().cend())
        return *cached;

    const QString path = QDir(key.first).filePath(resourceName);
    const platform::Result<QImage> image = platform::ImageIO::read(path);
    if (!image) {
        qCWarning(lcImages) << "The image resource" << resourceName << "could not be read:"
                            << image.error().localizedDescription();
        return QImage();
    }
    cache().insert(key, *image);
    return *image;
}
