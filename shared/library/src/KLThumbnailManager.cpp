/*
 * Keeps a bounded number of thumbnails in memory by document key. A list orders the keys from
 * recent to old beside the map of images; both change together under one lock.
 */
#include "shared/library/KLThumbnailManager.h"

KLThumbnailManager &KLThumbnailManager::thumbnailManager()
{
    static KLThumbnailManager manager;
    return manager;
}

void KLThumbnailManager::setThumbnailImage(const QImage &image, const QString &documentKey)
{
    if (image.isNull() || documentKey.isEmpty())
        return;
    const std::lock_guard lock(mLock);
    store(image, documentKey);
}

// Takes no lock itself; the callers hold mLock.
void KLThumbnailManager::store(const QImage &image, const QString &documentKey)
{
    // One entry per key: an image is never let go while its key is recent.
    mDocumentNamesArray.removeAll(documentKey);
    // The key's old entry is already gone, so replacing an image in a full cache pushes out no
    // other.
    if (mDocumentNamesArray.size() >= kCapacity)
        mImageDictionary.remove(mDocumentNamesArray.takeLast());
    mDocumentNamesArray.prepend(documentKey);
    mImageDictionary.insert(documentKey, image);
}

QImage KLThumbnailManager::thumbnailForDocumentWithKey(const QString &documentKey)
{
    const std::lock_guard lock(mLock);
    const qsizetype index = mDocumentNamesArray.indexOf(documentKey);
    // Keys near the front stay where they are, which saves reordering on repeated reads. An
    // unknown key has index -1, moves nothing and yields a null image.
    if (index >= kStableEntries)
        mDocumentNamesArray.move(index, 0);
    return mImageDictionary.value(documentKey);
}

void KLThumbnailManager::deleteThumbnailImageForDocumentWithKey(const QString &documentKey)
{
    const std::lock_guard lock(mLock);
    mDocumentNamesArray.removeAll(documentKey);
    mImageDictionary.remove(documentKey);
}

void KLThumbnailManager::replaceDocumentImage(const QString &oldKey, const QString &newKey)
{
    const std::lock_guard lock(mLock);
    const QImage image = mImageDictionary.value(oldKey);
    mDocumentNamesArray.removeAll(oldKey);
    mImageDictionary.remove(oldKey);
    // With an empty new key the old entry is just dropped.
    if (!image.isNull() && !newKey.isEmpty())
        store(image, newKey);
}

QStringList KLThumbnailManager::recentKeys() const
{
    const std::lock_guard lock(mLock);
    return mDocumentNamesArray;
}
