/*
 * Exercises the registry of a movie document's assets: lookup by full and by relative path, order,
 * moving with the document, and deletion of files on removal. Two rules run through the tests: a
 * path is registered once, and a relative path counts only while it stays inside the document
 * folder. The path and order tests need no files, whereas removal and media opening work on real
 * ones in the test home.
 */
#include "shared/movie/KLAssetsManager.h"

#include "testsupport/LogCapture.h"
#include "testsupport/MovieClip.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cmath>

using testsupport::pathInHome;

namespace {

// A failed ASSERT leaves only this helper, not the test that called it. It also requires the void
// return type.
void touch(const QString &path)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

QStringList pathsOf(const QList<KLAssetsManager::Asset> &assets)
{
    QStringList paths;
    for (const auto &asset : assets)
        paths.append(asset->path());
    return paths;
}

} // namespace

TEST(KLAssetsManager, AssetsKeepTheirOrderByPath)
{
    KLAssetsManager manager;
    QList<KLAssetsManager::Asset> made;
    for (int index = 0; index < 5; ++index) {
        made.append(std::make_shared<KLAsset>(QStringLiteral("/a/%1.mov").arg(index), KLAsset::kVideoAsset));
        manager.addAsset(made.last());
    }
    // The kind does not make it a different asset: the path is taken, so the video asset made in
    // the loop stays the registered one.
    manager.addAsset(std::make_shared<KLAsset>(QStringLiteral("/a/1.mov"), KLAsset::kAudioAsset));
    EXPECT_EQ(manager.assetWithPath(QStringLiteral("/a/1.mov")), made.at(1)) << "a path registered once";
    EXPECT_EQ(manager.addAssetWithPath(QStringLiteral("/a/1.mov"), KLAsset::kVideoAsset), made.at(1));

    // A rename keeps the asset's place in the order, and the old path no longer finds it.
    manager.renameAsset(made.at(2), QStringLiteral("/b/two.mov"));
    EXPECT_EQ(pathsOf(manager.orderedAssets()),
              (QStringList { "/a/0.mov", "/a/1.mov", "/b/two.mov", "/a/3.mov", "/a/4.mov" }));
    EXPECT_FALSE(manager.assetWithPath(QStringLiteral("/a/2.mov")));

    // -1 appends. With the five earlier assets this one lands at index 5, so the 6 on the next
    // line equals the count and appends as well. Inserting at 0 then shifts both by one, which is
    // why they are read from index 6.
    manager.addAsset(std::make_shared<KLAsset>(QStringLiteral("/c/last.mov"), KLAsset::kVideoAsset), -1);
    manager.addAsset(std::make_shared<KLAsset>(QStringLiteral("/c/after.mov"), KLAsset::kVideoAsset), 6);
    manager.addAsset(std::make_shared<KLAsset>(QStringLiteral("/c/first.mov"), KLAsset::kImageAsset), 0);
    EXPECT_EQ(pathsOf(manager.orderedAssets()).first(), QStringLiteral("/c/first.mov"));
    EXPECT_EQ(pathsOf(manager.orderedAssets()).mid(6), (QStringList { "/c/last.mov", "/c/after.mov" }));
    EXPECT_EQ(pathsOf(manager.assetsWithType(KLAsset::kImageAsset)), QStringList { "/c/first.mov" });
}

// A relative path found by whole components: the exact one first, else the
// first in order that ends in it.
TEST(KLAssetsManager, RelativePathsAreMatchedByWholeComponents)
{
    KLAssetsManager manager;
    auto relative = [&](const QString &relativePath) {
        auto asset = std::make_shared<KLAsset>(QStringLiteral("/doc/") + relativePath, KLAsset::kVideoAsset);
        asset->setRelativePath(relativePath);
        manager.addAsset(asset);
        return asset;
    };
    // Registered first, and its path ends in the text "Clip.mov". A plain suffix comparison would
    // therefore return it for "Clip.mov".
    const auto old = relative(QStringLiteral("Original/OldClip.mov"));
    const auto clip = relative(QStringLiteral("Original/Clip.mov"));
    const auto second = relative(QStringLiteral("Imports/Clip.mov"));
    // Registered last, yet found first for "Clip.mov", because an exact match goes before the
    // order.
    const auto bare = relative(QStringLiteral("Clip.mov"));
    EXPECT_EQ(manager.assetWithRelativePath(QStringLiteral("Original/Clip.mov")), clip);
    EXPECT_EQ(manager.assetWithRelativePath(QStringLiteral("Clip.mov")), bare);
    manager.removeAsset(bare);
    EXPECT_EQ(manager.assetWithRelativePath(QStringLiteral("Clip.mov")), clip) << "the first in order";
    EXPECT_EQ(manager.assetWithRelativePath(QStringLiteral("OldClip.mov")), old);
    // Only part of a component, so it matches nothing although all four names end in it.
    EXPECT_FALSE(manager.assetWithRelativePath(QStringLiteral("ip.mov")));
    EXPECT_FALSE(manager.assetWithRelativePath(QString()));
    (void)second;
}

