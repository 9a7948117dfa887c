#include "shared/values/KLBundleImageLoader.h"

#include "platform/foundation/Bundle.h"
#include "platform/graphics/ImageIO.h"

#include <QDir>
#include <QHash>
#include <QLoggingCategory>

#include <algorithm>
#include <array>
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

// The images found last, looked at before the table: a few of them (the
// knobs every annotation has) are asked for again and again, and comparing
// two names costs less than hashing the folder's path.
struct RecentImage
{
    QString folder;
    QString name;
    QImage image;
};

std::array<RecentImage, 4> &recentImages()
{
    static std::array<RecentImage, 4> recent;
    return recent;
}

const QImage *recentImage(const QString &folder, const QString &name)
{
    for (const RecentImage &recent : recentImages())
        if (!recent.name.isEmpty() && recent.name == name && recent.folder == folder)
            return &recent.image;
    return nullptr;
}

void rememberImage(const QString &folder, const QString &name, const QImage &image)
{
    std::array<RecentImage, 4> &recent = recentImages();
    std::move_backward(recent.begin(), recent.end() - 1, recent.end());
    recent.front() = { folder, name, image };
}

} // namespace

QImage KLBundleImageLoader::imageNamed(const QString &resourceName)
{
    const std::pair<QString, QString> key { platform::Bundle::mainBundle().resourcePath(), resourceName };
    const std::lock_guard lock(gCacheMutex);
    if (const QImage *recent = recentImage(key.first, resourceName))
        return *recent;
    const auto cached = cache().constFind(key);
    if (cached != cache().cend()) {
        rememberImage(key.first, resourceName, *cached);
        return *cached;
    }

    const QString path = QDir(key.first).filePath(resourceName);
    const platform::Result<QImage> image = platform::ImageIO::read(path);
    if (!image) {
        qCWarning(lcImages) << "The image resource" << resourceName << "could not be read:"
                            << image.error().localizedDescription();
        return QImage();
    }
    cache().insert(key, *image);
    rememberImage(key.first, resourceName, *image);
    return *image;
}
