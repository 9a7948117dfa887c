/*
 * Loads images by path in the background and shares each result among the observers registered for
 * that path. A registration makes or joins a cache entry, which counts its observers and remembers
 * the load under way; a request is queued only if the entry has neither image nor load. The
 * finished load stores the image and calls the observers, while a failed or cancelled one drops
 * the entry without calling them. The cache has no lock, so it belongs to the main thread.
 */
#include "shared/movierender/KLImageGenerationPool.h"

#include "shared/movierender/KLImageGenerationRequest.h"

#include "QFRequest/QFRequestCallback.h"
#include "QFRequest/QFRequestOperation.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/OperationQueue.h"

KLImageGenerationPool::KLImageGenerationPool()
    : QFRequestDelegate(kPerformReport | kErrorReport | kCancelReport),
      mImageGenerationQueue(std::make_unique<platform::OperationQueue>(QStringLiteral("Images on video")))
{
}

KLImageGenerationPool::~KLImageGenerationPool() = default;

void KLImageGenerationPool::setMaxConcurrentLoads(int loads)
{
    mImageGenerationQueue->setMaxConcurrentOperationCount(loads);
}

KLImageGenerationPool::Registration KLImageGenerationPool::generateImageCacheForPath(const QString &path, Callback callback)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    Registration registration;
    if (path.isEmpty())
        return registration;
    KLImageCache &entry = mImageCache[path];
    // Without a callback the path is loaded ahead of need: the entry exists, but its count stays
    // as it was and there is no observer to clean up.
    if (callback) {
        ++entry.imageRequestRetainCount;
        registration.observer = std::make_shared<KLImageGenerationObserver>(KLImageGenerationObserver { path, std::move(callback) });
        entry.observers.append(registration.observer);
    }
    // The new request is only prepared here; processRequest records it in the entry and starts it.
    // Until then another registration of the path would prepare one more.
    if (entry.image.isNull() && !entry.imageRequest) {
        registration.newRequest = std::make_shared<KLImageGenerationRequest>();
        registration.newRequest->setImagePath(path);
        registration.newRequest->setInvokeCompletionInMainThread(true);
        // The weak reference needs the pool to be owned by a shared_ptr; otherwise it is empty and
        // no report reaches the pool.
        registration.newRequest->setDelegate(weak_from_this());
    }
    // Points into the cache, so use it before an entry is added or removed.
    registration.entry = &entry;
    return registration;
}

std::shared_ptr<KLImageGenerationObserver> KLImageGenerationPool::generateImageFromPath(const QString &path, Callback callback)
{
    const Registration registration = generateImageCacheForPath(path, std::move(callback));
    if (registration.entry && !registration.entry->image.isNull()) {
        // An image already cached is delivered at once, before the caller has received its
        // observer.
        if (registration.observer)
            registration.observer->callback(registration.entry->image);
    } else if (registration.newRequest) {
        processRequest(registration.newRequest);
    }
    return registration.observer;
}

void KLImageGenerationPool::processRequest(const std::shared_ptr<KLImageGenerationRequest> &request)
{
    const auto entry = mImageCache.find(request->imagePath());
    if (entry == mImageCache.end())
        return;
    // Recorded before queueing, because storeResponse and loadEnded accept only the request the
    // entry names.
    entry->imageRequest = request;
    ++mStartedLoads;
    mImageGenerationQueue->addOperation(std::make_shared<QFRequestOperation>(request));
}

void KLImageGenerationPool::cleanupImageGeneration(const std::shared_ptr<KLImageGenerationObserver> &observer)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    if (!observer)
        return;
    const auto entry = mImageCache.find(observer->imagePath);
    if (entry == mImageCache.end())
        return;
    // Each call lowers the count, so pass an observer once only. With two observers the first call
    // leaves 1 and keeps the entry; the second reaches 0 and drops it, cancelling a load still
    // running.
    --entry->imageRequestRetainCount;
    entry->observers.removeOne(observer);
    if (entry->imageRequestRetainCount < 1)
        cleanup(observer->imagePath);
}

void KLImageGenerationPool::cleanup(const QString &path)
{
    const auto entry = mImageCache.find(path);
    if (entry == mImageCache.end())
        return;
    // Held here because erasing the entry releases its reference. The entry goes before the
    // cancelling, so the didCancel that follows finds nothing to drop.
    const std::shared_ptr<KLImageGenerationRequest> loading = entry->imageRequest;
    mImageCache.erase(entry);
    if (loading)
        loading->cancelRequest();
}

KLImageGenerationPool::Observers KLImageGenerationPool::storeResponse(const QImage &image,
                                                                      const std::shared_ptr<KLImageGenerationRequest> &request)
{
    const auto entry = mImageCache.find(request->imagePath());
    // A late answer from a load whose entry was dropped or made anew is ignored, so it cannot
    // replace the newer request's result.
    if (entry == mImageCache.end() || entry->imageRequest != request)
        return {};
    entry->image = image;
    // A callback may register or clean up: the observers of the moment are called.
    const Observers observers = entry->observers;
    removeRequest(request);
    return observers;
}

void KLImageGenerationPool::cacheResponse(const QImage &image, const std::shared_ptr<KLImageGenerationRequest> &request)
{
    // The entry already holds the image and no request by now, so a callback that registers the
    // same path is served from the cache.
    for (const std::shared_ptr<KLImageGenerationObserver> &observer : storeResponse(image, request))
        observer->callback(image);
}

void KLImageGenerationPool::removeRequest(const std::shared_ptr<KLImageGenerationRequest> &request)
{
    const auto entry = mImageCache.find(request->imagePath());
    if (entry != mImageCache.end() && entry->imageRequest == request)
        entry->imageRequest.reset();
}

void KLImageGenerationPool::imageArrived(const QImage &image, const std::shared_ptr<KLImageGenerationRequest> &request)
{
    cacheResponse(image, request);
}

void KLImageGenerationPool::didPerformWithInfo(const std::shared_ptr<QFRequestCallback> &callback,
                                               const std::shared_ptr<QFRequestProtocol> &request)
{
    const auto load = std::dynamic_pointer_cast<KLImageGenerationRequest>(request);
    const QImage image = callback && callback->successInfo ? callback->successInfo->value(KLImageGenerationRequest::kImageKey).value<QImage>()
                                                           : QImage();
    if (load && !image.isNull())
        imageArrived(image, load);
}

void KLImageGenerationPool::didErrorOccurred(const std::shared_ptr<QFRequestCallback> &,
                                             const std::shared_ptr<QFRequestProtocol> &request)
{
    if (const auto load = std::dynamic_pointer_cast<KLImageGenerationRequest>(request))
        loadEnded(load);
}

void KLImageGenerationPool::didCancel(const std::shared_ptr<QFRequestCallback> &, const std::shared_ptr<QFRequestProtocol> &request)
{
    if (const auto load = std::dynamic_pointer_cast<KLImageGenerationRequest>(request))
        loadEnded(load);
}

// A failed or cancelled load drops its entry, unless a newer registration
// of the path made the entry anew since.
void KLImageGenerationPool::loadEnded(const std::shared_ptr<KLImageGenerationRequest> &request)
{
    const auto entry = mImageCache.find(request->imagePath());
    if (entry == mImageCache.end() || entry->imageRequest != request)
        return;
    entry->imageRequest.reset(); // over: nothing left to cancel
    // With the entry gone, the next registration of the path starts a fresh load.
    cleanup(request->imagePath());
}
