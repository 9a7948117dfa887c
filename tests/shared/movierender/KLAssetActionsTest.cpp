// Pictures put into and taken out of a movie document's folders on disk:
// the copy names, the registration and thumbnail, the backups an undo
// brings pictures back from, and failed copies.
#include "shared/movierender/KLAssetAddAction.h"
#include "shared/movierender/KLAssetRemoveAction.h"

#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAssetsManager.h"

#include "platform/foundation/NotificationCenter.h"

#include "testsupport/EventLoopWait.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the add and remove actions against a real document folder in a temporary directory and
// checks the files on disk and the assets manager side by side. Source pictures are written as PNG
// files of one solid colour, so reading a single pixel later tells which picture a path holds. The
// fixture's add() turns the callback-driven add into a blocking call by running the event loop,
// while a removal returns its outcome directly. The backups in that outcome are what a test hands
// back to add() to undo the removal.
QString assetPicture(const QString &path, const QColor &colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(colour);
    EXPECT_TRUE(picture.save(path));
    return path;
}

class KLAssetActionsTest : public ::testing::Test
{
protected:
    void SetUp() override { mAssets.setDocumentPath(mDocument.path()); }

    QString inDocument(const QString &relative) const { return QDir(mDocument.path()).filePath(relative); }

    // Runs one add to its end: the completion fills `result`, and the event loop turns until it
    // has, for 30 seconds at most. On a timeout the expectation fails and an error is returned, so
    // the caller's own assertion stops the test instead of an empty optional being read.
    platform::Result<std::shared_ptr<KLAsset>> add(const QString &source, const QString &wanted)
    {
        // The optional tells a completion not called yet from one that was called with an error.
        std::optional<platform::Result<std::shared_ptr<KLAsset>>> result;
        KLAssetAddAction action;
        action.executeAddAsset(
            mAssets, source, wanted, [&] { ++mChanges; }, [&](const auto &asset) { result = asset; });
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return result.has_value(); }, std::chrono::seconds(30)));
        return result.value_or(platform::Error(QStringLiteral("test"), 1));
    }

    QTemporaryDir mDocument;
    QTemporaryDir mOutside;
    KLAssetsManager mAssets;
    // Counts the change callbacks over the whole test, not per add, so a later check must include
    // the earlier adds.
    int mChanges = 0;
};

} // namespace

TEST_F(KLAssetActionsTest, APictureIsCopiedUnderAFreeNameRegisteredAndGivenAThumbnail)
{
    // The plain name and the first copy name are both taken, so the free name has to be the
    // numbered one, "Sunset Copy 1.png".
    assetPicture(inDocument("Original/Sunset.png"), Qt::red);
    assetPicture(inDocument("Original/Sunset Copy.png"), Qt::red);
    const QString source = assetPicture(QDir(mOutside.path()).filePath("Sunset.png"), Qt::blue);

    // The wanted name is a full path outside the document; only its file name carries over into
    // the Original folder.
    const auto asset = add(source, source);
    ASSERT_TRUE(asset) << asset.error().localizedDescription().toStdString();
    EXPECT_EQ((*asset)->path(), inDocument("Original/Sunset Copy 1.png"));
    EXPECT_EQ((*asset)->relativePath(), QStringLiteral("Original/Sunset Copy 1.png"));
    EXPECT_TRUE((*asset)->isRelativePath());
    EXPECT_EQ((*asset)->type(), quint64(KLAsset::kImageAsset));
    EXPECT_EQ(mAssets.assetWithPath(inDocument("Original/Sunset Copy 1.png")), *asset);
    // The 64 x 48 picture is enlarged ten times each way, so its 4:3 shape is kept.
    EXPECT_EQ(QImage(inDocument("Original/Thumbnail/Sunset Copy 1.png")).size(), QSize(640, 480));
    EXPECT_EQ(mChanges, 1);

    // Already in the folder under its name: nothing is copied, the asset is reused.
    const auto again = add(inDocument("Original/Sunset Copy 1.png"), inDocument("Original/Sunset Copy 1.png"));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *asset);
    EXPECT_FALSE(QFile::exists(inDocument("Original/Sunset Copy 2.png")));
    // Still 1 from the first add: reusing an asset does not call the change callback.
    EXPECT_EQ(mChanges, 1);
}

