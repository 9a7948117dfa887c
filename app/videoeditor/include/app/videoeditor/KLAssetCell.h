#pragma once

#include <QImage>
#include <QPointer>
#include <QString>

#include <memory>

class KLAsset;
class QAbstractItemView;

// One item of a media browser, standing for one media asset of a movie: its
// title, its identity and its picture. Images are shown from their files at
// the item's size, sounds by their file type's icon, videos by a still of
// their first frame, made once off the main thread and at most 90 × 90
// pixels; an item whose file is missing shows "MediaFileMissing", and a
// video's identity then changes, so that a browser draws it anew when the
// file comes or goes. Main thread.
class KLAssetCell : public std::enable_shared_from_this<KLAssetCell>
{
public:
    // The picture's side in points, and in pixels at most.
    static constexpr int kPictureSide = 45;
    static constexpr int kLargestStill = 90;
    static inline const QString kMissingImageName = QStringLiteral("MediaFileMissing");

    explicit KLAssetCell(const std::shared_ptr<KLAsset> &asset);

    std::shared_ptr<KLAsset> asset() const { return mAsset.lock(); }
    // The browser redrawn when a still arrives.
    void setViewLayer(QAbstractItemView *view) { mViewLayer = view; }

    // The file's name without its extension.
    QString imageTitle() const;
    QString imageUID() const;
    bool isSelectable() const { return true; }
    // The picture at the scale of the screen it shows on; null while a
    // still is being made (asked for at the first call).
    QImage imageRepresentation(qreal devicePixelRatio);

private:
    bool fileExists() const;
    void requestPicture(int pixels);

    std::weak_ptr<KLAsset> mAsset;
    QPointer<QAbstractItemView> mViewLayer;
    QImage mThumbnail;
    bool mRequested = false;
};
