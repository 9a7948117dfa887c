/*
 * Loads images in groups and tells a group's observers together, once its last outstanding image
 * has arrived. Requests started by one call share a batch, which is found again through the image
 * path; an image whose request is in no batch is cached on its own. Arrivals fill the batch, while
 * failures, removals and cleanups shrink it.
 */
#include "shared/movierender/KLMovieImageGenerationPool.h"

#include "shared/movierender/KLImageGenerationRequest.h"

void KLMovieImageGenerationPool::generateImagesFromPaths(const QStringList &paths)
{
    auto batch = std::make_shared<KLBatchProcess>();
    for (const QString &path : paths) {
        const Registration registration = generateImageCacheForPath(path, {});
        // Paths without a new request stay out of the batch, so it waits only for loads started
        // here: with five paths and two new requests, two responses complete it.
        if (!registration.newRequest)
            continue;
        batch->requests.append(registration.newRequest);
        // Mapped before the load starts, because imageArrived finds the batch by this path.
        mBatchProcessMapping.insert(path, batch);
        processRequest(registration.newRequest);
    }
    if (!batch->requests.isEmpty())
        mBatchProcesses.append(batch);
}

void KLMovieImageGenerationPool::imageArrived(const QImage &image, const std::shared_ptr<KLImageGenerationRequest> &request)
{
    const std::shared_ptr<KLBatchProcess> batch = mBatchProcessMapping.value(request->imagePath());
    // The path alone is not enough: the batch mapped to it must also hold this very request.
    if (!batch || !batch->requests.contains(request)) {
        cacheResponse(image, request);
        return;
    }
    batch->responses.insert(request->imagePath(), image);
    deliverIfComplete(batch);
}

void KLMovieImageGenerationPool::deliverIfComplete(const std::shared_ptr<KLBatchProcess> &batch)
{
    if (batch->responses.size() < batch->requests.size())
        return;
    // Every picture into the cache first, then their observers.
    const QList<std::shared_ptr<KLImageGenerationRequest>> requests = batch->requests;
    // removeRequest edits both containers, so the copies keep the loop valid should it run while
    // responses are stored.
    const QHash<QString, QImage> responses = batch->responses;
    QList<std::pair<QImage, Observers>> calls;
    for (const std::shared_ptr<KLImageGenerationRequest> &request : requests) {
        const QImage image = responses.value(request->imagePath());
        calls.append({ image, storeResponse(image, request) });
    }
    // Dropped before the observers run, so a callback that asks for more images no longer meets
    // this batch in the list.
    mBatchProcesses.removeOne(batch);
    for (const auto &[image, observers] : calls)
        for (const std::shared_ptr<KLImageGenerationObserver> &observer : observers)
            observer->callback(image);
}

void KLMovieImageGenerationPool::removeRequest(const std::shared_ptr<KLImageGenerationRequest> &request)
{
    if (const std::shared_ptr<KLBatchProcess> batch = mBatchProcessMapping.value(request->imagePath())) {
        batch->requests.removeOne(request);
        batch->responses.remove(request->imagePath());
        mBatchProcessMapping.remove(request->imagePath());
    }
    KLImageGenerationPool::removeRequest(request);
}

// A failed or cancelled load leaves its batch; when the others have all
// answered, they are delivered now.
void KLMovieImageGenerationPool::loadEnded(const std::shared_ptr<KLImageGenerationRequest> &request)
{
    // Read first, since leaveBatch removes the mapping through which the batch is found.
    const std::shared_ptr<KLBatchProcess> batch = mBatchProcessMapping.value(request->imagePath());
    KLImageGenerationPool::loadEnded(request);
    leaveBatch(request);
    if (batch && batch->requests.isEmpty())
        mBatchProcesses.removeOne(batch);
    else if (batch)
        deliverIfComplete(batch);
}

void KLMovieImageGenerationPool::cleanup(const QString &path)
{
    // The request is read from the cache entry before the base class cleans up the path.
    const std::shared_ptr<KLImageGenerationRequest> loading = imageCache().value(path).imageRequest;
    if (loading)
        leaveBatch(loading);
    KLImageGenerationPool::cleanup(path);
}

void KLMovieImageGenerationPool::leaveBatch(const std::shared_ptr<KLImageGenerationRequest> &request)
{
    const std::shared_ptr<KLBatchProcess> batch = mBatchProcessMapping.value(request->imagePath());
    if (!batch || !batch->requests.contains(request))
        return;
    batch->requests.removeOne(request);
    batch->responses.remove(request->imagePath());
    mBatchProcessMapping.remove(request->imagePath());
    if (batch->requests.isEmpty())
        mBatchProcesses.removeOne(batch);
}
