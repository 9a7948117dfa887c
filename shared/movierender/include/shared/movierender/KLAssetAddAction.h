#pragma once

#include "platform/foundation/Error.h"

#include <QString>

#include <functional>
#include <list>
#include <memory>

class KLAsset;
class KLAssetsManager;
class KLImageGenerator;

// Puts a picture into a movie document: the file copied into its "Original"
// folder (a name already taken there becomes "<name> Copy", then "<name>
// Copy 1" and on), registered as an image asset (type 2) with its path
// relative to the document, and its thumbnail made in "Original/Thumbnail".
// A copy that fails registers nothing and is reported. Main thread; the
// completion runs on the main thread once the thumbnail exists (or with
// the failure), for each picture of pictures added one after another.
class KLAssetAddAction
{
public:
    using CompletionHandler = std::function<void(const platform::Result<std::shared_ptr<KLAsset>> &asset)>;

    static inline const QString kOriginalFolder = QStringLiteral("Original");
    static inline const QString kThumbnailFolder = QStringLiteral("Thumbnail");

    KLAssetAddAction();
    ~KLAssetAddAction();

    // `documentChanged` runs when a new asset was registered (the next save
    // writes the document in full).
    void executeAddAsset(KLAssetsManager &assets, const QString &sourcePath, const QString &wantedPath,
                         std::function<void()> documentChanged, CompletionHandler completion);

    // The first free name in the folder for the file name: itself, then
    // "<base> Copy.<ext>", "<base> Copy 1.<ext>" and so on.
    static QString freeFileName(const QString &folder, const QString &fileName);

    // Where the document keeps the thumbnail of a picture: in "Thumbnail"
    // beside it, under its own name, for a picture in the "Original" folder
    // (where the renderer looks for it); in that same folder under a name
    // made from its whole path for a picture referenced where it lies, so
    // that pictures of one name in different folders each have their own.
    static QString thumbnailPath(const QString &documentPath, const QString &imagePath);

private:
    std::list<std::unique_ptr<KLImageGenerator>> mImageGenerators;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
