// Thumbnail files of image assets made by the generator from real pictures:
// the size, a reduced decode of a large JPEG, a thumbnail already there kept
// or made again when its picture is newer, failures.
#include "shared/movierender/KLImageGenerator.h"

#include "shared/movie/KLAsset.h"

#include "testsupport/EventLoopWait.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utime.h>

namespace {

QString generatorPicture(const QTemporaryDir &folder, const QString &name, QSize size, const QColor &colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = folder.filePath(name);
    EXPECT_TRUE(picture.save(path));
    return path;
}

// Runs the generator's queued job and waits for its answer.
bool thumbnailOf(const QString &picture, const QString &thumbnail)
{
    const auto asset = std::make_shared<KLAsset>(picture, KLAsset::kImageAsset);
    KLImageGenerator generator;
    generator.setAsset(asset);
    // -1 stands for no answer yet, 0 for false and 1 for true. Being atomic, it may be set from
    // another thread while this one polls it.
    std::atomic<int> answer { -1 };
    generator.generateImage(thumbnail, [&](bool written) { answer = written ? 1 : 0; });
    // The callback refers to locals, so the function must not return before it has run. On a
    // timeout the answer stays -1: the expectation fails and the result is false.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return answer.load() >= 0; }, std::chrono::seconds(60)));
    return answer.load() == 1;
}

// Moves a file's access and modification times back by `seconds`. Two files written in quick
// succession can carry nearly the same time, so the tests set a clear gap instead of sleeping.
void makeOlder(const QString &path, int seconds)
{
    const QFileInfo info(path);
    const time_t when = info.lastModified().toSecsSinceEpoch() - seconds;
    const utimbuf times { when, when };
    ASSERT_EQ(utime(QFile::encodeName(path).constData(), &times), 0);
}

} // namespace

TEST(KLImageGenerator, ThumbnailsFitInto640By480AsPngs)
{
    QTemporaryDir folder;
    struct Case
    {
        const char *name;
        QSize size;
        QSize thumbnail;
    };
    // The smaller of 640 / width and 480 / height scales both sides: 1600 × 400 takes 0.4 and
    // becomes 640 × 160. Small pictures are enlarged: 320 × 200 takes 2, not 2.4, and becomes 640
    // × 400.
    const Case cases[] = {
        { "photo.jpg", { 4000, 3000 }, { 640, 480 } },
        { "wide.png", { 1600, 400 }, { 640, 160 } },
        { "small.png", { 320, 200 }, { 640, 400 } },
    };
    for (const Case &c : cases) {
        const QString picture = generatorPicture(folder, c.name, c.size, QColor(30, 120, 200));
        // Neither folder of this path exists beforehand; the generator has to create them.
        const QString thumbnail = folder.filePath(QStringLiteral("Original/Thumbnail/%1").arg(c.name));
        ASSERT_TRUE(thumbnailOf(picture, thumbnail)) << c.name;
        QImage written;
        // The format is named because the suffix misleads: the thumbnail of photo.jpg is a PNG
        // under a .jpg name.
        ASSERT_TRUE(written.load(thumbnail, "PNG")) << c.name;
        EXPECT_EQ(written.size(), c.thumbnail) << c.name;
        // The tolerance leaves room for JPEG loss in photo.jpg.
        EXPECT_NEAR(qBlue(written.pixel(written.width() / 2, written.height() / 2)), 200, 6) << c.name;
    }
}

TEST(KLImageGenerator, AThumbnailOlderThanItsPictureIsMadeAgainAndFailuresSaySo)
{
    QTemporaryDir folder;
    const QString thumbnail = folder.filePath("Thumbnail/logo.png");
    const QString picture = generatorPicture(folder, "logo.png", { 800, 600 }, Qt::red);
    ASSERT_TRUE(thumbnailOf(picture, thumbnail));

    // Another picture of that name, newer than the thumbnail: made again.
    makeOlder(thumbnail, 100);
    // Overwrites the same path, so `picture` stays valid and the returned path is not needed.
    generatorPicture(folder, "logo.png", { 800, 600 }, Qt::green);
    ASSERT_TRUE(thumbnailOf(picture, thumbnail));
    // The comparison can be exact: PNG is lossless and the picture has one colour.
    EXPECT_EQ(QImage(thumbnail).pixelColor(10, 10), QColor(Qt::green));

    // A thumbnail newer than its picture is kept as it is.
    makeOlder(picture, 100);
    // 800 × 600 would give 640 × 480, so a size of 8 × 8 shows that the file was left alone. Its
    // pixels are never set and never compared.
    QImage(8, 8, QImage::Format_RGB32).save(thumbnail);
    // Keeping an existing thumbnail is also answered with true.
    ASSERT_TRUE(thumbnailOf(picture, thumbnail));
    EXPECT_EQ(QImage(thumbnail).size(), QSize(8, 8));

    QFile broken(folder.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no picture");
    broken.close();
    EXPECT_FALSE(thumbnailOf(broken.fileName(), folder.filePath("Thumbnail/broken.png")));

    KLImageGenerator cleaned;
    cleaned.setAsset(std::make_shared<KLAsset>(picture, KLAsset::kImageAsset));
    // The picture is readable, so the false answer below comes from cleanUP() alone. A request
    // made after it must still be answered, or its caller would wait forever.
    cleaned.cleanUP();
    std::atomic<int> answer { -1 };
    cleaned.generateImage(folder.filePath("Thumbnail/none.png"), [&](bool written) { answer = written ? 1 : 0; });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return answer.load() >= 0; }));
    EXPECT_EQ(answer.load(), 0);
}
