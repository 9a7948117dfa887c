#include "shared/appservices/KLAppInfo.h"

#include "QFDeviceUtilityKit_macOS/QFAppleDevice.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::Bundle;

namespace {

class KLAppInfoTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mDir.isValid()); }
    void TearDown() override { Bundle::setMainBundlePath(QString()); }

    // A program bundle in its own install tree, so that every test reads fresh facts.
    QString writeBundle(const QString &tree, const QString &name, const QString &version, const QString &build) const
    {
        const QString path = mDir.filePath(tree + QStringLiteral("/share/pixmosa/") + name);
        EXPECT_TRUE(QDir().mkpath(path));
        const QVariantMap info { { QStringLiteral("CFBundleShortVersionString"), version },
                                 { QStringLiteral("CFBundleVersion"), build },
                                 { QStringLiteral("CFBundleIdentifier"), kAppBundleIdentifier } };
        EXPECT_TRUE(platform::PropertyList::writeFile(
                        path + QStringLiteral("/Info.plist"), info, platform::PropertyList::Format::Xml)
                        .isNull());
        return path;
    }

    QTemporaryDir mDir;
};

TEST_F(KLAppInfoTest, VersionsComeFromTheBundles)
{
    const QString main = writeBundle(
        QStringLiteral("install"), QStringLiteral("Pixmosa"), QStringLiteral("3.2"), QStringLiteral("320"));
    writeBundle(
        QStringLiteral("install"), QStringLiteral("PixmosaHelper"), QStringLiteral("3.2"), QStringLiteral("321"));
    Bundle::setMainBundlePath(main);

    EXPECT_EQ(KLAppInfo::applicationVersionString(), QStringLiteral("3.2"));
    EXPECT_EQ(KLAppInfo::applicationBundleVersionString(), QStringLiteral("320"));
    EXPECT_EQ(KLAppInfo::applicationBundleIdentifierString(), kAppBundleIdentifier);
    EXPECT_EQ(KLAppInfo::helperApplicationBundleVersionString(), QStringLiteral("321"));
}

TEST_F(KLAppInfoTest, ConnectionNamesOfDifferentBuildsDiffer)
{
    Bundle::setMainBundlePath(
        writeBundle(QStringLiteral("main"), QStringLiteral("Pixmosa"), QStringLiteral("1.0"), QStringLiteral("100")));
    const QString ownerRegistered = KLAppInfo::mainAppConnectionName();
    const QString helperSought = KLAppInfo::helperAppConnectionName();
    EXPECT_EQ(ownerRegistered, QStringLiteral("ZQ7W3NX2HD.com.quenfield.Pixmosa.PixmosaOwner.100"));
    EXPECT_EQ(helperSought, QStringLiteral("ZQ7W3NX2HD.com.quenfield.Pixmosa.PixmosaHelper.100"));

    Bundle::setMainBundlePath(writeBundle(
        QStringLiteral("helper"), QStringLiteral("PixmosaHelper"), QStringLiteral("1.0"), QStringLiteral("101")));
    EXPECT_NE(KLAppInfo::helperAppConnectionName(), helperSought);
    EXPECT_NE(KLAppInfo::mainAppConnectionName(), ownerRegistered);
    EXPECT_TRUE(KLAppInfo::helperAppConnectionName().endsWith(QStringLiteral(".101")));
}

TEST_F(KLAppInfoTest, CompanionProgramsLieBesideTheMainBundle)
{
    const QString main
        = writeBundle(QStringLiteral("install"), QStringLiteral("Pixmosa"), QStringLiteral("1.0"), QStringLiteral("1"));
    const QString helper = writeBundle(
        QStringLiteral("install"), QStringLiteral("PixmosaHelper"), QStringLiteral("1.0"), QStringLiteral("1"));
    const QString share = mDir.filePath(QStringLiteral("install/share/pixmosa/"));

    Bundle::setMainBundlePath(main);
    EXPECT_EQ(KLAppInfo::helperAppPath(), helper);
    const QString daemonFromMain = KLAppInfo::daemonAppPath();
    EXPECT_EQ(daemonFromMain, share + QStringLiteral("PixmosaDaemon"));

    Bundle::setMainBundlePath(helper);
    EXPECT_EQ(KLAppInfo::daemonAppPath(), daemonFromMain) << "both programs name the same launcher";
}

TEST_F(KLAppInfoTest, LibraryNames)
{
    EXPECT_EQ(KLAppInfo::packageName(), QStringLiteral("PixmosaLibrary.libPixmosa"));
    EXPECT_EQ(KLAppInfo::packageExtension(), QStringLiteral("libPixmosa"));
    EXPECT_EQ(KLAppInfo::kelvanoPackageName(), QStringLiteral("KelvanoLibrary.libKelvano"));
    EXPECT_EQ(KLAppInfo::kelvanoPackageExtension(), QStringLiteral("libKelvano"));
    EXPECT_EQ(KLAppInfo::databaseFileName(), QStringLiteral("PixmosaDatabase.db"));
    EXPECT_EQ(KLAppInfo::databaseBackupFileName(), QStringLiteral(".~PixmosaDatabase.db"));
    EXPECT_EQ(KLAppInfo::kelvanoDatabaseBackupFileName(), QStringLiteral(".~KelvanoDatabase.db"));
}

