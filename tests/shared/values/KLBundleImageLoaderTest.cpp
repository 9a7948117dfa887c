/*
 * Checks that KLBundleImageLoader finds images by file name in the main bundle, keeps those it has
 * read and gives a null image on failure. SetUp points the main bundle path at a new temporary
 * folder, and the tests write their pictures there before asking for them. As a picture stays
 * available after its file is gone, the tests use different file names.
 */
#include "shared/values/KLBundleImageLoader.h"

#include "platform/foundation/Bundle.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class KLBundleImageLoaderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // usable folder.
        ASSERT_TRUE(mBundle.isValid());
        platform::Bundle::setMainBundlePath(mBundle.path());
    }

    QString resource(const QString &name) const { return QDir(mBundle.path()).filePath(name); }

    QTemporaryDir mBundle;
};

TEST_F(KLBundleImageLoaderTest, findsImagesByNameInTheMainBundle)
{
    QImage fixture(7, 5, QImage::Format_ARGB32);
    fixture.fill(QColor(10, 200, 30));
    ASSERT_TRUE(fixture.save(resource(QStringLiteral("Fixture.png"))));

    const QImage image = KLBundleImageLoader::imageNamed(QStringLiteral("Fixture.png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(7, 5));
    // PNG is lossless, so the colour can be compared exactly.
    EXPECT_EQ(image.pixelColor(3, 2), QColor(10, 200, 30));
}

TEST_F(KLBundleImageLoaderTest, keepsAnImageOnceRead)
{
    QImage fixture(4, 4, QImage::Format_RGB32);
    fixture.fill(Qt::red);
    ASSERT_TRUE(fixture.save(resource(QStringLiteral("Kept.png"))));
    const QImage first = KLBundleImageLoader::imageNamed(QStringLiteral("Kept.png"));

    // With the file gone, the second request can only be met from memory.
    ASSERT_TRUE(QFile::remove(resource(QStringLiteral("Kept.png"))));
    const QImage second = KLBundleImageLoader::imageNamed(QStringLiteral("Kept.png"));
    // Equal cache keys mean that both images share the same data; a second decoding would have
    // another key even with equal pixels.
    EXPECT_EQ(second.cacheKey(), first.cacheKey());
}

TEST_F(KLBundleImageLoaderTest, missingOrUnreadableResourcesGiveANullImage)
{
    EXPECT_TRUE(KLBundleImageLoader::imageNamed(QStringLiteral("Missing.png")).isNull());

    QFile broken(resource(QStringLiteral("Broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not an image");
    // QFile buffers what is written, so closing it puts the bytes on disk before the loader looks.
    broken.close();
    EXPECT_TRUE(KLBundleImageLoader::imageNamed(QStringLiteral("Broken.png")).isNull());

    // A resource that turns up later is found on the next request.
    QImage fixture(2, 2, QImage::Format_RGB32);
    fixture.fill(Qt::blue);
    ASSERT_TRUE(fixture.save(resource(QStringLiteral("Missing.png"))));
    EXPECT_FALSE(KLBundleImageLoader::imageNamed(QStringLiteral("Missing.png")).isNull());
}

} // namespace
