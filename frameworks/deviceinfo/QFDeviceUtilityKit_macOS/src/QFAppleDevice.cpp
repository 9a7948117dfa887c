/*
 * Passes machine and locale questions on to QFDeviceInfo, so both classes describe the same
 * machine root, and takes display facts and sleep prevention from the platform layer. The numeric
 * and text versions are both built from the components that systemVersion() returns.
 */
#include "QFDeviceUtilityKit_macOS/QFAppleDevice.h"

#include "QFDeviceKit/QFDeviceInfo.h"

#include "platform/system/ScreenFacts.h"
#include "platform/system/SleepInhibitor.h"

namespace {

const QString kMacBookAirModel = QStringLiteral("MacBookAir");
constexpr int kMacBookAirModelId = 2;
constexpr int kOtherModelId = 0;

platform::OsVersion systemVersion()
{
    return QFDeviceInfo::machineFacts().osVersionComponents();
}

} // namespace

QString QFAppleDevice::deviceModel()
{
    return QFDeviceInfo::deviceModel();
}

int QFAppleDevice::timeZone()
{
    return QFDeviceInfo::timeZone();
}

QString QFAppleDevice::countryCode()
{
    return QFDeviceInfo::countryCode();
}

QString QFAppleDevice::countryName()
{
    return QFDeviceInfo::countryName();
}

QString QFAppleDevice::languageCode()
{
    return QFDeviceInfo::languageCode();
}

QString QFAppleDevice::localizationLanguageCode()
{
    return QFDeviceInfo::localizationLanguageCode();
}

QString QFAppleDevice::osVersion()
{
    return QFDeviceInfo::osVersion();
}

QString QFAppleDevice::osTypeString()
{
    return kOsTypeString;
}

uint QFAppleDevice::osType()
{
    return kOsType;
}

int QFAppleDevice::deviceModelId()
{
    // Matches the name anywhere in the model, so "MacBookAir7,2" gives 2 and an empty model gives
    // 0.
    return deviceModel().contains(kMacBookAirModel) ? kMacBookAirModelId : kOtherModelId;
}

qint64 QFAppleDevice::getVersion()
{
    const platform::OsVersion version = systemVersion();
    // Widened before multiplying, so the product is computed in 64 bits. The patch number plays no
    // part.
    return qint64(version.major) * 100 + version.minor;
}

QString QFAppleDevice::getVersionString()
{
    const platform::OsVersion version = systemVersion();
    return QStringLiteral("%1.%2").arg(version.major).arg(version.minor);
}

int QFAppleDevice::osVersionId()
{
    // Not interchangeable with QFDeviceInfo::osVersionId(), which answers 7 for the same system.
    return kCurrentReleaseCode;
}

QString QFAppleDevice::osVersionIdStrng()
{
    return kReleaseName;
}

QString QFAppleDevice::serialNumber()
{
    return QFDeviceInfo::serialNumber();
}

bool QFAppleDevice::isRetina()
{
    return platform::ScreenFacts::isMainScreenRetina();
}

bool QFAppleDevice::is4KSystem()
{
    return platform::ScreenFacts::isMainScreen4K();
}

std::optional<QFSystemActivity> QFAppleDevice::beginSleepDisabledActivity(const QString &reason)
{
    const std::optional<quint32> cookie = platform::SleepInhibitor::begin(reason);
    if (!cookie)
        return std::nullopt;
    // Wraps the bare cookie; dropping the returned object does not end the prevention, so the
    // caller must keep it for endSystemActivity().
    return QFSystemActivity(*cookie);
}

void QFAppleDevice::endSystemActivity(const QFSystemActivity &activity)
{
    platform::SleepInhibitor::end(activity.assertionId());
}
