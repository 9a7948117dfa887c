#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <mutex>

// A process-wide cache of document thumbnails by document key. It keeps at
// most kCapacity images and lets the least recently stored or asked one go
// first; reads of the kStableEntries most recent keys leave the order alone.
// Any thread may call any operation.
class KLThumbnailManager
{
public:
    static constexpr qsizetype kCapacity = 151;
    static constexpr qsizetype kStableEntries = 76;

    static KLThumbnailManager &thumbnailManager();
    KLThumbnailManager() = default;
    KLThumbnailManager(const KLThumbnailManager &) = delete;
    KLThumbnailManager &operator=(const KLThumbnailManager &) = delete;

    // Nothing for a null image or an empty key.
    void setThumbnailImage(const QImage &image, const QString &documentKey);
    // A null image when none is cached.
    QImage thumbnailForDocumentWithKey(const QString &documentKey);
    void deleteThumbnailImageForDocumentWithKey(const QString &documentKey);
    // Moves the image cached under the old key to the new one.
    void replaceDocumentImage(const QString &oldKey, const QString &newKey);
    // The keys, most recent first.
    QStringList recentKeys() const;

private:
    void store(const QImage &image, const QString &documentKey);

    mutable std::mutex mLock;
    QStringList mDocumentNamesArray;
    QHash<QString, QImage> mImageDictionary;
};
