#pragma once

#include <QImage>
#include <QList>
#include <QWidget>

#include <memory>

class KLAsset;

// Told which media a click in a KLMediaListView chose.
class KLMediaListViewDelegate
{
public:
    virtual ~KLMediaListViewDelegate() = default;
    virtual void setNewMovieTo(const std::shared_ptr<KLAsset> &asset) = 0;
};

// A plain grid of media thumbnails on grey, 200 points wide: three a row of
// 60 × 50, 181 points high for up to nine and higher for more, filled row
// after row from the top left. A click on a thumbnail tells the
// delegate its asset (the one at the same place in assetArray()).
class KLMediaListView : public QWidget
{
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeightOfNine = 181;
    static constexpr QSize kThumbnailSize { 60, 50 };

    explicit KLMediaListView(QWidget *parent = nullptr);

    QList<QImage> &mediaArray() { return mMedia; }
    QList<std::shared_ptr<KLAsset>> &assetArray() { return mAssets; }
    void setDelegate(KLMediaListViewDelegate *delegate) { mDelegate = delegate; }

    // Lays the thumbnails out anew and redraws.
    void createMediaThumbnails();
    void updateSizeOfView();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void drawThumbnails();

    QList<QImage> mMedia;
    QList<std::shared_ptr<KLAsset>> mAssets;
    KLMediaListViewDelegate *mDelegate = nullptr;
};
