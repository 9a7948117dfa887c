/*
 * Keeps the assets of a project registered by path, with mAssetKeys holding the same paths in
 * their order. Because the path is the key, a registered asset must change its path through
 * renameAsset, or it can no longer be found under it. Removing an asset that belongs to the
 * document also deletes its file, but only after the file's resolved location proves to be inside
 * the document folder.
 */
#include "shared/movie/KLAssetsManager.h"

#include "MovieLogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The canonical path of a folder, ending in "/", so that a prefix test
// cannot take "/a/Doc2" for a file inside "/a/Doc".
QString folderPrefix(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QString() : canonical + QLatin1Char('/');
}

} // namespace

void KLAssetsManager::addAsset(const Asset &asset)
{
    addAsset(asset, -1);
}

void KLAssetsManager::addAsset(const Asset &asset, qsizetype index)
{
    if (!asset)
        return;
    const QString key = asset->path();
    // The first asset registered under a path stays; a second one is ignored without notice.
    if (mAssets.contains(key))
        return;
    mAssets.insert(key, asset);
    if (index < 0 || index >= mAssetKeys.size())
        mAssetKeys.append(key);
    else
        mAssetKeys.insert(index, key);
}

void KLAssetsManager::removeAsset(const Asset &asset)
{
    if (!asset)
        return;
    if (asset->isRelativePath() && QFileInfo::exists(asset->path()) && !deleteFileInDocument(*asset))
        qCWarning(lcMovieModel) << "The file of" << asset->path() << "is left where it is: it is not inside the document"
                                << mDocumentPath;
    const QString key = asset->path();
    mAssetKeys.removeAll(key);
    if (mAssets.value(key) == asset)
        mAssets.remove(key);
}

// True means that the file was inside the document, even if deleting it then failed, which is only
// logged. False means that nothing was touched.
bool KLAssetsManager::deleteFileInDocument(const KLAsset &asset) const
{
    const QString document = folderPrefix(mDocumentPath);
    const QFileInfo file(asset.path());
    const QString canonical = file.canonicalFilePath();
    // The empty prefix of a missing document folder has to be ruled out first, since every path
    // starts with an empty string. The canonical path has its symbolic links resolved, so a link
    // that leads out of the document does not pass.
    if (document.isEmpty() || canonical.isEmpty() || !canonical.startsWith(document) || !file.isFile())
        return false;
    if (!QFile::remove(canonical))
        qCWarning(lcMovieModel) << "Cannot delete" << canonical;
    return true;
}

// The old key and position must be read before setPath, as the key comes from the asset. The last
// of three assets has position 2; once its key is gone two remain, so addAsset appends it, again
// as the last. An asset that was not registered has position -1 and is appended as well.
void KLAssetsManager::renameAsset(const Asset &asset, const QString &path)
{
    if (!asset)
        return;
    const QString old = asset->path();
    const qsizetype position = mAssetKeys.indexOf(old);
    mAssetKeys.removeAll(old);
    if (mAssets.value(old) == asset)
        mAssets.remove(old);
    asset->setPath(path);
    addAsset(asset, position);
}

// An asset already registered under the path is returned as it is, even if its type differs from
// the one asked for.
KLAssetsManager::Asset KLAssetsManager::addAssetWithPath(const QString &path, quint64 type)
{
    if (Asset registered = assetWithPath(path))
        return registered;
    auto asset = std::make_shared<KLAsset>(path, type);
    addAsset(asset);
    return asset;
}

// mDocumentPath must be set before this: with an empty one no path can be formed, and every
// relative asset would be marked as an outside file.
void KLAssetsManager::setRelativeAssetPath()
{
    // Walks a copy of the list, because renameAsset rearranges mAssetKeys during the loop.
    for (const Asset &asset : orderedAssets()) {
        if (!asset->isRelativePath())
            continue;
        if (const std::optional<QString> inDocument = asset->pathInDocument(mDocumentPath)) {
            renameAsset(asset, *inDocument);
        } else {
            qCWarning(lcMovieModel) << "The relative path" << asset->relativePath() << "of" << asset->path()
                                    << "leaves the document; the asset is taken as a file outside it";
            asset->setIsRelativePath(false);
        }
    }
}

KLAssetsManager::Asset KLAssetsManager::assetWithPath(const QString &path) const
{
    return mAssets.value(path);
}

KLAssetsManager::Asset KLAssetsManager::assetWithRelativePath(const QString &relativePath) const
{
    if (relativePath.isEmpty())
        return nullptr;
    const QList<Asset> assets = orderedAssets();
    for (const Asset &asset : assets)
        if (asset->relativePath() == relativePath)
            return asset;
    // Only when no asset matches exactly may a longer stored path match by its end. The leading
    // slash keeps whole components together: "Media/a.mov" matches "/old/Doc/Media/a.mov" but not
    // "/old/MyMedia/a.mov".
    const QString tail = QLatin1Char('/') + relativePath;
    for (const Asset &asset : assets)
        if (asset->relativePath().endsWith(tail))
            return asset;
    return nullptr;
}

QList<KLAssetsManager::Asset> KLAssetsManager::orderedAssets() const
{
    QList<Asset> ordered;
    for (const QString &key : mAssetKeys)
        if (const Asset asset = mAssets.value(key))
            ordered.append(asset);
    return ordered;
}

QList<KLAssetsManager::Asset> KLAssetsManager::assetsWithType(quint64 type) const
{
    QList<Asset> found;
    for (const Asset &asset : orderedAssets())
        if (asset->type() == type)
            found.append(asset);
    return found;
}
