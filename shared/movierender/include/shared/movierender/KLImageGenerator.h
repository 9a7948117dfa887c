#pragma once

#include <QSize>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

class KLAsset;

// The thumbnail file of an image asset: a PNG of the picture fitted into
// 640 × 480 (smaller pictures enlarged), written on the generator's own
// thread, one job after another. A JPEG larger than that is decoded at a
// reduced size. A thumbnail already on disk is kept unless it is older
// than its picture. The completion runs on the thread that ran the job.
class KLImageGenerator
{
public:
    static constexpr QSize kThumbnailSize { 640, 480 };
    using CompletionHandler = std::function<void(bool written)>;

    KLImageGenerator();
    ~KLImageGenerator();
    KLImageGenerator(const KLImageGenerator &) = delete;
    KLImageGenerator &operator=(const KLImageGenerator &) = delete;

    std::shared_ptr<KLAsset> asset() const { return mAsset.lock(); }
    void setAsset(const std::shared_ptr<KLAsset> &asset) { mAsset = asset; }

    // From the main thread the job is queued; from any other it runs at once.
    void generateImage(const QString &thumbnailPath, CompletionHandler completion);
    // Jobs that have not started report failure; the asset is let go.
    void cleanUP();

    // The job itself: whether the thumbnail of the picture at `imagePath`
    // is at `thumbnailPath` afterwards.
    static bool writeThumbnail(const QString &imagePath, const QString &thumbnailPath);

private:
    std::weak_ptr<KLAsset> mAsset;
    std::shared_ptr<std::atomic<bool>> mCancelled = std::make_shared<std::atomic<bool>>(false);
    QThreadPool mQueue;
};
