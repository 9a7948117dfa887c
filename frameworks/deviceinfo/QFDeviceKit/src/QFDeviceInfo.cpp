/*
 * Answers questions about the machine from a MachineFacts made anew for the current root path, and
 * questions about region and language from Qt's default locale. The root path is shared by the
 * whole process behind a mutex, so changing it redirects later machine answers. The device
 * identifier takes another path: deviceIdentifier() looks in the user defaults, then in the secret
 * store, and only then makes a new one and writes it to both.
 */
#include "QFDeviceKit/QFDeviceInfo.h"

#include "QFDeviceKit/SerialNumber.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/system/SecretStore.h"

#include <QDateTime>
#include <QLocale>
#include <QLoggingCategory>
#include <QUuid>
#include <mutex>

Q_LOGGING_CATEGORY(lcDeviceKit, "pixmosa.frameworks.devicekit")

namespace {

const QString kRunningMachineRoot = QStringLiteral("/");
const QString kUnknownSerialNumber = QStringLiteral("Unknown");

// The root path together with the mutex that guards it; machineFacts() and setMachineRootPath()
// both lock before touching the path.
struct MachineRoot
{
    std::mutex mutex;
    QString path = kRunningMachineRoot;
};

MachineRoot &machineRoot()
{
    static MachineRoot root;
    return root;
}

// The C locale has neither language nor country; its texts are English.
bool isCLocale(const QLocale &locale)
{
    return locale.language() == QLocale::C;
}

// Keeps the identifier in the user defaults too; the secret store's copy is the
// one that lasts, so a failure here is only logged.
void keepInUserDefaults(const QString &deviceID, const QString &key)
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    platform::Error error = defaults.setObject(deviceID, key);
    // Synchronizes only after the entry was accepted, so the one warning below reports whichever
    // step failed first.
    if (!error)
        error = defaults.synchronize();
    if (error)
        qCWarning(lcDeviceKit).noquote() << "cannot save the device ID in the user defaults:"
                                         << error.localizedDescription();
}

} // namespace

platform::MachineFacts QFDeviceInfo::machineFacts()
{
    MachineRoot &root = machineRoot();
    std::lock_guard lock(root.mutex);
    return platform::MachineFacts(root.path);
}

void QFDeviceInfo::setMachineRootPath(const QString &rootPath)
{
    MachineRoot &root = machineRoot();
    std::lock_guard lock(root.mutex);
    root.path = rootPath.isEmpty() ? kRunningMachineRoot : rootPath;
}

QString QFDeviceInfo::deviceModel()
{
    // One facts object serves both lookups, so name and family come from the same root even if
    // another thread changes it in between.
    const platform::MachineFacts facts = machineFacts();
    const QString name = facts.modelIdentifier();
    return name.isEmpty() ? facts.modelFamily() : name;
}

QString QFDeviceInfo::systemName()
{
    const QString hostName = machineFacts().hostName();
    return hostName.section(u'.', 0, 0);
}

QString QFDeviceInfo::deviceModelName()
{
    const QString vendor = machineFacts().vendor();
    const QString model = deviceModel();
    if (model.isEmpty())
        return vendor.isEmpty() ? kUnknownModelName : vendor;
    // Some makers begin the product name with their own name ("HP EliteBook 840 G5").
    if (vendor.isEmpty() || model.startsWith(vendor, Qt::CaseInsensitive))
        return model;
    return vendor + u' ' + model;
}

int QFDeviceInfo::timeZone()
{
    return QDateTime::currentDateTime().offsetFromUtc();
}

QString QFDeviceInfo::countryCode()
{
    const QLocale locale;
    // Without this check a locale with no territory, such as the C locale, would be answered with
    // a code for "any territory".
    if (locale.territory() == QLocale::AnyTerritory)
        return {};
    return QLocale::territoryToCode(locale.territory());
}

