/*
 * Describes a media file of a project by its path and, for files kept in the document, by a path
 * relative to it, and opens its media on demand. A relative path counts only while its text stays
 * inside the document; fromProject turns any other asset into an outside file. mLock guards the
 * path and the opened media, while the relative path and its flag are used without it.
 */
#include "shared/movie/KLAsset.h"

#include "MovieLogging.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cmath>
#include <limits>

namespace {

// A null character is refused because system calls that take C strings would end the name there.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char('/'))
        && !name.contains(QChar(0));
}

} // namespace

KLAsset::KLAsset(const QString &path, quint64 type) : mType(type), mPath(path) {}

std::shared_ptr<KLAsset> KLAsset::fromProject(const QString &assetPath, quint64 type, bool isRelativePath,
                                              const std::optional<QString> &relativePath)
{
    auto asset = std::make_shared<KLAsset>(assetPath, type);
    asset->setIsRelativePath(isRelativePath);
    if (relativePath) {
        asset->setRelativePath(*relativePath);
        if (isRelativePath && !isContainedRelativePath(*relativePath)) {
            qCWarning(lcMovieModel) << "The relative path" << *relativePath << "of" << assetPath
                                    << "leaves the document; the asset is taken as a file outside it";
            asset->setIsRelativePath(false);
        }
        return asset;
    }
    // Without a stored relative path the last two components serve as one: "/a/Doc/Media/x.mov"
    // gives "Media/x.mov". If that fails, the whole path is stored instead and the asset counts as
    // outside.
    const QStringList components = assetPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (isRelativePath && components.size() >= 2 && isPlainName(components.at(components.size() - 2)) && isPlainName(components.last())) {
        asset->setRelativePath(components.at(components.size() - 2) + QLatin1Char('/') + components.last());
    } else {
        asset->setIsRelativePath(false);
        asset->setRelativePath(assetPath);
    }
    return asset;
}

// Judges the text alone and does not touch the disk. Any ".." component is refused, even in
// "a/../b", which would end up inside.
bool KLAsset::isContainedRelativePath(const QString &relativePath)
{
    if (relativePath.isEmpty() || relativePath.startsWith(QLatin1Char('/')) || relativePath.contains(QChar(0)))
        return false;
    const QStringList components = relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return !components.isEmpty() && !components.contains(QStringLiteral(".."));
}

std::optional<QString> KLAsset::pathInsideFolder(const QString &path, const QString &folder)
{
    if (folder.isEmpty() || path.isEmpty())
        return std::nullopt;
    // From "/p/Doc", the file "/p/Doc/Media/a.mov" becomes "Media/a.mov", while "/p/Doc2/a.mov"
    // becomes "../Doc2/a.mov" and is refused. The folder itself gives "." and is refused too.
    const QString inside = QDir(QDir::cleanPath(folder)).relativeFilePath(QDir::cleanPath(path));
    if (!isContainedRelativePath(inside) || inside == QStringLiteral("."))
        return std::nullopt;
    return inside;
}

QString KLAsset::path() const
{
    std::lock_guard<std::mutex> lock(mLock);
    return mPath;
}

void KLAsset::setPath(const QString &path)
{
    std::lock_guard<std::mutex> lock(mLock);
    mPath = path;
}

std::optional<QString> KLAsset::pathInDocument(const QString &documentPath) const
{
    if (!mIsRelativePath || documentPath.isEmpty() || !isContainedRelativePath(mRelativePath))
        return std::nullopt;
    return QDir::cleanPath(documentPath + QLatin1Char('/') + mRelativePath);
}

std::shared_ptr<platform::MediaAsset> KLAsset::avAsset() const
{
    std::lock_guard<std::mutex> lock(mLock);
    // Reads mPath directly: path() would lock the same non-recursive mutex again. Comparing paths
    // makes a call after setPath open the new file if it exists.
    if (mMedia && mMedia->path() == mPath)
        return mMedia;
    if ((mType == kVideoAsset || mType == kAudioAsset) && QFileInfo::exists(mPath))
        mMedia = std::make_shared<platform::MediaAsset>(mPath);
    return mMedia;
}

double KLAsset::duration() const
{
    const std::shared_ptr<platform::MediaAsset> media = avAsset();
    // NaN stands for an unknown duration. It equals nothing, not even itself, so callers must test
    // with std::isnan, as originalAssetDuration does before it falls back on the stored value.
    if (!media || !media->isReadable())
        return std::numeric_limits<double>::quiet_NaN();
    return media->duration().seconds();
}

double KLAsset::originalAssetDuration() const
{
    const double measured = duration();
    return std::isnan(measured) ? mOriginalAssetDuration : measured;
}