// What a project says of an asset: a relative path that would leave the
// document makes it an asset outside it.
TEST(KLAssetsManager, RelativePathsFromAProjectStayInTheDocument)
{
    testsupport::LogCapture log;
    const struct
    {
        QString assetPath;
        // Whether the project calls the asset relative. If not, it stays outside the document even
        // when a relative path comes with it.
        bool relative;
        // Without a value the relative path is derived from the asset path:
        // "/old/Doc.pixmosa/Original/Clip.mov" gives "Original/Clip.mov", while "/Clip.mov" and
        // "/a/../Clip.mov" give none.
        std::optional<QString> relativePath;
        bool staysRelative;
        // A refused relative path is still reported as it was given, such as "../x"; it is
        // isRelativePath() that turns false. Where none could be derived, the full asset path is
        // expected.
        QString expectedRelativePath;
    } cases[] = {
        { "/old/Doc.pixmosa/Original/Clip.mov", true, QString("Original/Clip.mov"), true, "Original/Clip.mov" },
        { "/old/Doc.pixmosa/Original/Clip.mov", true, QString("../x"), false, "../x" },
        { "/old/Doc.pixmosa/Original/Clip.mov", true, QString("Original/../../x"), false, "Original/../../x" },
        { "/old/Doc.pixmosa/Original/Clip.mov", true, QString("/etc/passwd"), false, "/etc/passwd" },
        { "/old/Doc.pixmosa/Original/Clip.mov", true, QString(""), false, "" },
        { "/old/Doc.pixmosa/Original/Clip.mov", true, std::nullopt, true, "Original/Clip.mov" },
        { "/Clip.mov", true, std::nullopt, false, "/Clip.mov" },
        { "/a/../Clip.mov", true, std::nullopt, false, "/a/../Clip.mov" },
        { "/music/Song.m4a", false, std::nullopt, false, "/music/Song.m4a" },
        { "/music/Song.m4a", false, QString("/music/Song.m4a"), false, "/music/Song.m4a" },
    };
    for (const auto &sample : cases) {
        const auto asset = KLAsset::fromProject(sample.assetPath, KLAsset::kVideoAsset, sample.relative, sample.relativePath);
        EXPECT_EQ(asset->isRelativePath(), sample.staysRelative) << qPrintable(sample.relativePath.value_or("(none)"));
        EXPECT_EQ(asset->relativePath(), sample.expectedRelativePath) << qPrintable(sample.assetPath);
        EXPECT_EQ(asset->path(), sample.assetPath);
    }

    KLAssetsManager manager;
    // Relative assets are rebased on this folder by setRelativeAssetPath(): "/new/Doc.pixmosa" and
    // "Original/Clip.mov" make the new path.
    manager.setDocumentPath(QStringLiteral("/new/Doc.pixmosa"));
    const auto moved = KLAsset::fromProject(cases[0].assetPath, KLAsset::kVideoAsset, true, cases[0].relativePath);
    // Built without fromProject(), so the check made there has not seen this path. It must still
    // end up as an outside asset that keeps its old path.
    const auto hostile = std::make_shared<KLAsset>(QStringLiteral("/old/x"), KLAsset::kVideoAsset);
    hostile->setRelativePath(QStringLiteral("../../etc/x"));
    manager.addAsset(moved);
    manager.addAsset(hostile);
    manager.setRelativeAssetPath();
    EXPECT_EQ(moved->path(), QStringLiteral("/new/Doc.pixmosa/Original/Clip.mov"));
    EXPECT_EQ(hostile->path(), QStringLiteral("/old/x"));
    EXPECT_FALSE(hostile->isRelativePath());
    EXPECT_EQ(pathsOf(manager.orderedAssets()), (QStringList { "/new/Doc.pixmosa/Original/Clip.mov", "/old/x" }));
}

