#pragma once

#include "QFDeviceKit/SerialNumber.h"
#include "QFDeviceUtilityKit_macOS/QFDeviceUtilityKit_macOSExport.h"
#include "QFDeviceUtilityKit_macOS/QFSystemActivity.h"

#include <QString>
#include <optional>

// The running system's version, the main screen's display facts, sleep
// prevention, and the machine and locale facts of QFDeviceInfo. Every answer is
// read from the system when it is asked for, from the machine that QFDeviceInfo
// describes (QFDeviceInfo::setMachineRootPath()). Every function may be called
// from any thread. A null string means that the fact is not known.
class QFDEVICEUTILITYKIT_MACOS_EXPORT QFAppleDevice
{
public:
    QFAppleDevice() = delete;

    // The same answers as QFDeviceInfo's functions of these names.
    static QString deviceModel();
    static int timeZone();
    static QString countryCode();
    static QString countryName();
    static QString languageCode();
    static QString localizationLanguageCode();
    static QString osVersion();

    // The platform this build runs on: "Linux", code kOsType.
    static QString osTypeString();
    static uint osType();

    // 2 when deviceModel() names a MacBook Air ("MacBookAir7,2"), otherwise 0.
    static int deviceModelId();

    // The system's version from its os-release file as major × 100 + minor:
    // "12" gives 1200, "22.04" 2204, "10.15.7" 1015; a version without a minor
    // number counts it as 0, no version at all gives 0.
    static qint64 getVersion();
    // The same version as text, "major.minor": "12.0", "22.4", "10.15"; "0.0" when
    // the system states no version.
    static QString getVersionString();

    // The release code the servers and the version-dependent features know: codes
    // 0 to 10 name releases of another system. This system answers
    // kCurrentReleaseCode, the code of a current release, newer than all of them,
    // so that every feature takes its present-day form.
    static int osVersionId();
    // The release name that goes with the code: kReleaseName.
    static QString osVersionIdStrng();

    // As QFDeviceInfo::serialNumber().
    static QString serialNumber();

    // Whether the main screen has two or more device pixels per point; false
    // without a screen.
    static bool isRetina();
    // Whether the main screen has more than 3840 × 2160 device pixels in both
    // directions; false without a screen.
    static bool is4KSystem();

    // Keeps the display from idle sleep, naming reason to the session, until the
    // activity is given to endSystemActivity(); nullopt when the session cannot
    // do it (the reason is logged).
    static std::optional<QFSystemActivity> beginSleepDisabledActivity(const QString &reason);
    // Ends what beginSleepDisabledActivity() began; the activity is not changed.
    static void endSystemActivity(const QFSystemActivity &activity);

    inline static const QString kOsTypeString = QStringLiteral("Linux");
    static constexpr uint kOsType = 1;
    static constexpr int kCurrentReleaseCode = 11;
    inline static const QString kReleaseName = QStringLiteral("linux");
};
