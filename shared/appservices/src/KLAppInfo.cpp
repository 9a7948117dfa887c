#include "shared/appservices/KLAppInfo.h"

#include "KLAppInfoSettings.h"

#include "QFBundle/BundleServices.h"
#include "QFDeviceUtilityKit_macOS/QFAppleDevice.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ipc/ConnectionName.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace {
QString packageNameFor(const QString &name)
{
    return QStringLiteral("%1Library.lib%2").arg(name, name);
}

QString databaseFileNameFor(const QString &name)
{
    return name + QStringLiteral("Database.db");
}

QString backupNameFor(const QString &fileName)
{
    return QStringLiteral(".~") + fileName;
}

QString downloadServerAddress(const QString &path, const QString &appVersion)
{
    QUrl url(QString::fromUtf8(PIXMOSA_DOWNLOAD_HOST) + path);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("osname"), QFAppleDevice::osVersionIdStrng());
    query.addQueryItem(QStringLiteral("appVersion"), appVersion);
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}
} // namespace

QString KLAppInfo::applicationVersionString()
{
    return BundleServices::applicationVersion(platform::Bundle::mainBundle());
}

QString KLAppInfo::applicationBundleVersionString()
{
    return BundleServices::applicationBuildVersion(platform::Bundle::mainBundle());
}

QString KLAppInfo::helperApplicationBundleVersionString()
{
    const auto helper = platform::Bundle::bundleWithPath(helperAppPath());
    return helper ? BundleServices::applicationBuildVersion(*helper) : QString();
}

QString KLAppInfo::applicationBundleIdentifierString()
{
    return BundleServices::applicationIdentifier(platform::Bundle::mainBundle());
}

QString KLAppInfo::mainAppConnectionName()
{
    return platform::connectionName(
        kTeamIdentifier, kAppBundleIdentifier, kMainAppRoleWord, applicationBundleVersionString());
}

QString KLAppInfo::helperAppConnectionName()
{
    return platform::connectionName(
        kTeamIdentifier, kAppBundleIdentifier, kHelperAppRoleWord, applicationBundleVersionString());
}

QString KLAppInfo::mainAppInstanceName()
{
    return kTeamIdentifier + QLatin1Char('.') + kAppBundleIdentifier + QStringLiteral(".Instance");
}

QDateTime KLAppInfo::appFirstLaunchDate()
{
    const QVariant date = platform::UserDefaults::standardUserDefaults().objectForKey(kFirstLaunchedOnKey);
    return date.typeId() == QMetaType::QDateTime ? date.toDateTime() : QDateTime();
}

QString KLAppInfo::packageName()
{
    return packageNameFor(kAppName);
}

QString KLAppInfo::packageExtension()
{
    return QFileInfo(packageName()).suffix();
}

QString KLAppInfo::kelvanoPackageName()
{
    return packageNameFor(kKelvanoAppName);
}

QString KLAppInfo::kelvanoPackageExtension()
{
    return QStringLiteral("lib") + kKelvanoAppName;
}

QString KLAppInfo::defaultPackageLocation()
{
    // The library is the user's collection of pictures, so it lives with them.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QDir(pictures).filePath(kAppName + QLatin1Char('/') + packageName());
}

QString KLAppInfo::packageLocation()
{
    return platform::UserDefaults::standardUserDefaults().stringForKey(kPackageLocationKey);
}

void KLAppInfo::updatePackageLocation(const QString &path)
{
    platform::UserDefaults::standardUserDefaults()
        .setObject(path, kPackageLocationKey)
        .ignore("a string is always stored");
}

QString KLAppInfo::databaseFileName()
{
    return databaseFileNameFor(kAppName);
}

QString KLAppInfo::kelvanoDatabaseFileName()
{
    return databaseFileNameFor(kKelvanoAppName);
}

QString KLAppInfo::databaseBackupFileName()
{
    return backupNameFor(databaseFileName());
}

QString KLAppInfo::kelvanoDatabaseBackupFileName()
{
    return backupNameFor(kelvanoDatabaseFileName());
}

QString KLAppInfo::bundlesFolder()
{
    return QFileInfo(platform::Bundle::mainBundle().bundlePath()).absolutePath();
}

QString KLAppInfo::helperAppPath()
{
    return QDir(bundlesFolder()).filePath(kHelperAppNameWithoutExtension);
}

QString KLAppInfo::daemonAppPath()
{
    // The same folder whether the main application or the helper asks.
    return QDir(bundlesFolder()).filePath(QFileInfo(kDaemonAppName).completeBaseName());
}

QStringList KLAppInfo::compatibleAppExtensions()
{
    return { kAppExtension, kKelvanoAppExtension };
}

bool KLAppInfo::isCompatibleAppExtension(const QString &extension)
{
    return compatibleAppExtensions().contains(extension, Qt::CaseSensitive);
}

QStringList KLAppInfo::supportedImageFiles()
{
    return { QStringLiteral("PNG"), QStringLiteral("JPG"), QStringLiteral("jpg"), QStringLiteral("JPEG"),
             QStringLiteral("jpeg"), QStringLiteral("TIF"), QStringLiteral("tif"), QStringLiteral("TIFF"),
             QStringLiteral("tiff"), QStringLiteral("png"), QStringLiteral("GIF"), QStringLiteral("gif"),
             QStringLiteral("BMP"), QStringLiteral("bmp"), kKelvanoAppExtension, kAppExtension };
}

QStringList KLAppInfo::supportedMovieFiles()
{
    return { QStringLiteral("mov"), QStringLiteral("MOV"), QStringLiteral("mp4"), QStringLiteral("m4v"),
             QStringLiteral("m4V"), QStringLiteral("3gp"), QStringLiteral("MP4"), QStringLiteral("webm"),
             QStringLiteral("WEBM"), QStringLiteral("mkv"), QStringLiteral("MKV") };
}

bool KLAppInfo::isCompatibleMovieExtension(const QString &extension)
{
    return supportedMovieFiles().contains(extension, Qt::CaseInsensitive);
}

QStringList KLAppInfo::supportedAudioTypes()
{
    return { QStringLiteral("aac"), QStringLiteral("wav"), QStringLiteral("mp3"), QStringLiteral("m4a") };
}

std::optional<KLAppInfo> KLAppInfo::withApplicationAtPath(const QString &path)
{
    const auto bundle = platform::Bundle::bundleWithPath(path);
    if (!bundle)
        return std::nullopt;
    return KLAppInfo(bundle->infoDictionary());
}

QString KLAppInfo::appVersion() const
{
    return mInfoDictionary.value(QStringLiteral("CFBundleShortVersionString")).toString();
}

QString KLAppInfo::audioDeviceServerPath()
{
    return downloadServerAddress(kAudioDeviceInstallerPath, applicationVersionString());
}

QString KLAppInfo::audioDeviceUninstallServerPath()
{
    return downloadServerAddress(kAudioDeviceUninstallerPath, applicationVersionString());
}

QString KLAppInfo::oldAudioDeviceUninstallServerPath()
{
    return downloadServerAddress(kAudioDeviceUninstallerPath, kOldAudioDeviceAppVersion);
}
