#pragma once

#include "shared/movie/KLAsset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The assets of one movie, by path, in the order they were added; a rename
// keeps an asset's place.
//
// Files. Removing a relative asset deletes its file, but only a file whose
// real path (links resolved) lies inside the document folder; any other is
// left where it is and the refusal logged. The document folder is set by the
// document that owns the movie.
//
// Used on the main thread and on the thread that reads or writes the
// document, never by both at once.
class KLAssetsManager
{
public:
    using Asset = std::shared_ptr<KLAsset>;

    KLAssetsManager() = default;
    KLAssetsManager(const KLAssetsManager &) = delete;
    KLAssetsManager &operator=(const KLAssetsManager &) = delete;

    QString documentPath() const { return mDocumentPath; }
    void setDocumentPath(const QString &path) { mDocumentPath = path; }

    // Appends the asset under its path; nothing when one is registered there.
    void addAsset(const Asset &asset);
    // The same, at the index; a negative index or one at or beyond the end appends.
    void addAsset(const Asset &asset, qsizetype index);
    // Unregisters the asset; the file of a relative one is deleted as above.
    void removeAsset(const Asset &asset);
    // Moves the asset to the path where it stood; when another asset is
    // registered under that path, the moved one is not registered again.
    void renameAsset(const Asset &asset, const QString &path);
    // The registered asset of the path, or a new one (relative, without
    // relative path: the caller sets both) added for it. A registered asset
    // without media opens it again on its next use.
    Asset addAssetWithPath(const QString &path, quint64 type);
    // Every relative asset whose relative path stays inside the document
    // moves to the document folder joined with it; one whose relative path
    // would leave the folder becomes an asset outside the document.
    void setRelativeAssetPath();

    Asset assetWithPath(const QString &path) const;
    // The asset of that relative path; else the first, in order, whose
    // relative path ends in it as whole components ("Clip.mov" finds
    // "Original/Clip.mov" but not "Original/OldClip.mov").
    Asset assetWithRelativePath(const QString &relativePath) const;
    QList<Asset> orderedAssets() const;
    QList<Asset> assetsWithType(quint64 type) const;
    QStringList assetKeys() const { return mAssetKeys; }

private:
    bool deleteFileInDocument(const KLAsset &asset) const;

    QHash<QString, Asset> mAssets;
    QStringList mAssetKeys;
    QString mDocumentPath;
};
