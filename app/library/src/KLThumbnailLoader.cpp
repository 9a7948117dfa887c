#include "app/library/KLThumbnailLoader.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/library/KLThumbnailManager.h"

#include "shared/capturedocuments/KLDocumentBundleKeys.h"

#include "platform/graphics/ImageIO.h"

#include <QDir>
#include <QFileInfo>
#include <QRunnable>

struct KLThumbnailLoader::Request
{
    std::atomic<bool> cancelled { false };
};

namespace {

// The picture file read reduced to the largest thumbnail size, within the
// limits of every picture read from outside.
QImage readReduced(const QString &path)
{
    return platform::ImageIO::readThumbnail(path, KLThumbnailLoader::kMaxPixelSize).valueOr(QImage());
}

// The first picture of the bundle's thumbnail folder, or, in a bundle saved
// without one (as the helper saves its captures), the document's original
// picture, "Original/<document name>.png"; reduced.
QImage decode(const QString &bundlePath)
{
    const QDir folder(bundlePath + u'/' + kThumbnailImageFolder);
    const QStringList entries = folder.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    if (!entries.isEmpty())
        return readReduced(folder.filePath(entries.first()));
    return readReduced(bundlePath + u'/' + kOriginalImageFolder + u'/' + QFileInfo(bundlePath).completeBaseName()
                       + QStringLiteral(".png"));
}

} // namespace

KLThumbnailLoader::KLThumbnailLoader(QObject *parent) : QObject(parent)
{
    mPool.setMaxThreadCount(2);
}

KLThumbnailLoader::~KLThumbnailLoader()
{
    for (const std::shared_ptr<Request> &request : std::as_const(mPending))
        request->cancelled = true;
    mPool.clear();
    mPool.waitForDone();
}

void KLThumbnailLoader::requestThumbnail(const QString &documentKey, const QString &bundlePath)
{
    if (documentKey.isEmpty() || mPending.contains(documentKey))
        return;
    if (!KLThumbnailManager::thumbnailManager().thumbnailForDocumentWithKey(documentKey).isNull())
        return;
    if (bundlePath.isEmpty()) {
        KLThumbnailManager::thumbnailManager().setThumbnailImage(KLDocument::notAvailableImage(), documentKey);
        Q_EMIT thumbnailReady(documentKey);
        return;
    }
    auto request = std::make_shared<Request>();
    // The destructor waits for the running decodes, and a result posted to a
    // loader that is gone is dropped with it.
    QRunnable *task = QRunnable::create([this, request, documentKey, bundlePath] {
        if (request->cancelled)
            return;
        const QImage image = decode(bundlePath);
        if (request->cancelled)
            return;
        QMetaObject::invokeMethod(
            this, [this, request, documentKey, image] { finish(documentKey, request, image); }, Qt::QueuedConnection);
    });
    mPending.insert(documentKey, request);
    mPool.start(task);
}

void KLThumbnailLoader::cancel(const QString &documentKey)
{
    const std::shared_ptr<Request> request = mPending.take(documentKey);
    if (!request)
        return;
    // A queued decode that was cancelled ends at once when its turn comes.
    request->cancelled = true;
}

void KLThumbnailLoader::retainOnly(const QSet<QString> &documentKeys)
{
    const QStringList pending = mPending.keys();
    for (const QString &key : pending) {
        if (!documentKeys.contains(key))
            cancel(key);
    }
}

void KLThumbnailLoader::finish(const QString &documentKey, const std::shared_ptr<Request> &request,
                               const QImage &image)
{
    if (request->cancelled || mPending.value(documentKey) != request)
        return;
    mPending.remove(documentKey);
    KLThumbnailManager::thumbnailManager().setThumbnailImage(image.isNull() ? KLDocument::notAvailableImage() : image,
                                                             documentKey);
    Q_EMIT thumbnailReady(documentKey);
}
