/*
 * Drives an image cell through its thumbnail cycle on real files, and a stamp pop-up through its
 * disabled look. Each ImageItem test starts from a 1600 × 900 asset in a temporary folder and no
 * thumbnail. displayImage() settles at once on a placeholder, the thumbnail or the missing-file
 * picture; a thumbnail still to be made arrives later, through the event loop.
 */
#include "app/inspectors/KLImageItem.h"
#include "app/inspectors/KLStampPopUPButton.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

class ImageItem : public testing::Test
{
protected:
    ImageItem()
    {
        QImage picture(1600, 900, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(asset);
        item.setAsset(asset);
    }

    // Members are built top down: the folder has to exist before the two paths are taken from it,
    // and it is removed after the item is gone.
    QTemporaryDir folder;
    QString asset = folder.filePath(QStringLiteral("asset.png"));
    QString thumbnail = folder.filePath(QStringLiteral("asset-thumbnail.png"));
    KLImageItem item;
};

TEST_F(ImageItem, MakesAMissingThumbnailInTheBackgroundAndShowsIt)
{
    item.displayImage(thumbnail);
    EXPECT_EQ(item.shownImageName(), QStringLiteral("Browser_PlaceHolder"));
    EXPECT_TRUE(item.isGenerating());
    ASSERT_TRUE(QTest::qWaitFor([&] { return item.shownImageName() == thumbnail; }, 5000));
    EXPECT_FALSE(item.isGenerating());
    // The factor is 640 / 1600 = 0.4, so the height becomes 900 × 0.4 = 360, within the limit of
    // 480.
    EXPECT_EQ(QImageReader(thumbnail).size(), QSize(640, 360)) << "fitted into 640 × 480";

    item.displayImage(thumbnail);
    EXPECT_EQ(item.shownImageName(), thumbnail) << "an existing thumbnail is shown at once";
}

TEST_F(ImageItem, AMissingAssetShowsTheMissingPictureEvenWithAThumbnail)
{
    QImage(8, 8, QImage::Format_RGB32).save(thumbnail);
    QFile::remove(asset);
    item.displayImage(thumbnail);
    EXPECT_EQ(item.shownImageName(), QStringLiteral("MediaFileMissing"));
    EXPECT_FALSE(item.isGenerating());
}

TEST_F(ImageItem, ACancelledThumbnailIsNotShown)
{
    item.displayImage(thumbnail);
    item.cancelGeneration();
    EXPECT_FALSE(item.isGenerating());
    // Were the work still running here, the check below would pass without a late result ever
    // having had its chance to replace the placeholder.
    QThreadPool::globalInstance()->waitForDone();
    // What the finished work posted back is delivered.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(item.shownImageName(), QStringLiteral("Browser_PlaceHolder"));
}

TEST_F(ImageItem, ASelectedItemIsBordered)
{
    item.setSelected(true);
    EXPECT_TRUE(item.isSelected());
    item.resize(item.size());
    const QImage selected = item.grab().toImage();
    item.setSelected(false);
    const QImage plain = item.grab().toImage();
    EXPECT_NE(selected, plain);
}

// Disabled, the pop-up shows its title on a dark rounded backdrop.
TEST(StampPopUpButton, DrawsADarkBackdropWhenDisabled)
{
    KLStampPopUPButton button;
    button.addItem(QStringLiteral("Approved"));
    button.resize(120, 24);
    const QRgb enabled = button.grab().toImage().pixel(110, 3);
    button.setEnabled(false);
    const QImage disabled = button.grab().toImage();
    EXPECT_EQ(qRed(disabled.pixel(110, 3)), 30);
    EXPECT_NE(disabled.pixel(0, 0), disabled.pixel(110, 3)) << "the corners are rounded";
    EXPECT_NE(qRed(enabled), 30);
}

} // namespace
