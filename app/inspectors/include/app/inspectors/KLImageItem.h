#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <atomic>
#include <memory>

class KLBorderedContainerView;
class QLabel;

// One picture of the image panel's asset browser: the asset's thumbnail
// with its title, bordered while selected. A thumbnail that does not exist
// yet is made in the background (the asset's picture fitted into 640 × 480,
// written as PNG) and shown when ready; until then, or when making it
// failed, a placeholder shows. An asset whose file is gone shows the
// missing-media picture.
class KLImageItem : public QWidget
{
public:
    explicit KLImageItem(QWidget *parent = nullptr);
    ~KLImageItem() override;

    static constexpr QSize kThumbnailSize { 640, 480 };

    // The asset's picture file.
    void setAsset(const QString &assetPath) { mAssetPath = assetPath; }
    QString asset() const { return mAssetPath; }
    QLabel *titleField() const { return mTitleField; }

    void setSelected(bool selected);
    bool isSelected() const { return mSelected; }
    // Shows the thumbnail at the path, making it first when there is none.
    void displayImage(const QString &thumbnailPath);
    // Stops a thumbnail in the making; its result is not shown.
    void cancelGeneration();
    bool isGenerating() const { return bool(mGeneration); }
    // The picture shown: the thumbnail, the placeholder or the missing-media picture.
    QString shownImageName() const { return mShownImageName; }

private:
    void showImage(const QImage &image, const QString &name);

    QString mAssetPath;
    KLBorderedContainerView *mColoredView;
    QLabel *mImageView;
    QLabel *mTitleField;
    bool mSelected = false;
    QString mShownImageName;
    // The running generation's cancel flag; null when none runs.
    std::shared_ptr<std::atomic<bool>> mGeneration;
};
