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

QHash<QString, QImage> &cache()
{
    static QHash<QString, QImage> images;
    return images;
}

} // namespace

QImage KLBundleImageLoader::imageNamed(const QString &resourceName)
{
    const QString path = QDir(platform::Bundle::mainBundle().resourcePath()).filePath(resourceName);
    const std::lock_guard lock(gCacheMutex);
    const auto cached = cache().constFind(path);
    if (cached != cache().cend())
        return *cached;

    const platform::Result<QImage> image = platform::ImageIO::read(path);
    if (!image) {
        qCWarning(lcImages) << "The image resource" << resourceName << "could not be read:"
                            << image.error().localizedDescription();
        return QImage();
    }
    cache().insert(path, *image);
    return *image;
}
