/*
 * Tests the two checks that can stop a launch: too little free space, and starting from a disk
 * image. Each answers a problem to show, or nothing if the launch may go on. Free space is read
 * through a function given to the checks, so the table needs no real volume of a certain size.
 */
#include "app/shell/KLLaunchChecks.h"

#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(KLLaunchChecks, TheLibrarysVolumeNeedsFiftyMebibytes)
{
    const QString home = testsupport::currentHome().path();
    const QString existingFolder = home + QStringLiteral("/Library");
    ASSERT_TRUE(QDir().mkpath(existingFolder));
    const QString inExisting = existingFolder + QStringLiteral("/PixmosaLibrary.libPixmosa");
    const QString inMissing = home + QStringLiteral("/Missing/PixmosaLibrary.libPixmosa");
    constexpr qint64 k50MiB = KLLaunchChecks::kMinimumFreeSpace;
    struct Case
    {
        const char *what;
        qint64 homeFree;
        qint64 libraryFree;
        QString package;
        bool fails;
    };
    // The limit itself is enough: only less fails, so 50 MiB passes and 40 << 20 bytes, 40 MiB,
    // does not. If the library's folder is missing, the home volume decides and the library's
    // figure is ignored, which is why the last two cases pass with 0 there.
    const Case cases[] = {
        { "room everywhere", 1 << 30, 1 << 30, inExisting, false },
        { "exactly 50 MiB on the library's volume", 1 << 30, k50MiB, inExisting, false },
        { "40 MiB on the library's volume", 1 << 30, 40 << 20, inExisting, true },
        { "a full home volume", 0, 1 << 30, inExisting, true },
        { "a library still to be made on a home volume of 40 MiB", 40 << 20, 1 << 30, inMissing, true },
        { "a library still to be made on a home volume with room", 1 << 30, 0, inMissing, false },
        { "no library stored yet", 1 << 30, 0, QString(), false },
    };
    for (const Case &test : cases) {
        // Only the exact home path gets the home figure; any other path the checks ask about
        // counts as the library's volume.
        const KLLaunchChecks checks([&](const QString &path) -> std::optional<qint64> {
            return path == home ? test.homeFree : test.libraryFree;
        });
        EXPECT_EQ(checks.freeSpaceProblem(home, test.package).has_value(), test.fails) << test.what;
    }
}

TEST(KLLaunchChecks, ADiskImageMarkerBesideTheBundleStopsTheLaunch)
{
    const QString folder = testsupport::currentHome().path() + QStringLiteral("/image");
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Pixmosa")));
    KLLaunchChecks checks;
    EXPECT_FALSE(checks.diskImageProblem(folder + QStringLiteral("/Pixmosa")));
    EXPECT_FALSE(checks.isDMGLaunch());
    // The marker lies next to the program's folder, not in it, and an empty file is enough. The
    // same checks object is asked before and after, which shows that isDMGLaunch() follows the
    // latest look.
    QFile marker(folder + QStringLiteral("/.Kelvano_Dmg.png"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    const std::optional<KLAlertRequest> alert = checks.diskImageProblem(folder + QStringLiteral("/Pixmosa"));
    ASSERT_TRUE(alert);
    EXPECT_TRUE(checks.isDMGLaunch());
    EXPECT_EQ(alert->messageText, QStringLiteral("Please install the program first"));
}
