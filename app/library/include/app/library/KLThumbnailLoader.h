#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <memory>

// Decodes document thumbnails off the main thread. Each request runs once
// per document key at a time; a cancelled request skips the decoding when its
// turn comes, or drops the picture when it was decoding already. Finished pictures go
// into the process's thumbnail cache (KLThumbnailManager) and are announced
// on the main thread. Main thread, except the decoding.
class KLThumbnailLoader : public QObject
{
    Q_OBJECT

public:
    // The edges in pixels the pictures are decoded at: the smallest that
    // covers the cells showing them, so that small cells keep small pictures
    // in the cache (a 512-pixel screenshot's is 0.6 MiB, a 128-pixel one's
    // 36 KiB).
    static constexpr int kPixelSizes[] = { 128, 256, 512 };
    static constexpr int kMaxPixelSize = 512;

    explicit KLThumbnailLoader(QObject *parent = nullptr);
    ~KLThumbnailLoader() override;

    // The edge to decode at for pictures shown within a box of the size (a
    // cell's picture box) on a screen of the scale.
    static int pixelSizeFor(QSize box, qreal scale);
    // Starts decoding the first picture of the bundle's "Thumbnail" folder
    // to fit the edge (one of kPixelSizes), unless the cache holds the key's
    // picture decoded at that edge or a larger one, or it is on its way so;
    // a picture on its way at a smaller edge is decoded again at this one.
    // An empty path, or a bundle without a readable thumbnail, gives the
    // not-available picture.
    void requestThumbnail(const QString &documentKey, const QString &bundlePath, int pixelSize = kMaxPixelSize);
    void cancel(const QString &documentKey);
    // Cancels every request whose key is not among the keys.
    void retainOnly(const QSet<QString> &documentKeys);
    qsizetype pendingCount() const { return mPending.size(); }
    // Waits for the running decodes (tests, shutdown).
    void waitForDone() { mPool.waitForDone(); }

Q_SIGNALS:
    void thumbnailReady(const QString &documentKey);

private:
    struct Request;
    bool holds(const QString &documentKey, int pixelSize) const;
    void finish(const QString &documentKey, const std::shared_ptr<Request> &request, const QImage &image);

    QThreadPool mPool;
    QHash<QString, std::shared_ptr<Request>> mPending;
    // The edge each cached picture this loader decoded was decoded at (a
    // picture of a smaller source is smaller than its edge).
    QHash<QString, int> mDecodedEdges;
};
