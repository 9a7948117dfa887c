#pragma once

#include "shared/movierender/KLImageGenerationPool.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QStringList>

// The loads asked for together for one play position, delivered together.
struct KLBatchProcess
{
    QList<std::shared_ptr<KLImageGenerationRequest>> requests; // still part of the batch
    QHash<QString, QImage> responses;
};

// The image pool of the video's annotations, with batches: the pictures
// asked for in one call reach the cache and their observers in one turn,
// once the last of them has loaded or failed (a failure no longer holds
// back the others). The video overlay owns one for its views. Main thread.
class KLMovieImageGenerationPool : public KLImageGenerationPool
{
public:
    // One batch of the paths neither loaded nor loading (each once).
    void generateImagesFromPaths(const QStringList &paths);
    qsizetype batchCount() const { return mBatchProcesses.size(); }

protected:
    void cleanup(const QString &path) override;
    void removeRequest(const std::shared_ptr<KLImageGenerationRequest> &request) override;
    void imageArrived(const QImage &image, const std::shared_ptr<KLImageGenerationRequest> &request) override;
    void loadEnded(const std::shared_ptr<KLImageGenerationRequest> &request) override;

private:
    // Hands a batch whose every remaining load has answered to the cache.
    void deliverIfComplete(const std::shared_ptr<KLBatchProcess> &batch);
    void leaveBatch(const std::shared_ptr<KLImageGenerationRequest> &request);

    QList<std::shared_ptr<KLBatchProcess>> mBatchProcesses;
    QHash<QString, std::shared_ptr<KLBatchProcess>> mBatchProcessMapping;
};
