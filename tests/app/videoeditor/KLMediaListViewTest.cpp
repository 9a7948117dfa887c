// The plain grid of media thumbnails: its size and places, and the asset of
// the thumbnail clicked (a picture of it is saved beside the test's build).
#include "app/videoeditor/KLMediaListView.h"

#include "shared/movie/KLAsset.h"

#include "testsupport/TestPaths.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ChosenMovie : public KLMediaListViewDelegate
{
public:
    QList<std::shared_ptr<KLAsset>> chosen;
    void setNewMovieTo(const std::shared_ptr<KLAsset> &asset) override { chosen.append(asset); }
};

} // namespace

// Three thumbnails a row from the top left; higher for more than nine.
TEST(KLMediaListView, LaysOutItsThumbnailsAndTellsTheOneClicked)
{
    QTemporaryDir folder;
    KLMediaListView list;
    ChosenMovie delegate;
    list.setDelegate(&delegate);
    for (int i = 0; i < 10; ++i) {
        QImage thumbnail(120, 100, QImage::Format_RGB32);
        thumbnail.fill(QColor::fromHsv(i * 30, 200, 220));
        list.mediaArray().append(thumbnail);
        list.assetArray().append(std::make_shared<KLAsset>(folder.filePath(QStringLiteral("%1.png").arg(i)), KLAsset::kImageAsset));
    }
    list.createMediaThumbnails();
    EXPECT_EQ(list.size(), QSize(200, 201)) << "10 ÷ 9 of 181";
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const QImage shot = list.grab().toImage();
    shot.save(testsupport::buildPath(QStringLiteral("tests/app/videoeditor/media-list.png")));
    struct Place
    {
        int index;
        QPoint at; // the thumbnail's top left
    };
    const Place places[] = { { 0, { 1, 5 } }, { 1, { 66, 5 } }, { 2, { 131, 5 } }, { 3, { 1, 58 } }, { 9, { 1, 164 } } };
    for (const Place &place : places) {
        SCOPED_TRACE(place.index);
        const QPoint middle = place.at + QPoint(30, 25);
        EXPECT_EQ(shot.pixelColor(middle), list.mediaArray().at(place.index).pixelColor(0, 0));
    }
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(66 + 30, 5 + 25));
    ASSERT_EQ(delegate.chosen.size(), 1);
    EXPECT_EQ(delegate.chosen.first(), list.assetArray().at(1));
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(150, 195));
    EXPECT_EQ(delegate.chosen.size(), 1) << "a click beside the thumbnails chooses nothing";
}
