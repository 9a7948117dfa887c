#pragma once

#include "QFRequest/QFRequestDelegate.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class KLImageGenerationRequest;

namespace platform {
class OperationQueue;
}

// One registration for the picture of a file, kept by whoever registered.
struct KLImageGenerationObserver
{
    QString imagePath;
    std::function<void(const QImage &image)> callback;
};

// The pool's entry for one file.
struct KLImageCache
{
    QImage image;
    qint64 imageRequestRetainCount = 0;
    QList<std::shared_ptr<KLImageGenerationObserver>> observers;
    std::shared_ptr<KLImageGenerationRequest> imageRequest; // the load in flight
};

// The pictures of image annotations on videos, each file loaded once on a
// background queue and kept while someone observes it; every observer is
// called on the main thread, in the order they registered. A file that
// cannot be read drops its entry without a call. Main thread.
class KLImageGenerationPool : public QFRequestDelegate, public std::enable_shared_from_this<KLImageGenerationPool>
{
public:
    using Callback = std::function<void(const QImage &image)>;

    KLImageGenerationPool();
    ~KLImageGenerationPool() override;

    // An observer for the caller to keep and clean up. With the picture
    // cached the callback runs before this returns.
    std::shared_ptr<KLImageGenerationObserver> generateImageFromPath(const QString &path, Callback callback);
    void cleanupImageGeneration(const std::shared_ptr<KLImageGenerationObserver> &observer);
    const QHash<QString, KLImageCache> &imageCache() const { return mImageCache; }
    // How many files load at once; several by default.
    void setMaxConcurrentLoads(int loads);
    // How many loads were started (tests).
    int startedLoads() const { return mStartedLoads; }

    void didPerformWithInfo(const std::shared_ptr<QFRequestCallback> &callback,
                            const std::shared_ptr<QFRequestProtocol> &request) override;
    void didErrorOccurred(const std::shared_ptr<QFRequestCallback> &callback,
                          const std::shared_ptr<QFRequestProtocol> &request) override;
    void didCancel(const std::shared_ptr<QFRequestCallback> &callback, const std::shared_ptr<QFRequestProtocol> &request) override;

protected:
    struct Registration
    {
        std::shared_ptr<KLImageGenerationRequest> newRequest;
        std::shared_ptr<KLImageGenerationObserver> observer;
        KLImageCache *entry = nullptr;
    };
    // The entry of the path, made when needed, the callback's observer
    // added; a new request (not started) when the file is neither loaded
    // nor loading.
    Registration generateImageCacheForPath(const QString &path, Callback callback);
    void processRequest(const std::shared_ptr<KLImageGenerationRequest> &request);
    using Observers = QList<std::shared_ptr<KLImageGenerationObserver>>;
    // The picture into the request's entry, the load over; the observers to call.
    Observers storeResponse(const QImage &image, const std::shared_ptr<KLImageGenerationRequest> &request);
    void cacheResponse(const QImage &image, const std::shared_ptr<KLImageGenerationRequest> &request);
    virtual void cleanup(const QString &path);
    virtual void removeRequest(const std::shared_ptr<KLImageGenerationRequest> &request);
    virtual void imageArrived(const QImage &image, const std::shared_ptr<KLImageGenerationRequest> &request);
    virtual void loadEnded(const std::shared_ptr<KLImageGenerationRequest> &request);

private:
    QHash<QString, KLImageCache> mImageCache;
    std::unique_ptr<platform::OperationQueue> mImageGenerationQueue;
    int mStartedLoads = 0;
};
