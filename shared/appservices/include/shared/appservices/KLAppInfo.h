#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// Fixed names of the product.
inline const QString kAppName = QStringLiteral("Pixmosa");
inline const QString kKelvanoAppName = QStringLiteral("Kelvano");
inline const QString kAppBundleIdentifier = QStringLiteral("com.quenfield.Pixmosa");
inline const QString kHelperAppBundleIdentifier = QStringLiteral("com.quenfield.PixmosaHelper");
inline const QString kDaemonAppBundleIdentifier = QStringLiteral("com.quenfield.PixmosaDaemon");
inline const QString kHelperKelvanoAppBundleIdentifier = QStringLiteral("com.quenfield.KelvanoCapture");
// The parts of the link's connection names.
inline const QString kTeamIdentifier = QStringLiteral("ZQ7W3NX2HD");
inline const QString kMainAppRoleWord = QStringLiteral("PixmosaOwner");
inline const QString kHelperAppRoleWord = QStringLiteral("PixmosaHelper");
// Documents and the library.
inline const QString kAppExtension = QStringLiteral("pixmosa");
inline const QString kKelvanoAppExtension = QStringLiteral("kelvano");
inline const QString kAppXMLFile = QStringLiteral("PixmosaDocument.xml");
inline const QString kKelvanoAppXMLFile = QStringLiteral("KelvanoDocument.xml");
inline const QString kDocumentPropertiesFile = QStringLiteral("PixmosaDocumentProperties.plist");
inline const QString kDatabaseFolderName = QStringLiteral("Database");
// The library package's location; the key ends in one blank.
inline const QString kPackageLocationKey = QStringLiteral("PackageLoaction ");
inline const QString kFirstLaunchedOnKey = QStringLiteral("FirstLaunchedOn");
// The companion programs.
inline const QString kHelperAppName = QStringLiteral("PixmosaHelper.app");
inline const QString kHelperAppNameWithoutExtension = QStringLiteral("PixmosaHelper");
inline const QString kDaemonAppName = QStringLiteral("PixmosaDaemon.app");
inline const QString kAudioDeviceName = QStringLiteral("SonvexAudio");
inline const QString kAudioDeviceInstallerPath
    = QStringLiteral("/pixmosa/downloads/installers/install-pixmosa-device.php");
inline const QString kAudioDeviceUninstallerPath
    = QStringLiteral("/pixmosa/downloads/installers/uninstall-pixmosa-device.php");
inline const QString kOldAudioDeviceAppVersion = QStringLiteral("1.2.22");

// The fixed facts of the product, from which names and paths are built; the
// class functions hold no state and may be called from any thread. An instance
// describes another application's bundle.
//
// Program bundles are folders side by side in share/pixmosa/ (see
// platform::Bundle): the helper's is "PixmosaHelper" and the launcher's
// "PixmosaDaemon" beside the main application's.
class KLAppInfo
{
public:
    static QString appName() { return kAppName; }
    static QString kelvanoAppName() { return kKelvanoAppName; }
    static QString applicationVersionString();
    static QString applicationBundleVersionString();
    static QString helperApplicationBundleVersionString();
    static QString applicationBundleIdentifierString();
    static QString appBundleIdentifier() { return kAppBundleIdentifier; }
    static QString helperAppBundleIdentifier() { return kHelperAppBundleIdentifier; }
    static QString daemonAppBundleIdentifier() { return kDaemonAppBundleIdentifier; }
    static QString helperKelvanoAppBundleIdentifier() { return kHelperKelvanoAppBundleIdentifier; }
    // The names the two programs register their ends of the link under; they end
    // in the asking program's bundle version, so programs of different builds
    // never find each other.
    static QString mainAppConnectionName();
    static QString helperAppConnectionName();
    // The name the main application holds while it runs, one per user and
    // session, whatever its build.
    static QString mainAppInstanceName();
    static bool supportsHotKeyOverriding() { return true; }
    // The date under "FirstLaunchedOn"; null when unset.
    static QDateTime appFirstLaunchDate();

    static QString appExtension() { return kAppExtension; }
    static QString kelvanoAppExtension() { return kKelvanoAppExtension; }
    static QString appXMLFile() { return kAppXMLFile; }
    static QString kelvanoAppXMLFile() { return kKelvanoAppXMLFile; }
    static QString documentPropertiesFile() { return kDocumentPropertiesFile; }
    static QString packageName();        // "PixmosaLibrary.libPixmosa"
    static QString packageExtension();   // "libPixmosa"
    static QString kelvanoPackageName(); // "KelvanoLibrary.libKelvano"
    static QString kelvanoPackageExtension();
    // <the user's pictures folder>/Pixmosa/PixmosaLibrary.libPixmosa
    static QString defaultPackageLocation();
    // The stored library package path; empty when unset.
    static QString packageLocation();
    // Stores the library package's new path. The folders keep the permissions
    // they were made with.
    static void updatePackageLocation(const QString &path);
    static QString databaseFolderName() { return kDatabaseFolderName; }
    static QString databaseFileName();
    static QString kelvanoDatabaseFileName();
    static QString databaseBackupFileName();
    static QString kelvanoDatabaseBackupFileName();
    static QString helperAppName() { return kHelperAppName; }
    static QString helperAppNameWithoutExtension() { return kHelperAppNameWithoutExtension; }
    static QString helperAppPath();
    static QString daemonAppName() { return kDaemonAppName; }
    static QString daemonAppPath();

    static QStringList compatibleAppExtensions();
    static bool isCompatibleAppExtension(const QString &extension); // case-sensitive
    static QStringList supportedImageFiles();
    // The movie extensions, as written: those of the MP4 and QuickTime family
    // and the Matroska and WebM movies the movie layer reads too.
    static QStringList supportedMovieFiles();
    static bool isCompatibleMovieExtension(const QString &extension); // ignores case
    static QStringList supportedAudioTypes();

    static QString audioDeviceName() { return kAudioDeviceName; }
    // The pages of the maker's download server that install and remove the
    // virtual audio device: the server's host (a setting of the build), the
    // installer's or the uninstaller's path and the query
    // "osname=<release>&appVersion=<version>", with the system's release name
    // (QFAppleDevice::osVersionIdStrng()) and this program's version.
    static QString audioDeviceServerPath();
    static QString audioDeviceUninstallServerPath();
    // The removal page for the device that version "1.2.22" installed.
    static QString oldAudioDeviceUninstallServerPath();

    // The application whose bundle is at path; nothing when there is no bundle.
    static std::optional<KLAppInfo> withApplicationAtPath(const QString &path);
    explicit KLAppInfo(QVariantMap infoDictionary)
        : mInfoDictionary(std::move(infoDictionary))
    {
    }

    QVariantMap infoDictionary() const { return mInfoDictionary; }
    // "CFBundleShortVersionString" of the described application.
    QString appVersion() const;

private:
    // The folder that holds the program bundles.
    static QString bundlesFolder();

    QVariantMap mInfoDictionary;
};
