// Pictures of image annotations loaded through the pools from real files:
// one load per file however many observe it, the picture kept while
// observed, and batches delivered together, also when one of their files
// cannot be read.
#include "shared/movierender/KLMovieImageGenerationPool.h"

#include "testsupport/EventLoopWait.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Saves a 40 × 30 picture of one colour and returns its path. The format follows the suffix in
// `name`. A failed save is only recorded, since ASSERT macros cannot be used in a function that
// returns a value.
QString pictureFile(const QTemporaryDir &folder, const QString &name, const QColor &colour)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = folder.filePath(name);
    EXPECT_TRUE(picture.save(path));
    return path;
}

} // namespace

TEST(KLImageGenerationPool, ObserversOfOneFileShareOneLoadAndThePictureLivesWhileObserved)
{
    QTemporaryDir folder;
    const QString path = pictureFile(folder, "logo.png", Qt::red);
    const auto pool = std::make_shared<KLImageGenerationPool>();
    QStringList calls;
    const auto first = pool->generateImageFromPath(path, [&](const QImage &image) { calls << QStringLiteral("first %1").arg(image.width()); });
    const auto second = pool->generateImageFromPath(path, [&](const QImage &) { calls << QStringLiteral("second"); });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return calls.size() == 2; }));
    // Answers come in the order the observers were added; 40 is the width pictureFile() gives.
    EXPECT_EQ(calls, (QStringList { "first 40", "second" }));
    EXPECT_EQ(pool->startedLoads(), 1);

    const auto third = pool->generateImageFromPath(path, [&](const QImage &) { calls << QStringLiteral("third"); });
    // No events are processed between the request and this check, so the callback has to run
    // inside generateImageFromPath() itself.
    EXPECT_EQ(calls.last(), QStringLiteral("third")) << "a cached picture answers at once";

    // Three observers minus two leaves `second`. `third`, answered from the cache, counts like
    // those that waited for the load.
    pool->cleanupImageGeneration(first);
    pool->cleanupImageGeneration(third);
    EXPECT_FALSE(pool->imageCache().value(path).image.isNull()) << "one observer is left";
    pool->cleanupImageGeneration(second);
    // The whole entry has to go, not just its image: value() would give a null image in both
    // cases.
    EXPECT_FALSE(pool->imageCache().contains(path));
    const auto again = pool->generateImageFromPath(path, [&](const QImage &) { calls << QStringLiteral("again"); });
    // `calls` still ends with "third" here, so the wait finishes only when the new load answers.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return calls.last() == QStringLiteral("again"); }));
    EXPECT_EQ(pool->startedLoads(), 2);
}

TEST(KLMovieImageGenerationPool, ABatchWhoseLastLoadFailsDeliversTheOthersTogether)
{
    QTemporaryDir folder;
    const QString red = pictureFile(folder, "red.png", Qt::red);
    const QString blue = pictureFile(folder, "blue.png", Qt::blue);
    const QString broken = folder.filePath("broken.png");
    {
        // The inner scope closes the file, so its bytes are on disk before the pool reads it.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    const auto pool = std::make_shared<KLMovieImageGenerationPool>();
    pool->setMaxConcurrentLoads(1); // the files load in order: the broken one answers last
    // Four paths, three of them distinct, give the three loads expected below.
    pool->generateImagesFromPaths({ red, blue, red, broken });
    EXPECT_EQ(pool->startedLoads(), 3) << "a path listed twice loads once";
    EXPECT_EQ(pool->batchCount(), 1);

    QStringList delivered;
    bool blueWasThereWithRed = false;
    // Red loads before blue. Were pictures cached one by one, blue would still be missing when
    // this callback runs, and the flag would stay false.
    const auto redObserver = pool->generateImageFromPath(red, [&](const QImage &) {
        delivered << QStringLiteral("red");
        blueWasThereWithRed = !pool->imageCache().value(blue).image.isNull();
    });
    const auto blueObserver = pool->generateImageFromPath(blue, [&](const QImage &) { delivered << QStringLiteral("blue"); });
    EXPECT_EQ(pool->startedLoads(), 3) << "observers wait for the batch's loads";
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return delivered.size() == 2; }));
    EXPECT_TRUE(blueWasThereWithRed) << "the batch reaches the cache together";
    EXPECT_FALSE(pool->imageCache().contains(broken));
    // The failed load counts as an answer too; otherwise the batch would never end and its good
    // pictures would be held back.
    EXPECT_EQ(pool->batchCount(), 0);

    // Both observers are still registered, so both pictures are still cached and no load is
    // needed.
    pool->generateImagesFromPaths({ red, blue });
    EXPECT_EQ(pool->batchCount(), 0) << "nothing to load leaves no batch";
}
