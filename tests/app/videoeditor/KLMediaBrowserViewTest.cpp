// The media browser's items (titles, identities, pictures, a video's still
// and a missing file), its keys, and how it looks in the program's dark look
// (a picture of it is saved beside the test's build).
#include "app/videoeditor/KLMediaBrowserView.h"
#include "app/videoeditor/KLAssetCell.h"
#include "app/videoeditor/KLMediaBrowserDelegate.h"

#include "shared/movie/KLAsset.h"
#include "shared/values/KLValue.h"

#include "platform/ui/SystemColors.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/MovieClip.h"
#include "testsupport/TestPaths.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Exercises the media browser and its cells on real files: before each test the fixture writes a
// one-colour video and a one-colour picture into a temporary folder, and cellOf turns assets on
// those files into the items the view is given. The first test asks the cells directly, the second
// sends key presses to a shown view and reads back what RecordingDelegate collected, and the third
// grabs the view's pixels under the dark palette. Stills load while the event loop runs, so the
// tests wait for them before comparing pictures.
class RecordingDelegate : public KLMediaBrowserDelegate
{
public:
    QList<int> keys;
    QList<QList<int>> removals;
    void keyDown(QKeyEvent &event) override { keys.append(event.key()); }
    void removeItemsAtIndexes(const QList<int> &rows) override { removals.append(rows); }
};

class KLMediaBrowserViewTest : public ::testing::Test
{
protected:
    // The sizes and colours matter to the tests: 320 × 240 gives the video's still its 90 × 68
    // pixels, and the blue of 220 is what the still's middle pixel is checked for.
    void SetUp() override
    {
        testsupport::MovieClip clip;
        clip.size = { 320, 240 };
        clip.paint = testsupport::colourPerSecond({ QColor(40, 160, 220) }, clip.framesPerSecond);
        ASSERT_EQ(testsupport::writeMovieClip(mVideoPath, clip), QString());
        QImage picture(400, 200, QImage::Format_RGB32);
        picture.fill(QColor(230, 120, 30));
        ASSERT_TRUE(picture.save(mImagePath));
    }

    // The fixture keeps its own reference to the asset, so it lives to the end of the test
    // whatever the cell holds on to.
    std::shared_ptr<KLAssetCell> cellOf(const std::shared_ptr<KLAsset> &asset)
    {
        mAssets.append(asset);
        return std::make_shared<KLAssetCell>(asset);
    }

    // The folder must stay declared before the two paths: members are initialised in order of
    // declaration, and both paths are built from it.
    QTemporaryDir mFolder;
    const QString mVideoPath = mFolder.filePath(QStringLiteral("Intro.mp4"));
    const QString mImagePath = mFolder.filePath(QStringLiteral("Logo.png"));
    QList<std::shared_ptr<KLAsset>> mAssets;
};

} // namespace

TEST_F(KLMediaBrowserViewTest, ItemsGiveTheirTitleIdentityAndPicture)
{
    const auto video = cellOf(std::make_shared<KLAsset>(mVideoPath, KLAsset::kVideoAsset));
    const auto image = cellOf(std::make_shared<KLAsset>(mImagePath, KLAsset::kImageAsset));
    const QString gonePath = mFolder.filePath(QStringLiteral("Gone.mp4"));
    const auto gone = cellOf(std::make_shared<KLAsset>(gonePath, KLAsset::kVideoAsset));
    EXPECT_EQ(video->imageTitle(), QStringLiteral("Intro"));
    EXPECT_EQ(video->imageUID(), mVideoPath);
    EXPECT_EQ(image->imageTitle(), QStringLiteral("Logo"));
    EXPECT_EQ(image->imageUID(), mImagePath);
    // A missing file changes the identity as well as the picture, so the two states of one path
    // are never taken for the same item.
    EXPECT_EQ(gone->imageUID(), gonePath + QStringLiteral("_MediaFileMissing"));
    EXPECT_FALSE(gone->imageRepresentation(1).isNull()) << "the missing-file picture";

    // A video's still comes later, once, at most 90 × 90 pixels.
    EXPECT_TRUE(video->imageRepresentation(2).isNull());
    // The first request returns a null image, and the still arrives only while events are
    // processed, so the condition keeps asking until it is there.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !video->imageRepresentation(2).isNull(); }));
    const QImage still = video->imageRepresentation(2);
    // The argument is a scale on a box of 45 pixels: at 2 the box is 90, and 320 × 240 fits as 90
    // wide and 90 × 240 / 320 = 67.5, rounded to 68, high.
    EXPECT_EQ(still.size(), QSize(90, 68));
    EXPECT_EQ(QColor(still.pixel(45, 34)).blue() > 180, true);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !image->imageRepresentation(1).isNull(); }));
    EXPECT_LE(std::max(image->imageRepresentation(1).width(), image->imageRepresentation(1).height()), 45);

    // Its file goes and comes back.
    const QString aside = mFolder.filePath(QStringLiteral("aside.mp4"));
    ASSERT_TRUE(QFile::rename(mVideoPath, aside));
    EXPECT_EQ(video->imageUID(), mVideoPath + QStringLiteral("_MediaFileMissing"));
    // QImage compares by content, so this shows that another picture is given, not merely another
    // object.
    EXPECT_NE(video->imageRepresentation(2), still);
    ASSERT_TRUE(QFile::rename(aside, mVideoPath));
    EXPECT_EQ(video->imageUID(), mVideoPath);
    // No events are processed since the file came back, so the still has to be there at once.
    EXPECT_EQ(video->imageRepresentation(2), still);
}