TEST_F(KLAppInfoTest, DefaultLibraryLivesInTheUsersPictures)
{
    const QString home = testsupport::currentHome().path();
    EXPECT_EQ(
        KLAppInfo::defaultPackageLocation(), home + QStringLiteral("/Pictures/Pixmosa/PixmosaLibrary.libPixmosa"));
}

TEST_F(KLAppInfoTest, PackageLocationUpdateKeepsTheUmaskPermissions)
{
    EXPECT_TRUE(KLAppInfo::packageLocation().isEmpty());

    const mode_t previous = umask(022);
    const QString package
        = testsupport::currentHome().path() + QStringLiteral("/Pictures/Pixmosa/") + KLAppInfo::packageName();
    ASSERT_TRUE(QDir().mkpath(package));
    umask(previous);

    KLAppInfo::updatePackageLocation(package);
    EXPECT_EQ(KLAppInfo::packageLocation(), package);
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("PackageLoaction ")), package);
    for (const QString &folder : { package, QFileInfo(package).absolutePath() }) {
        struct stat info
        {
        };
        ASSERT_EQ(stat(QFile::encodeName(folder).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0755u) << folder.toStdString();
    }
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(kPackageLocationKey);
}

TEST_F(KLAppInfoTest, FirstLaunchDate)
{
    auto &defaults = platform::UserDefaults::standardUserDefaults();
    EXPECT_FALSE(KLAppInfo::appFirstLaunchDate().isValid());
    const QDateTime first = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    ASSERT_TRUE(defaults.setObject(first, kFirstLaunchedOnKey).isNull());
    EXPECT_EQ(KLAppInfo::appFirstLaunchDate(), first);
    defaults.removeObjectForKey(kFirstLaunchedOnKey);
}

TEST_F(KLAppInfoTest, AcceptedExtensions)
{
    EXPECT_TRUE(KLAppInfo::isCompatibleAppExtension(QStringLiteral("pixmosa")));
    EXPECT_TRUE(KLAppInfo::isCompatibleAppExtension(QStringLiteral("kelvano")));
    EXPECT_FALSE(KLAppInfo::isCompatibleAppExtension(QStringLiteral("Pixmosa")));
    EXPECT_FALSE(KLAppInfo::isCompatibleAppExtension(QString()));

    for (const char *movie : { "MOV", "mov", "mP4", "M4v", "3GP" })
        EXPECT_TRUE(KLAppInfo::isCompatibleMovieExtension(QString::fromLatin1(movie))) << movie;
    EXPECT_FALSE(KLAppInfo::isCompatibleMovieExtension(QStringLiteral("avi")));

    EXPECT_TRUE(KLAppInfo::supportedImageFiles().contains(QStringLiteral("pixmosa")));
    EXPECT_EQ(KLAppInfo::supportedImageFiles().size(), 16);
    EXPECT_EQ(KLAppInfo::supportedAudioTypes(),
              (QStringList { QStringLiteral("aac"), QStringLiteral("wav"), QStringLiteral("mp3"), QStringLiteral("m4a") }));
}

TEST_F(KLAppInfoTest, AudioDevicePagesAskWithTheReleaseAndTheVersion)
{
    Bundle::setMainBundlePath(writeBundle(
        QStringLiteral("install"), QStringLiteral("Pixmosa"), QStringLiteral("3.2 beta&1"), QStringLiteral("320")));
    const QString installer = QStringLiteral("/pixmosa/downloads/installers/install-pixmosa-device.php");
    const QString uninstaller = QStringLiteral("/pixmosa/downloads/installers/uninstall-pixmosa-device.php");
    struct Case
    {
        QString address;
        QString path;
        QString version;
    };
    const Case cases[] = {
        { KLAppInfo::audioDeviceServerPath(), installer, QStringLiteral("3.2 beta&1") },
        { KLAppInfo::audioDeviceUninstallServerPath(), uninstaller, QStringLiteral("3.2 beta&1") },
        { KLAppInfo::oldAudioDeviceUninstallServerPath(), uninstaller, QStringLiteral("1.2.22") },
    };
    for (const Case &c : cases) {
        const QUrl url(c.address, QUrl::StrictMode);
        ASSERT_TRUE(url.isValid()) << c.address.toStdString();
        EXPECT_EQ(url.scheme(), QStringLiteral("https"));
        EXPECT_EQ(url.path(), c.path);
        // The version is one value, whatever characters it holds.
        const QList<std::pair<QString, QString>> query = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
        EXPECT_EQ(query,
                  (QList<std::pair<QString, QString>> { { QStringLiteral("osname"), QFAppleDevice::osVersionIdStrng() },
                                                        { QStringLiteral("appVersion"), c.version } }))
            << c.address.toStdString();
    }
}

TEST_F(KLAppInfoTest, DescribesAnotherApplication)
{
    const QString other
        = writeBundle(QStringLiteral("other"), QStringLiteral("Other"), QStringLiteral("2.5"), QStringLiteral("25"));
    const auto info = KLAppInfo::withApplicationAtPath(other);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->appVersion(), QStringLiteral("2.5"));
    EXPECT_FALSE(KLAppInfo::withApplicationAtPath(mDir.filePath(QStringLiteral("missing"))).has_value());
}

} // namespace
