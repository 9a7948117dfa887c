/*
 * Loads images from paths or by bundle name and wraps them as patterns; a failed file read becomes
 * a null image, its error dropped.
 */
#include "shared/documents/QuartzUtils.h"

#include "shared/values/KLBundleImageLoader.h"

#include "platform/graphics/ImageIO.h"

#include <QHash>

#include <mutex>

QImage CreateCGImageFromFile(const QString &path)
{
    return platform::ImageIO::read(path).valueOr(QImage());
}

QImage CreateCGImageWithPathAndSize(const QString &path, int maxPixelSize)
{
    return platform::ImageIO::readThumbnail(path, maxPixelSize).valueOr(QImage());
}

QImage GetCGImageNamed(const QString &name)
{
    return KLBundleImageLoader::imageNamed(name);
}

platform::Pattern GetCGPatternNamed(const QString &name)
{
    static std::mutex mutex;
    static QHash<QString, platform::Pattern> patterns;
    // Held through the load, so threads asking for one name don't build its pattern twice; the
    // mutex isn't recursive, so nothing called below may re-enter this function.
    const std::lock_guard lock(mutex);
    const auto cached = patterns.constFind(name);
    if (cached != patterns.cend())
        return *cached;
    const QImage image = GetCGImageNamed(name);
    // A miss isn't cached, so the next call for this name looks the image up again.
    if (image.isNull())
        return {};
    const platform::Pattern pattern = CreatePatternColor(image);
    patterns.insert(name, pattern);
    return pattern;
}

platform::Pattern CreatePatternColor(const QImage &image)
{
    return platform::Pattern::withImage(image);
}
