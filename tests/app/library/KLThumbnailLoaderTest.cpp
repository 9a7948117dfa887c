/*
 * Drives the thumbnail loader from request to result: a bundle is written to a temporary folder, a
 * request decodes its picture, and the test reads the picture back from the thumbnail manager
 * after thumbnailReady. The manager is one cache shared by the whole process, so the tests first
 * delete the keys they request; a picture left there could otherwise answer the request without a
 * decode. Results of a decode arrive through the event loop, which the signal spy's wait keeps
 * running.
 */
#include "app/library/KLThumbnailLoader.h"

#include "shared/library/KLThumbnailManager.h"

#include "platform/graphics/ImageIO.h"
#include "testsupport/CraftedImageFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A bundle with a picture of the size at the place within it ("Thumbnail/Thumbnail.png" unless told); its path.
QString writePicture(const QTemporaryDir &folder, const QString &name, QSize size,
                     const QString &place = QStringLiteral("Thumbnail/Thumbnail.png"))
{
    QImage picture(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled; the one colour also lets a test
    // recognise the picture after it was reduced.
    picture.fill(Qt::darkCyan);
    const QString bundle = folder.filePath(name + QStringLiteral(".pixmosa"));
    const QString file = bundle + u'/' + place;
    // QImage::save creates no folders, so the place within the bundle has to exist first. EXPECT
    // is used because the fatal ASSERT forms can't stand in a function that returns a value.
    EXPECT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    EXPECT_TRUE(picture.save(file));
    return bundle;
}

TEST(KLThumbnailLoader, DecodesOffTheMainThreadIntoTheCacheReduced)
{
    QTemporaryDir folder;
    const QString path = writePicture(folder, QStringLiteral("big"), QSize(2048, 1024));
    KLThumbnailManager::thumbnailManager().deleteThumbnailImageForDocumentWithKey(QStringLiteral("big"));
    KLThumbnailLoader loader;
    QSignalSpy ready(&loader, &KLThumbnailLoader::thumbnailReady);
    loader.requestThumbnail(QStringLiteral("big"), path);
    loader.requestThumbnail(QStringLiteral("big"), path); // runs once
    // Read before the event loop runs again, while the first request still counts as pending; the
    // second for the same key has joined it.
    EXPECT_EQ(loader.pendingCount(), 1);
    ASSERT_TRUE(ready.wait(5000));
    EXPECT_EQ(ready.count(), 1);
    const QImage cached = KLThumbnailManager::thumbnailManager().thumbnailForDocumentWithKey(QStringLiteral("big"));
    // The longer side comes down to 512 and the ratio stays: 1024 · 512 / 2048 = 256.
    EXPECT_EQ(cached.size(), QSize(512, 256));
    EXPECT_EQ(loader.pendingCount(), 0);
}

TEST(KLThumbnailLoader, TheEdgeIsTheSmallestThatCoversTheCells)
{
    struct Case
    {
        QSize cell;
        qreal scale;
        // The longer side times the scale, raised to the next of 128, 256 and 512: 98 · 2 = 196
        // gives 256, and 200 · 1.5 = 300 gives 512. An exact 128 stays at 128 while 129 goes up,
        // and 900 stops at 512.
        int edge;
    };
    const Case cases[] = {
        { { 98, 86 }, 1, 128 },
        { { 128, 60 }, 1, 128 },
        { { 60, 129 }, 1, 256 },
        { { 98, 86 }, 2, 256 },
        { { 200, 150 }, 1.5, 512 },
        { { 900, 700 }, 1, 512 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLThumbnailLoader::pixelSizeFor(c.cell, c.scale), c.edge) << c.cell.width() << "x" << c.cell.height() << "@" << c.scale;
}

TEST(KLThumbnailLoader, DecodesAgainOnlyForALargerEdgeThanItsPictureHas)
{
    QTemporaryDir folder;
    const QString big = writePicture(folder, QStringLiteral("wide"), QSize(2048, 1024));
    const QString small = writePicture(folder, QStringLiteral("small"), QSize(100, 50));
    for (const char *key : { "wide", "small" })
        KLThumbnailManager::thumbnailManager().deleteThumbnailImageForDocumentWithKey(QString::fromLatin1(key));
    KLThumbnailLoader loader;
    QSignalSpy ready(&loader, &KLThumbnailLoader::thumbnailReady);
    // Looks into the cache at each call, so the same helper tells the size before and after a
    // larger decode.
    const auto cached = [](const char *key) {
        return KLThumbnailManager::thumbnailManager().thumbnailForDocumentWithKey(QString::fromLatin1(key)).size();
    };

    loader.requestThumbnail(QStringLiteral("wide"), big, 128);
    loader.requestThumbnail(QStringLiteral("wide"), big, 256); // the one on its way is too small: decoded at 256
    EXPECT_EQ(loader.pendingCount(), 1);
    ASSERT_TRUE(ready.wait(5000));
    // A decode at the smaller edge may already have been running. Waiting for the workers and then
    // handling their posted events lets a second signal arrive, so that the count of one below
    // means something.
    loader.waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(cached("wide"), QSize(256, 128));
    loader.requestThumbnail(QStringLiteral("wide"), big, 128);
    loader.requestThumbnail(QStringLiteral("wide"), big, 256);
    EXPECT_EQ(loader.pendingCount(), 0) << "what the cache holds covers both";
    // The source is 2048 wide, so the 256 by 128 in the cache is a reduced picture and a larger
    // edge is worth a new decode.
    loader.requestThumbnail(QStringLiteral("wide"), big, 512);
    ASSERT_TRUE(ready.wait(5000));
    EXPECT_EQ(cached("wide"), QSize(512, 256));

    // A picture smaller than its edge is whole: asked at that edge again, it
    // is not decoded again.
    loader.requestThumbnail(QStringLiteral("small"), small, 512);
    ASSERT_TRUE(ready.wait(5000));
    EXPECT_EQ(cached("small"), QSize(100, 50));
    loader.requestThumbnail(QStringLiteral("small"), small, 512);
    loader.requestThumbnail(QStringLiteral("small"), small, 128);
    EXPECT_EQ(loader.pendingCount(), 0);
}

TEST(KLThumbnailLoader, ABundleSavedWithoutAThumbnailShowsItsOriginalReduced)
{
    QTemporaryDir folder;
    // The dot within the name matters: what follows it is part of the name and not a suffix to be
    // cut off.
    const QString name = QStringLiteral("Shot 12.30");
    const QString path = writePicture(folder, name, QSize(1920, 1080), QStringLiteral("Original/Shot 12.30.png"));
    KLThumbnailManager::thumbnailManager().deleteThumbnailImageForDocumentWithKey(name);
    KLThumbnailLoader loader;
    QSignalSpy ready(&loader, &KLThumbnailLoader::thumbnailReady);
    loader.requestThumbnail(name, path);
    ASSERT_TRUE(ready.wait(5000));
    const QImage cached = KLThumbnailManager::thumbnailManager().thumbnailForDocumentWithKey(name);
    // 1080 · 512 / 1920 = 288. The colour below then shows that the pixels come from the original
    // and not from the placeholder.
    EXPECT_EQ(cached.size(), QSize(512, 288));
    EXPECT_EQ(cached.pixel(10, 10), QColor(Qt::darkCyan).rgb());
}

TEST(KLThumbnailLoader, CancelledRequestsLeaveNothingBehind)
{
    QTemporaryDir folder;
    KLThumbnailLoader loader;
    QSignalSpy ready(&loader, &KLThumbnailLoader::thumbnailReady);
    QStringList keys;
    for (int i = 0; i < 20; ++i) {
        const QString key = QStringLiteral("scrolled-%1").arg(i);
        KLThumbnailManager::thumbnailManager().deleteThumbnailImageForDocumentWithKey(key);
        loader.requestThumbnail(key, writePicture(folder, key, QSize(300, 200)));
        keys.append(key);
    }
    // Nineteen requests are dropped and the last one stays, as when a fast scroll leaves most
    // cells behind.
    loader.retainOnly({ keys.last() });
    EXPECT_EQ(loader.pendingCount(), 1);
    ASSERT_TRUE(ready.wait(5000));
    // A decode that had begun before the cancel can still finish. Both steps are needed to give it
    // the chance to report: the workers end first, then their posted results are handled.
    loader.waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(ready.count(), 1);
    // The signal's first argument is the document key.
    EXPECT_EQ(ready.first().first().toString(), keys.last());
    for (int i = 0; i < 19; ++i)
        EXPECT_TRUE(KLThumbnailManager::thumbnailManager().thumbnailForDocumentWithKey(keys[i]).isNull()) << i;
}

TEST(KLThumbnailLoader, MissingThumbnailGivesThePlaceholderAtOnce)
{
    KLThumbnailManager::thumbnailManager().deleteThumbnailImageForDocumentWithKey(QStringLiteral("none"));
    KLThumbnailLoader loader;
    QSignalSpy ready(&loader, &KLThumbnailLoader::thumbnailReady);
    loader.requestThumbnail(QStringLiteral("none"), QString());
    // No wait comes before this: with an empty path the signal is emitted within the request
    // itself, and the placeholder is already in the cache.
    EXPECT_EQ(ready.count(), 1);
    EXPECT_FALSE(KLThumbnailManager::thumbnailManager().thumbnailForDocumentWithKey(QStringLiteral("none")).isNull());
}

// A document's thumbnail is read by the checked decoder like every picture
// from outside: one it refuses shows as the placeholder, and none shows
// memory the file never held.
TEST(KLThumbnailLoader, HostileThumbnailsAreDecodedByTheCheckedDecoder)
{
    // A request without a path is the way to get hold of the placeholder, which the refused
    // pictures are compared with below.
    KLThumbnailManager::thumbnailManager().deleteThumbnailImageForDocumentWithKey(QStringLiteral("none"));
    KLThumbnailLoader placeholderLoader;
    placeholderLoader.requestThumbnail(QStringLiteral("none"), QString());
    const QImage placeholder = KLThumbnailManager::thumbnailManager().thumbnailForDocumentWithKey(QStringLiteral("none"));
    QTemporaryDir folder;
    for (const testsupport::HostilePicture &hostile : testsupport::hostilePictures()) {
        SCOPED_TRACE(hostile.name);
        const QString key = QString::fromLatin1(hostile.name);
        const QString bundle = folder.filePath(key + QStringLiteral(".pixmosa"));
        // The picture is stored under its own name and not as Thumbnail.png, so the loader has to
        // find it in the folder by other means than that name.
        const QString file = bundle + QStringLiteral("/Thumbnail/") + key;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(hostile.bytes);
        // Closed before the request, so that the bytes are on disk when the loader opens the file
        // by its path.
        out.close();
        KLThumbnailManager::thumbnailManager().deleteThumbnailImageForDocumentWithKey(key);
        KLThumbnailLoader loader;
        QSignalSpy ready(&loader, &KLThumbnailLoader::thumbnailReady);
        loader.requestThumbnail(key, bundle);
        // A refused picture is announced too; without the signal its cell would go on waiting.
        ASSERT_TRUE(ready.wait(5000));
        const QImage shown = KLThumbnailManager::thumbnailManager().thumbnailForDocumentWithKey(key);
        // The comparison is of whole images. A picture that is not refused must equal what the
        // decoder itself gives for the same file at the loader's largest edge.
        if (hostile.refused)
            EXPECT_EQ(shown, placeholder);
        else
            EXPECT_EQ(shown, platform::ImageIO::readThumbnail(file, KLThumbnailLoader::kMaxPixelSize).value());
    }
}

} // namespace
