/*
 * Checks the one KLImageStore of the process, which reads a placeholder picture from the main
 * bundle and keeps it. The tests share that store, so each sets the main bundle path to a folder
 * of its own before asking for the picture.
 */
#include "shared/values/KLImageStore.h"

#include "platform/foundation/Bundle.h"
#include "testsupport/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(KLImageStore, isOnePerProcess)
{
    EXPECT_EQ(&KLImageStore::imageStore(), &KLImageStore::imageStore());
}

TEST(KLImageStore, loadsTheNotAvailablePictureOfTheBundleOnce)
{
    QTemporaryDir bundle;
    ASSERT_TRUE(bundle.isValid());
    const QString path = QDir(bundle.path()).filePath(KLImageStore::kNotAvailableImageName);
    ASSERT_TRUE(QFile::copy(testsupport::sourcePath(QStringLiteral("shared/values/resources/NotAvailable.tiff")), path));
    platform::Bundle::setMainBundlePath(bundle.path());

    const QImage first = KLImageStore::imageStore().notAvailableImage();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(64, 48));

    // Deleting the file shows that the second request is answered from memory, with the same image
    // data.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(KLImageStore::imageStore().notAvailableImage().cacheKey(), first.cacheKey());
}

TEST(KLImageStore, aBundleWithoutThePictureGivesANullImage)
{
    QTemporaryDir bundle;
    ASSERT_TRUE(bundle.isValid());
    // The store may still hold the picture from an earlier test, yet a bundle without one must
    // give a null image.
    platform::Bundle::setMainBundlePath(bundle.path());
    EXPECT_TRUE(KLImageStore::imageStore().notAvailableImage().isNull());
}

} // namespace
