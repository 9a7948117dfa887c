#include "app/library/KLThumbnailLoader.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/library/KLThumbnailManager.h"

#include "shared/capturedocuments/KLDocumentBundleKeys.h"

#include "platform/graphics/ImageIO.h"

#include <QDir>
#include <QFileInfo>
#include <QRunnable>

#include <algorithm>
#include <cmath>

struct KLThumbnailLoader::Request
{
    int pixelSize = 0;
    std::atomic<bool> cancelled { false };
};

namespace {

// The picture file read reduced to fit the edge, within the limits of every
// picture read from outside.
QImage readReduced(const QString &path, int pixelSize)
{
    return platform::ImageIO::readThumbnail(path, pixelSize).valueOr(QImage());
}

// The first picture of the bundle's thumbnail folder, or, in a bundle saved
// without one (as the helper saves its captures), the document's original
// picture, "Original/<document name>.png"; reduced.
QImage decode(const QString &bundlePath, int pixelSize)
{
    const QDir folder(bundlePath + u'/' + kThumbnailImageFolder);
    const QStringList entries = folder.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    if (!entries.isEmpty())
        return readReduced(folder.filePath(entries.first()), pixelSize);
    return readReduced(bundlePath + u'/' + kOriginalImageFolder + u'/' + QFileInfo(bundlePath).completeBaseName()
                           + QStringLiteral(".png"),
                       pixelSize);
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

int KLThumbnailLoader::pixelSizeFor(QSize box, qreal scale)
{
    const int needed = int(std::ceil(std::max(box.width(), box.height()) * scale));
    for (const int edge : kPixelSizes) {
        if (edge >= needed)
            return edge;
    }
    return kMaxPixelSize;
}

bool KLThumbnailLoader::holds(const QString &documentKey, int pixelSize) const
{
    // A picture another part put into the cache (the not-available one) is
    // whole.
    return !KLThumbnailManager::thumbnailManager().thumbnailForDocumentWithKey(documentKey).isNull()
        && mDecodedEdges.value(documentKey, kMaxPixelSize) >= pixelSize;
}

void KLThumbnailLoader::requestThumbnail(const QString &documentKey, const QString &bundlePath, int pixelSize)
{
    if (documentKey.isEmpty())
        return;
    if (const std::shared_ptr<Request> pending = mPending.value(documentKey)) {
        if (pending->pixelSize >= pixelSize)
            return;
        cancel(documentKey);
    }
    if (holds(documentKey, pixelSize))
        return;
    if (bundlePath.isEmpty()) {
        mDecodedEdges.remove(documentKey);
        KLThumbnailManager::thumbnailManager().setThumbnailImage(KLDocument::notAvailableImage(), documentKey);
        Q_EMIT thumbnailReady(documentKey);
        return;
    }
    auto request = std::make_shared<Request>();
    request->pixelSize = pixelSize;
    // The destructor waits for the running decodes, and a result posted to a
    // loader that is gone is dropped with it.
    QRunnable *task = QRunnable::create([this, request, documentKey, bundlePath] {
        if (request->cancelled)
            return;
        const QImage image = decode(bundlePath, request->pixelSize);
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
    KLThumbnailManager &cache = KLThumbnailManager::thumbnailManager();
    if (image.isNull())
        mDecodedEdges.remove(documentKey);
    else
        mDecodedEdges.insert(documentKey, request->pixelSize);
    cache.setThumbnailImage(image.isNull() ? KLDocument::notAvailableImage() : image, documentKey);
    // The edges of pictures the cache has let go of.
    if (mDecodedEdges.size() > 2 * KLThumbnailManager::kCapacity) {
        const QStringList cached = cache.recentKeys();
        mDecodedEdges.removeIf([&](const auto &edge) { return !cached.contains(edge.key()); });
    }
    Q_EMIT thumbnailReady(documentKey);
}