// Added one right after the other, while the first thumbnail is still
// being made, each picture gets its thumbnail and its completion.
TEST_F(KLAssetActionsTest, PicturesAddedBackToBackEachGetTheirThumbnail)
{
    const QStringList sources = { assetPicture(QDir(mOutside.path()).filePath("Left.png"), Qt::red),
                                  assetPicture(QDir(mOutside.path()).filePath("Right.png"), Qt::blue) };
    KLAssetAddAction action;
    QStringList completed;
    // One action serves both adds, and the event loop does not turn between them here.
    for (const QString &source : sources)
        action.executeAddAsset(mAssets, source, source, {}, [&](const auto &asset) {
            if (asset)
                completed.append((*asset)->path());
        });
    // A failed add appends nothing, so it shows as a timeout whose message lists the pictures that
    // did complete. The order of completion is left open.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return completed.size() == sources.size(); }, std::chrono::seconds(30)))
        << completed.join(u',').toStdString();
    for (const QString &name : { QStringLiteral("Left.png"), QStringLiteral("Right.png") }) {
        EXPECT_TRUE(completed.contains(inDocument("Original/" + name))) << name.toStdString();
        EXPECT_TRUE(QFile::exists(inDocument("Original/Thumbnail/" + name))) << name.toStdString();
    }
}

TEST_F(KLAssetActionsTest, ACopyThatFailsRegistersNothingAndSaysSo)
{
    const auto missing = add(QDir(mOutside.path()).filePath("gone.png"), QDir(mOutside.path()).filePath("gone.png"));
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().localizedDescription().contains(QStringLiteral("gone.png")));
    EXPECT_TRUE(mAssets.orderedAssets().isEmpty());
    EXPECT_EQ(mChanges, 0);
}

TEST_F(KLAssetActionsTest, RemovedPicturesArePutAsideUnderNamesOfTheirOwnAndComeBackFromThere)
{
    QStringList heard;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        KLAssetRemoveAction::kMovieImageAssetsPathRemoved,
        [&](const platform::Notification &notification) { heard = notification.userInfo.value(KLAssetRemoveAction::kImagePaths).toStringList(); });
    // The folders red and blue let two source files carry the same name.
    const auto red = add(assetPicture(QDir(mOutside.path()).filePath("red/logo.png"), Qt::red), "logo.png");
    ASSERT_TRUE(red);
    const QString path = (*red)->path();
    KLAssetRemoveAction removal;
    const KLAssetRemoveAction::Outcome first = removal.executeRemoveAssetWithPaths({ path }, mAssets);
    // No event loop runs between the removal and this check, so the notification must have been
    // delivered before the call returned.
    EXPECT_EQ(heard, QStringList { path });
    // The backups are keyed by the path the picture had before its removal.
    EXPECT_EQ(first.backups.value(path), inDocument("Deleted_Images/logo.png"));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(inDocument("Original/Thumbnail/logo.png")));
    EXPECT_EQ(mAssets.assetWithPath(path), nullptr);

    // Another picture of that name, removed too: both backups stay.
    const auto blue = add(assetPicture(QDir(mOutside.path()).filePath("blue/logo.png"), Qt::blue), "logo.png");
    ASSERT_TRUE(blue);
    // The first removal freed the name, so the second picture takes the same path, and its backup
    // would meet the first one's name.
    EXPECT_EQ((*blue)->path(), path);
    const KLAssetRemoveAction::Outcome second = removal.executeRemoveAssetWithPaths({ path }, mAssets);
    EXPECT_EQ(second.backups.value(path), inDocument("Deleted_Images/logo Copy.png"));
    EXPECT_EQ(QImage(inDocument("Deleted_Images/logo.png")).pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(QImage(inDocument("Deleted_Images/logo Copy.png")).pixelColor(1, 1), QColor(Qt::blue));

    // Undo: the red picture back from its backup, under its name.
    const auto back = add(first.backups.value(path), path);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)->path(), path);
    EXPECT_EQ(QImage(path).pixelColor(1, 1), QColor(Qt::red));
}

TEST_F(KLAssetActionsTest, APictureWhoseBackupCannotBeMadeIsKept)
{
    const auto asset = add(assetPicture(QDir(mOutside.path()).filePath("keep.png"), Qt::green), "keep.png");
    ASSERT_TRUE(asset);
    {
        // The file stays behind when the scope closes it, and a folder cannot be made at a path a
        // file holds.
        QFile blocker(inDocument("Deleted_Images")); // a file where the folder would go
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    const KLAssetRemoveAction::Outcome outcome = KLAssetRemoveAction().executeRemoveAssetWithPaths({ (*asset)->path() }, mAssets);
    // Without a backup the removal must stop before it loses anything: the path is listed as kept,
    // and both the file and its registration stay.
    EXPECT_TRUE(outcome.kept.contains((*asset)->path()));
    EXPECT_TRUE(outcome.backups.isEmpty());
    EXPECT_TRUE(QFile::exists((*asset)->path()));
    EXPECT_EQ(mAssets.assetWithPath((*asset)->path()), *asset);
}
