/*
 * Checks image loading against small PNG files painted into a temporary folder: the decoded and
 * scaled sizes, null for what is no picture, and the named lookups that keep what they made.
 */
#include "shared/documents/QuartzUtils.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString writeImage(const QTemporaryDir &folder, const QString &name, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString path = folder.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

TEST(QuartzUtils, DecodesWholeOrAsAThumbnailAndNothingFromOtherFiles)
{
    QTemporaryDir folder;
    const QString picture = writeImage(folder, QStringLiteral("wide.png"), { 1024, 512 });
    EXPECT_EQ(CreateCGImageFromFile(picture).size(), QSize(1024, 512));
    // 128 bounds the longer side and the ratio is kept: 1024 × 512 shrinks by 8 to 128 × 64.
    EXPECT_EQ(CreateCGImageWithPathAndSize(picture, 128).size(), QSize(128, 64));

    QFile text(folder.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    EXPECT_TRUE(CreateCGImageFromFile(text.fileName()).isNull());
    EXPECT_TRUE(CreateCGImageWithPathAndSize(text.fileName(), 128).isNull());
}

TEST(QuartzUtils, NamedImagesAndPatternsAreMadeOnce)
{
    QTemporaryDir folder;
    const QString tile = writeImage(folder, QStringLiteral("tile.png"), { 16, 16 });
    const QImage first = GetCGImageNamed(tile);
    ASSERT_FALSE(first.isNull());
    // With the file gone, equal cache keys show that the second lookup hands out the same pixel
    // data instead of decoding again.
    QFile::remove(tile);
    EXPECT_EQ(GetCGImageNamed(tile).cacheKey(), first.cacheKey());
    EXPECT_EQ(GetCGPatternNamed(tile).tileSize(), QSizeF(16, 16));
    EXPECT_TRUE(GetCGPatternNamed(folder.filePath(QStringLiteral("absent.png"))).isNull());
}

} // namespace