TEST_F(KLMediaBrowserViewTest, MAndEscapeGoToTheDelegateAndDeleteRemovesTheSelection)
{
    KLMediaBrowserView view;
    RecordingDelegate delegate;
    view.setBrowserDelegate(&delegate);
    view.setItems({ cellOf(std::make_shared<KLAsset>(mVideoPath, KLAsset::kVideoAsset)),
                    cellOf(std::make_shared<KLAsset>(mImagePath, KLAsset::kImageAsset)),
                    cellOf(std::make_shared<KLAsset>(mImagePath, KLAsset::kImageAsset)) });
    view.resize(300, 120);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.setCurrentIndex(view.model()->index(0, 0));
    // The arrow starts from row 0, made current above, and moves the selection to row 1 instead of
    // adding to it.
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.selectedRows(), QList<int> { 1 }) << "the arrows move the selection";
    QTest::keyClick(&view, Qt::Key_M);
    QTest::keyClick(&view, Qt::Key_Escape);
    // The list is compared whole, so it also shows that the arrow key was not passed on to the
    // delegate.
    EXPECT_EQ(delegate.keys, (QList<int> { Qt::Key_M, Qt::Key_Escape }));
    // Shift extends the selection from row 1 to row 2, so that one Delete must report both rows in
    // a single call.
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(delegate.removals, QList<QList<int>> { (QList<int> { 1, 2 }) });
    EXPECT_EQ(view.model()->rowCount(), 3) << "the delegate removes them";
}

TEST_F(KLMediaBrowserViewTest, ASelectedItemHasTheProgramsSelectionFrame)
{
    // The palette belongs to the whole application, so the old one is kept and put back once the
    // picture is taken.
    const QPalette before = QApplication::palette();
    QApplication::setPalette(platform::SystemColors::darkPalette());
    KLMediaBrowserView view;
    const auto video = cellOf(std::make_shared<KLAsset>(mVideoPath, KLAsset::kVideoAsset));
    view.setItems({ video, cellOf(std::make_shared<KLAsset>(mImagePath, KLAsset::kImageAsset)),
                    cellOf(std::make_shared<KLAsset>(mFolder.filePath(QStringLiteral("Gone.mp4")), KLAsset::kVideoAsset)) });
    view.resize(260, 100);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.setCurrentIndex(view.model()->index(1, 0));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !video->imageRepresentation(view.devicePixelRatioF()).isNull(); }));
    // visualRect gives viewport coordinates, so the viewport is grabbed and not the whole view
    // with its frame.
    const QImage shot = view.viewport()->grab().toImage();
    shot.save(testsupport::buildPath(QStringLiteral("tests/app/videoeditor/media-browser.png")));
    QApplication::setPalette(before);

    const QRect selected = view.visualRect(view.model()->index(1, 0));
    const QColor frame = KLValue::timelineSelectionStateColor();
    // Each channel may differ by up to 39, which leaves room for the blending of the frame's edge
    // with what lies beneath it.
    const auto near = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
    };
    EXPECT_TRUE(near(shot.pixelColor(selected.center().x(), selected.top() + 1), frame)) << "the frame's top";
    const QRect other = view.visualRect(view.model()->index(0, 0));
    EXPECT_FALSE(near(shot.pixelColor(other.center().x(), other.top() + 1), frame)) << "an item not selected has none";
}