// Only a file that really lies in the document is deleted with its asset.
TEST(KLAssetsManager, RemovalDeletesOnlyFilesInsideTheDocument)
{
    testsupport::LogCapture log;
    const QString document = pathInHome(QStringLiteral("Doc.pixmosa"));
    const QString outside = pathInHome(QStringLiteral("Outside/keep.png"));
    // The folder name starts with the document's full name, so comparing paths as plain text
    // prefixes would take this file for one inside the document.
    const QString twin = pathInHome(QStringLiteral("Doc.pixmosa2/keep.png"));
    touch(outside);
    touch(twin);
    touch(document + QStringLiteral("/Original/picture.png"));
    touch(document + QStringLiteral("/Original/absolute.png"));
    // The link lies in the document but its target does not, so the path has to be resolved before
    // it is judged.
    ASSERT_TRUE(QFile::link(outside, document + QStringLiteral("/Original/link.png")));

    KLAssetsManager manager;
    manager.setDocumentPath(document);
    // Registers an asset whose relative flag is chosen freely, whatever its path really is. That
    // lets a path outside the document claim to be relative.
    auto asset = [&](const QString &path, bool relative) {
        auto made = std::make_shared<KLAsset>(path, KLAsset::kImageAsset);
        made->setIsRelativePath(relative);
        made->setRelativePath(relative ? QStringLiteral("Original/") + QFileInfo(path).fileName() : path);
        manager.addAsset(made);
        return made;
    };
    const auto inside = asset(document + QStringLiteral("/Original/picture.png"), true);
    // Lies inside the document but is not marked relative, so its file is kept, and without a
    // message.
    const auto absolute = asset(document + QStringLiteral("/Original/absolute.png"), false);
    const auto crafted = asset(outside, true);
    // Resolves to the outside file: the first ".." leaves Original, the second leaves the
    // document.
    const auto dotted = asset(document + QStringLiteral("/Original/../../Outside/keep.png"), true);
    const auto linked = asset(document + QStringLiteral("/Original/link.png"), true);
    const auto beside = asset(twin, true);
    for (const auto &each : { inside, absolute, crafted, dotted, linked, beside })
        manager.removeAsset(each);

    EXPECT_FALSE(QFile::exists(document + QStringLiteral("/Original/picture.png")));
    EXPECT_TRUE(QFile::exists(document + QStringLiteral("/Original/absolute.png")));
    // Covers three of the removals at once, since the crafted, dotted and linked assets all lead
    // to this file.
    EXPECT_TRUE(QFile::exists(outside)) << "nothing outside the document is touched";
    EXPECT_TRUE(QFile::exists(twin));
    // The manager lets go of an asset even when it keeps the file.
    EXPECT_TRUE(manager.orderedAssets().isEmpty());
    // Six removals: one deletes its file, the absolute one is passed over silently, and crafted,
    // dotted, linked and beside are each reported.
    EXPECT_EQ(log.messagesContaining(QStringLiteral("not inside the document")).size(), 4);
}

// Media open on first use and again once the file is there; pictures never.
TEST(KLAssetsManager, MediaOpenOnFirstUse)
{
    const QString path = pathInHome(QStringLiteral("later.mov"));
    KLAssetsManager manager;
    const auto asset = manager.addAssetWithPath(path, KLAsset::kVideoAsset);
    // A new asset counts as relative from the start, before any relative path has been set.
    EXPECT_TRUE(asset->isRelativePath());
    EXPECT_TRUE(asset->relativePath().isEmpty());
    EXPECT_FALSE(asset->hasAssetSource());
    // NaN equals nothing, itself included, so it needs isnan() instead of a comparison.
    EXPECT_TRUE(std::isnan(asset->duration()));
    asset->setOriginalAssetDuration(2.5);
    EXPECT_EQ(asset->originalAssetDuration(), 2.5) << "what the project recorded, while the media is missing";

    testsupport::MovieClip clip;
    ASSERT_TRUE(testsupport::writeMovieClip(path, clip).isEmpty());
    // The path is already registered, so the same object comes back, and it can now open the file
    // it failed to find before.
    EXPECT_EQ(manager.addAssetWithPath(path, KLAsset::kVideoAsset), asset);
    ASSERT_TRUE(asset->hasAssetSource());
    EXPECT_DOUBLE_EQ(asset->duration(), 2.0);
    // The media's real length replaces the recorded 2.5 once it can be read.
    EXPECT_DOUBLE_EQ(asset->originalAssetDuration(), 2.0);

    // The path now holds a playable movie, so it is the image type alone that keeps it from being
    // opened.
    const auto picture = std::make_shared<KLAsset>(path, KLAsset::kImageAsset);
    EXPECT_FALSE(picture->hasAssetSource());
}