QString QFDeviceInfo::countryName()
{
    const QLocale locale;
    if (locale.territory() == QLocale::AnyTerritory)
        return {};
    return QLocale::territoryToString(locale.territory());
}

QString QFDeviceInfo::languageCode()
{
    const QLocale locale;
    // Qt's own code for the C locale is "C", which is not a language code.
    return isCLocale(locale) ? QStringLiteral("en") : QLocale::languageToCode(locale.language());
}

QString QFDeviceInfo::localizationLanguageCode()
{
    const QLocale locale;
    if (isCLocale(locale))
        return QStringLiteral("en");
    return locale.uiLanguages().value(0);
}

QString QFDeviceInfo::osName()
{
    return machineFacts().osName();
}

QString QFDeviceInfo::osVersion()
{
    const platform::MachineFacts facts = machineFacts();
    // Version components default to zeros, so without this check an unstated version would read as
    // "0.0.0".
    if (facts.osVersionString().isEmpty())
        return {};
    const platform::OsVersion version = facts.osVersionComponents();
    return QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.patch);
}

uint QFDeviceInfo::osVersionId()
{
    return kCurrentReleaseCode;
}

QString QFDeviceInfo::serialNumber()
{
    QString serial;
    qf_copySerialNumber(&serial);
    return serial;
}

QString QFDeviceInfo::userDeviceIdentifier()
{
    const QString serial = serialNumber();
    return (serial.isNull() ? kUnknownSerialNumber : serial) + u'_' + deviceIdentifier();
}

QString QFDeviceInfo::deviceIdentifier()
{
    // Two threads asking first must not make and store two identifiers.
    static std::mutex creationMutex;
    // Held from the lookup to the end of storing, so a second thread finds the first one's
    // identifier. The mutex is not recursive: nothing called from here may call deviceIdentifier()
    // again.
    std::lock_guard lock(creationMutex);
    QString deviceID = retrieveStoredDeviceID();
    if (deviceID.isNull()) {
        deviceID = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        storeDeviceID(deviceID);
    }
    return deviceID;
}

QString QFDeviceInfo::deviceIDKey()
{
    const QString identifier = platform::Bundle::mainBundle().bundleIdentifier();
    // Keeps only what follows the last slash: "group/com.example.app" gives
    // "com.example.app_DeviceID", and an identifier without a slash is used whole. Changing this
    // form would leave identifiers stored under the old key unfound.
    return identifier.section(u'/', -1) + QStringLiteral("_DeviceID");
}

QString QFDeviceInfo::retrieveStoredDeviceID()
{
    const QString key = deviceIDKey();
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    // Only a non-empty string is an identifier; any other entry is replaced by the
    // copy in the secret store, or by a new identifier when that has none.
    const QVariant stored = defaults.objectForKey(key);
    if (stored.typeId() == QMetaType::QString && !stored.toString().isEmpty())
        return stored.toString();

    const platform::Result<QByteArray> secret = platform::SecretStore::shared().find(key, key);
    // A failed lookup and an empty item both count as no identifier, which makes
    // deviceIdentifier() create a new one.
    if (!secret || secret->isEmpty())
        return {};
    const QString deviceID = QString::fromUtf8(*secret);
    // Restores the defaults entry so that the next call is answered without the secret store; if
    // that fails, the identifier is still returned.
    keepInUserDefaults(deviceID, key);
    return deviceID;
}

void QFDeviceInfo::storeDeviceID(const QString &deviceID)
{
    const QString key = deviceIDKey();
    keepInUserDefaults(deviceID, key);

    // The identifier is never logged: it identifies the user's machine to servers.
    const platform::Error error = platform::SecretStore::shared().store(key, key, deviceID.toUtf8(), key);
    if (error)
        qCWarning(lcDeviceKit).noquote() << "Device ID can not be stored!" << error.code()
                                         << error.localizedDescription();
    else
        qCInfo(lcDeviceKit) << "Device ID successfully stored";
}
