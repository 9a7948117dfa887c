/*
 * Brings a picture into the movie's document: copies it into the originals folder unless it is
 * already there, records it as an asset with a path relative to the document, then sees that its
 * thumbnail is up to date. A missing or outdated thumbnail is made by a generator, whose answer is
 * handed back to the main thread. The completion therefore runs before the call returns after a
 * failed copy or with a current thumbnail, and later otherwise. Removal of assets uses the same
 * two naming helpers.
 */
#include "shared/movierender/KLAssetAddAction.h"

#include "shared/movierender/KLImageGenerator.h"

#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAssetsManager.h"

#include "shared/utilities/NSStringMD5Encode.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileUtilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

platform::Error assetCopyError(const QString &source, const QString &destination, const QString &reason)
{
    return platform::Error(QStringLiteral("pixmosa.shared.movierender.assets"), 1,
                           { { platform::kLocalizedDescriptionKey,
                               QStringLiteral("The picture “%1” could not be copied into the movie.").arg(QFileInfo(source).fileName()) },
                             { platform::kLocalizedFailureReasonKey, reason },
                             { platform::kFilePathErrorKey, destination } });
}

} // namespace

KLAssetAddAction::KLAssetAddAction() = default;

KLAssetAddAction::~KLAssetAddAction() = default;

// With "a.png" taken, tries "a Copy.png", then "a Copy 1.png", "a Copy 2.png" and so on. The name
// is found free, not reserved; a folder that does not exist gives the name back unchanged.
QString KLAssetAddAction::freeFileName(const QString &folder, const QString &fileName)
{
    const QDir directory(folder);
    if (!directory.exists(fileName))
        return fileName;
    // Only the last suffix counts as the extension: "a.tar.gz" becomes "a.tar Copy.gz".
    const QFileInfo name(fileName);
    const QString base = name.completeBaseName();
    const QString extension = name.suffix().isEmpty() ? QString() : u'.' + name.suffix();
    QString candidate = base + QStringLiteral(" Copy") + extension;
    for (qint64 number = 1; directory.exists(candidate); ++number)
        candidate = QStringLiteral("%1 Copy %2").arg(base).arg(number) + extension;
    return candidate;
}

QString KLAssetAddAction::thumbnailPath(const QString &documentPath, const QString &imagePath)
{
    const QDir images(QDir(documentPath).filePath(kOriginalFolder));
    const QDir thumbnails(images.filePath(kThumbnailFolder));
    const QFileInfo picture(imagePath);
    if (picture.absoluteDir() == images)
        return thumbnails.filePath(picture.fileName());
    // Pictures elsewhere may share a file name, so a hash of the whole path goes in front;
    // cleaning the path first lets "/x/./a.png" and "/x/a.png" give one thumbnail.
    const QString wholePath = QDir::cleanPath(picture.absoluteFilePath());
    return thumbnails.filePath(NSStringMD5Encode::MD5String(wholePath) + u'-' + picture.fileName());
}

void KLAssetAddAction::executeAddAsset(KLAssetsManager &assets, const QString &sourcePath, const QString &wantedPath,
                                       std::function<void()> documentChanged, CompletionHandler completion)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    const QString images = QDir(assets.documentPath()).filePath(kOriginalFolder);
    const bool inside = QFileInfo(sourcePath).absoluteDir() == QDir(images);
    // A picture from outside gets a free name, so it cannot land on another picture's file; one
    // already inside keeps the wanted name, and no copy is made when that file exists.
    const QString fileName = inside ? QFileInfo(wantedPath).fileName() : freeFileName(images, QFileInfo(wantedPath).fileName());
    const QString destination = QDir(images).filePath(fileName);
    if (!QFileInfo::exists(destination)) {
        QDir().mkpath(images);
        QFile source(sourcePath);
        if (!source.copy(destination)) {
            completion(assetCopyError(sourcePath, destination, source.errorString()));
            return;
        }
    }
    const QString relative = kOriginalFolder + u'/' + fileName;
    // An asset known by the source path is kept and pointed at the copy; failing that, one already
    // at the destination is reused. Only a newly added asset reports the document as changed.
    std::shared_ptr<KLAsset> asset = assets.assetWithPath(sourcePath);
    if (asset) {
        asset->setRelativePath(relative);
        asset->setIsRelativePath(true);
        assets.renameAsset(asset, destination);
    } else if (!(asset = assets.assetWithPath(destination))) {
        asset = assets.addAssetWithPath(destination, KLAsset::kImageAsset);
        asset->setIsRelativePath(true);
        asset->setRelativePath(relative);
        if (documentChanged)
            documentChanged();
    }
    const QString thumbnail = thumbnailPath(assets.documentPath(), asset->path());
    if (QFileInfo::exists(thumbnail) && QFileInfo(thumbnail).lastModified() >= QFileInfo(asset->path()).lastModified()) {
        completion(asset);
        return;
    }
    // Each picture has a generator of its own while its thumbnail is made.
    KLImageGenerator *generator = mImageGenerators.emplace_back(std::make_unique<KLImageGenerator>()).get();
    generator->setAsset(asset);
    QObject *context = QCoreApplication::instance();
    // The answer can arrive after this action is gone, so it holds mAlive weakly and checks it
    // before touching a member.
    const std::weak_ptr<bool> alive = mAlive;
    generator->generateImage(thumbnail, [this, alive, context, asset, completion, generator](bool written) {
        // Removing the generator destroys its thread pool, which waits for running jobs; done
        // within the job itself, it would wait for itself.
        QMetaObject::invokeMethod(context, [this, alive, asset, completion, written, generator] {
            // An action let go meanwhile tells nobody.
            if (alive.expired())
                return;
            mImageGenerators.remove_if([generator](const std::unique_ptr<KLImageGenerator> &each) { return each.get() == generator; });
            if (written)
                completion(asset);
        });
    });
}
